/*
 * Holds one coin count for the running engine and carries it between the preference store and the
 * text labels. loadCoins() brings the balance in and saveCoins() writes it out. Each label
 * compares the shared count with what it last showed, so a change made elsewhere appears without
 * any notification.
 */
#include "game/shop/CoinText.hpp"

#include <climits>

#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

namespace {
// The count and whether it was read or set since the engine started.
struct CoinCount {
    int coins = 0;
    bool loaded = false;
};
CoinCount& count() { return engine::CoreContext::running<CoinCount>(); }
}  // namespace

int& CoinText::Coin() { return count().coins; }

void CoinText::describe(engine::TypeBuilder<CoinText>& t) {
    t.field("CoinTexts", &CoinText::CoinTexts);
    t.message("UpdateText", &CoinText::UpdateText);
}

void CoinText::loadCoins() {
    int stored = engine::Prefs::getInt(keys::coins, Coin());
    if (stored < 0) {
        engine::log::warning("CoinText: the saved coin balance " + std::to_string(stored) + " is negative; taken as 0");
        stored = 0;
    }
    Coin() = stored;
    count().loaded = true;
}

void CoinText::ensureLoaded() {
    if (!count().loaded) loadCoins();
}

void CoinText::addCoins(int amount) {
    ensureLoaded();
    // Widened before adding, because the int sum could overflow: 2147483640 + 10 is cut to
    // 2147483647, and 5 - 8 becomes 0.
    long long next = static_cast<long long>(Coin()) + amount;
    if (next < 0) next = 0;
    if (next > INT_MAX) next = INT_MAX;
    saveCoins(static_cast<int>(next));
}

void CoinText::saveCoins(int value) {
    Coin() = value;
    // A value set here counts as loaded, so a later ensureLoaded() does not read the store over
    // it.
    count().loaded = true;
    engine::Prefs::setInt(keys::coins, Coin());
}

void CoinText::start() {
    CoinTexts = engine::Ref(gameObject().getComponent<engine::Text>());
    // Reads the store even when the count is already loaded, so a stored balance replaces an
    // unsaved change to Coin().
    loadCoins();
    UpdateText();
}

void CoinText::update() {
    // The label is rewritten only when the count has changed since it was last shown.
    if (Coin() != shown_) UpdateText();
}

void CoinText::UpdateText() {
    if (engine::Text* t = CoinTexts.get()) t->setText(std::to_string(Coin()));
    shown_ = Coin();
}

}  // namespace game
