#include "game/shop/Coins.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/collider.hpp"
#include "game/shop/CoinText.hpp"

namespace game {

void Coins::describe(engine::TypeBuilder<Coins>& t) {
    t.passive();  // pays coins when a zombie's sensor enters; the count decides nothing in play
    t.field("taken", &Coins::taken);
}

void Coins::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    CoinText::addCoins(kValue);
    ++taken;
}

}  // namespace game
