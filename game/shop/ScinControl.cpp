/*
 * Runs one shop item whose state lives in the preference store, not in the object. start() seeds
 * the store on a first run, update() picks the pictures from the item's two flags each frame, and
 * buy() either pays for the item or puts it on. Both outcomes end in markEquipped(), which
 * rewrites the equip flags of the listed skins and tells the ShopPanel. Because update() polls,
 * the other items drop their worn look without being told.
 */
#include "game/shop/ScinControl.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/shop/CoinText.hpp"
#include "game/shop/ShopPanel.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

namespace {
constexpr const char* kFreeSkin = "Scin1";
}

void ScinControl::describe(engine::TypeBuilder<ScinControl>& t) {
    t.field("skinNum", &ScinControl::skinNum);
    t.field("buyButton", &ScinControl::buyButton);
    t.field("iLock", &ScinControl::iLock);
    t.field("price", &ScinControl::price);
    t.field("buySkin", &ScinControl::buySkin);
    t.field("equipped", &ScinControl::equipped);
    t.field("equip", &ScinControl::equip);
    t.field("falseLock", &ScinControl::falseLock);
    t.field("trueLock", &ScinControl::trueLock);
    t.field("PurchaseSoundYes", &ScinControl::PurchaseSoundYes);
    t.field("skins", &ScinControl::skins);
    t.message("buy", &ScinControl::buy);
}

void ScinControl::start() {
    if (price < 0) engine::log::warning("ScinControl on " + where() + ": negative price " + std::to_string(price) + "; the item cannot be bought");
    // A non-zero flag marks a store that is already set up. Without this return, each start would
    // write 0 over the skins the player has bought.
    if (engine::Prefs::getInt(keys::itemBuy(kFreeSkin), 0) != 0) return;
    engine::Prefs::Batch firstRun;  // the free skin is owned and worn together, or not yet
    for (const auto& img : skins) {
        if (!img) continue;
        if (img->name() == kFreeSkin) {
            engine::Prefs::setInt(keys::itemBuy(kFreeSkin), 1);
            engine::Prefs::setInt(keys::itemEquip(kFreeSkin), 1);
        } else {
            engine::Prefs::setInt(keys::itemBuy(img->name()), 0);
        }
    }
}

void ScinControl::show(const std::shared_ptr<engine::Sprite>& lock, const std::shared_ptr<engine::Sprite>& face) {
    // A null picture means keep the present one, so the lock and the button face can change
    // independently.
    if (lock)
        if (engine::Image* l = iLock.get()) l->sprite = lock;
    if (face)
        if (engine::Button* b = buyButton.get())
            if (auto* img = b->gameObject().getComponent<engine::Image>()) img->sprite = face;
}

void ScinControl::update() {
    const int bought = engine::Prefs::getInt(keys::itemBuy(stem()), 0);
    if (bought == 0) {
        show(falseLock, buySkin);
    } else if (bought == 1) {
        const int worn = engine::Prefs::getInt(keys::itemEquip(stem()), 0);
        // An equip flag other than 0 or 1 yields a null face: the lock still opens but the button
        // keeps its picture.
        show(trueLock, worn == 1 ? equipped : worn == 0 ? equip : nullptr);
    }
}

void ScinControl::buy() {
    const int bought = engine::Prefs::getInt(keys::itemBuy(stem()), 0);
    if (bought == 0) {
        // Has to come before the price test, which would otherwise judge the purchase against a
        // count not yet read.
        CoinText::ensureLoaded();
        // Too few coins (or a price that would pay the player) change nothing at all; the
        // shop says why.
        if (price < 0 || CoinText::Coin() < price) {
            // A negative price is refused without a message, since the player is not short of
            // coins.
            if (ShopPanel* shop = gameObject().getComponentInParent<ShopPanel>(); shop && price >= 0)
                shop->coinsShort(gameObject());
            return;
        }
        show(trueLock, equipped);
        {
            // One purchase is one save: the item, the coins it cost and the skin it puts on
            // reach the store together, or none of them does.
            engine::Prefs::Batch purchase;
            // Cannot go below 0, as the test above ensured 0 <= price <= Coin(): 50 coins and a
            // price of 30 leave 20.
            CoinText::Coin() -= price;
            engine::Prefs::setInt(keys::itemBuy(stem()), 1);
            engine::Prefs::setInt(keys::skinNum, skinNum);
            CoinText::saveCoins(CoinText::Coin());
            // In this branch nothing else sets the equip flag, so the item's own image must be in
            // its `skins` list for the purchase to be worn.
            markEquipped();
        }
        if (engine::AudioSource* s = PurchaseSoundYes.get()) s->play();
    } else if (bought == 1) {
        show(trueLock, equipped);
        engine::Prefs::Batch wear;  // the skin number and every item's equip flag together
        engine::Prefs::setInt(keys::itemEquip(stem()), 1);
        engine::Prefs::setInt(keys::skinNum, skinNum);
        markEquipped();
    }
}

void ScinControl::markEquipped() {
    for (const auto& img : skins) {
        if (!img) continue;
        // Items are matched by object name, so names must differ within the list: for "Scin2"
        // among "Scin1" to "Scin3" the flags become 0, 1, 0. Both callers hold a Batch open here,
        // which keeps these writes together with the skin number.
        engine::Prefs::setInt(keys::itemEquip(img->name()), img->name() == stem() ? 1 : 0);
    }
    if (ShopPanel* shop = gameObject().getComponentInParent<ShopPanel>()) shop->wearing(skinNum);
}

}  // namespace game
