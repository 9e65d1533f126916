/*
 * Dresses the player once at start: the saved skin number is fitted to the skins list, and the
 * sprite at that place goes to the player's sprite renderer.
 */
#include "game/shop/assingScin.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shop/SkinIndex.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

void assingScin::describe(engine::TypeBuilder<assingScin>& t) {
    t.passive();  // the skin picture
    t.field("skins", &assingScin::skins);
    t.field("Player", &assingScin::Player);
}

void assingScin::start() {
    const std::string where = "assingScin on '" + name() + "'";
    auto index = clampSkinIndex(engine::Prefs::getInt(keys::skinNum, 0), skins.size(), where, keys::skinNum);
    // clampSkinIndex() has already logged the empty list, so this leaves quietly.
    if (!index) return;
    engine::GameObject* player = Player.get();
    auto* renderer = player ? player->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        engine::log::warning(where + ": no Player with a sprite renderer to dress");
        return;
    }
    // The index is in range here: with three skins, a saved 7 has become 2.
    renderer->setSprite(skins[*index]);
}

}  // namespace game
