// The coin count, the skin shop (on the title's panel and as the Shop scene), the skin worn
// in a level and the carousel.
#include <filesystem>

#include "engine/physics3d/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/common/Localization.hpp"
#include "game/shop/CharacterSelect.hpp"
#include "game/shop/CoinText.hpp"
#include "game/shop/Coins.hpp"
#include "game/shop/ScinControl.hpp"
#include "game/shop/assingScin.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

using Shop = MenusTest;

const std::string kItems = "UICanvas/panelShop/panel/items/";

// Needs a loaded scene with the shop panel open: the object and its component are dereferenced
// unchecked.
game::ScinControl& item(const std::string& stem) { return *obj(kItems + stem)->getComponent<game::ScinControl>(); }
std::string lockOf(const std::string& stem) { return item(stem).iLock->sprite->path(); }
std::string faceOf(const std::string& stem) {
    return item(stem).buyButton->gameObject().getComponent<engine::Image>()->sprite->path();
}
// The default of -99 tells a key that was never written from one stored as 0, so a check for 0
// also proves that the key exists.
int pref(const std::string& key) { return engine::Prefs::getInt(key, -99); }

// Searches the whole log, not just the latest lines, so `part` must be specific enough not to
// match a warning from an earlier step.
bool hasWarning(const std::string& part) {
    for (const auto& l : engine::log::lines())
        if (l.level == engine::log::Level::Warning && l.text.find(part) != std::string::npos) return true;
    return false;
}

// Without any saved keys the shop must write its own starting state: the first skin owned and
// worn, the other four stored as not owned, and a balance shown as 0. The lock picture tells
// whether a skin is owned, the button's face whether it can be bought, put on or is already worn.
TEST_F(Shop, FirstRunOwnsAndWearsTheFreeSkinOnly) {
    load("Shop");
    frame(2);
    EXPECT_EQ(pref("Scin1Buy"), 1);
    EXPECT_EQ(pref("Scin1equip"), 1);
    for (const char* s : {"Scin2", "Scin3", "Scin4", "Scin5"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(pref(std::string(s) + "Buy"), 0);
        EXPECT_EQ(lockOf(s), "sprites/lock.svg");
        EXPECT_EQ(faceOf(s), "sprites/shop_buy.svg");
    }
    EXPECT_EQ(lockOf("Scin1"), "sprites/lock_open.svg");
    EXPECT_EQ(faceOf("Scin1"), "sprites/shop_equipped.svg");
    EXPECT_EQ(obj("UICanvas/panelShop/panel/coins/count")->getComponent<engine::Text>()->text, "0");
}

struct BuyingCase {
    int coins;
    bool bought;
};
class ShopBuying : public Shop, public ::testing::WithParamInterface<BuyingCase> {};

// Runs one press on the skin priced 60 with different balances. A refusal must leave the store
// untouched and give passing feedback; a purchase must change the balance, the ownership, the worn
// skin, the preview and the pictures together.
TEST_P(ShopBuying, BuyingTakesThePriceOnlyWhenThereAreEnoughCoins) {
    const BuyingCase& c = GetParam();
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    engine::Prefs::setInt("Coins", c.coins);
    load("Shop");
    frame(2);
    // Taken after the shop's first frames, so the keys it writes at start-up are already included
    // and any difference comes from the click.
    const nlohmann::json before = engine::Prefs::all();
    auto& tag = static_cast<engine::RectTransform&>(obj(kItems + "Scin3/price")->transform());
    // The resting place is recorded before the click, so the shake can be checked both for moving
    // away and for ending exactly here.
    const glm::vec2 tagAt = tag.anchoredPosition();
    auto hint = [] { return obj("UICanvas/panelShop/panel/hint")->getComponent<engine::Text>()->text; };
    const std::string usualHint = hint();
    click(kItems + "Scin3/btnBuy");  // price 60
    frame();
    if (!c.bought) {
        EXPECT_EQ(engine::Prefs::all(), before) << "a refused purchase changes nothing";
        EXPECT_EQ(game::CoinText::Coin(), c.coins);
        EXPECT_EQ(plays("purchase"), 0);
        EXPECT_EQ(faceOf("Scin3"), "sprites/shop_buy.svg");
        // ... but says why: a tone, a short line, a shaking price.
        EXPECT_EQ(plays("nocoins"), 1);
        EXPECT_EQ(hint(), game::Localization::Get("shopShort"));
        frame(3);
        EXPECT_NE(tag.anchoredPosition(), tagAt) << "the price does not shake";
        // The two effects end at different times: the price must be at rest after this second,
        // while the usual line is only expected after the further two seconds below.
        runFor(1.0);
        EXPECT_EQ(tag.anchoredPosition(), tagAt) << "the price comes back to its place";
        runFor(2.0);
        EXPECT_EQ(hint(), usualHint) << "the shop's own line comes back";
        return;
    }
    EXPECT_EQ(plays("nocoins"), 0);
    // The look index counts from 0 and the object names from 1, so Scin3 is index 2, look3 and
    // "skinNum" 2.
    EXPECT_EQ(obj("UICanvas/panelShop/panel/carousel")->getComponent<game::CharacterSelect>()->selectebCharacter, 2)
        << "the preview shows the look just bought";
    EXPECT_NE(obj("UICanvas/panelShop/panel/carousel/looks/look3"), nullptr);
    EXPECT_EQ(pref("Coins"), c.coins - 60);
    EXPECT_EQ(game::CoinText::Coin(), c.coins - 60);
    EXPECT_EQ(pref("Scin3Buy"), 1);
    EXPECT_EQ(pref("skinNum"), 2);
    EXPECT_EQ(plays("purchase"), 1);
    // All five flags are checked because putting on one skin must also take off the one worn
    // before.
    for (const char* s : {"Scin1", "Scin2", "Scin3", "Scin4", "Scin5"})
        EXPECT_EQ(pref(std::string(s) + "equip"), std::string(s) == "Scin3" ? 1 : 0) << s;
    EXPECT_EQ(faceOf("Scin3"), "sprites/shop_equipped.svg");
    EXPECT_EQ(faceOf("Scin1"), "sprites/shop_equip.svg");
    EXPECT_EQ(obj("UICanvas/panelShop/panel/coins/count")->getComponent<engine::Text>()->text,
              std::to_string(c.coins - 60));
}

// The edges of the price of 60: the exact amount buys and leaves 0, one coin less is refused. 100
// leaves 40, and 0 covers an empty purse.
INSTANTIATE_TEST_SUITE_P(Cases, ShopBuying,
                         ::testing::Values(BuyingCase{100, true}, BuyingCase{60, true}, BuyingCase{59, false},
                                           BuyingCase{0, false}));

// 40 coins less 30 for the second skin leaves 10. Going back to the first skin, already owned,
// must change only what is worn, so the balance stays at 10 and the purchase sound count at 1.
TEST_F(Shop, WearingAnOwnedSkinCostsNothingAndPlaysNoPurchaseSound) {
    engine::Prefs::setInt("Coins", 40);
    load("Shop");
    frame(2);
    click(kItems + "Scin2/btnBuy");  // 30
    click(kItems + "Scin1/btnBuy");  // owned: worn again
    frame();
    EXPECT_EQ(pref("Coins"), 10);
    EXPECT_EQ(pref("skinNum"), 0);
    EXPECT_EQ(pref("Scin1equip"), 1);
    EXPECT_EQ(pref("Scin2equip"), 0);
    EXPECT_EQ(plays("purchase"), 1);
    EXPECT_EQ(obj("UICanvas/panelShop/panel/carousel")->getComponent<game::CharacterSelect>()->selectebCharacter, 0)
        << "the preview shows the look put on";
}

// Closes the panel in both ways. The second round also checks that the key press stops at the
// shop: neither the exit mask nor another scene may appear.
TEST_F(Shop, TitlePanelOpensAndItsBackButtonAndBackKeyCloseIt) {
    load("MainMenu");
    runFor(1.2);
    click("UICanvas/btnShop");
    ASSERT_NE(obj("UICanvas/panelShop"), nullptr);
    click("UICanvas/panelShop/panel/buttonReturn");
    EXPECT_EQ(obj("UICanvas/panelShop"), nullptr);

    click("UICanvas/btnShop");
    play("key back");
    frame(2);
    EXPECT_EQ(obj("UICanvas/panelShop"), nullptr);
    EXPECT_EQ(obj("UICanvas/exitMask"), nullptr) << "the back key closes the shop, not the game";
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Shop, ShopSceneReturnButtonLeadsToTheTitle) {
    load("Shop");
    frame(2);
    click("UICanvas/panelShop/panel/buttonReturn");
    frame(3);
    EXPECT_EQ(scene(), "MainMenu");
}

// Only the look on show can be found under the carousel, so a null result means hidden. Going back
// from index 0 gives 4; three steps forward then pass 0 and 1 and end at 2, which is saved. The
// second load must start from that saved index and show look3.
TEST_F(Shop, CarouselWrapsBothWaysAndShowsTheSavedLookAtItsNextStart) {
    load("Shop");
    frame(2);
    const std::string looks = "UICanvas/panelShop/panel/carousel/looks/";
    auto& carousel = *obj("UICanvas/panelShop/panel/carousel")->getComponent<game::CharacterSelect>();
    EXPECT_NE(obj(looks + "look1"), nullptr);
    click("UICanvas/panelShop/panel/carousel/btnPrev");  // first -> last
    EXPECT_EQ(carousel.selectebCharacter, 4);
    EXPECT_EQ(obj(looks + "look1"), nullptr);
    EXPECT_NE(obj(looks + "look5"), nullptr);
    click("UICanvas/panelShop/panel/carousel/btnNext");  // last -> first
    click("UICanvas/panelShop/panel/carousel/btnNext");
    click("UICanvas/panelShop/panel/carousel/btnNext");
    EXPECT_EQ(pref("SelectebCharacter"), 2);

    load("Shop");
    frame();
    EXPECT_NE(obj(looks + "look3"), nullptr);
    EXPECT_EQ(obj(looks + "look1"), nullptr);
}

struct ClampCase {
    int saved;
    int expected;
};
class ShopClamp : public Shop, public ::testing::WithParamInterface<ClampCase> {};

// One bad value is tried on two separate readers, the carousel and the component that dresses the
// zombie. Both lists hold five entries, so 9 becomes 4 and -3 becomes 0.
TEST_P(ShopClamp, SavedIndexOutsideItsListIsClampedWithAWarning) {
    const ClampCase& c = GetParam();
    SCOPED_TRACE(c.saved);
    engine::Prefs::setInt("SelectebCharacter", c.saved);
    load("Shop");
    frame();
    EXPECT_EQ(obj("UICanvas/panelShop/panel/carousel")->getComponent<game::CharacterSelect>()->selectebCharacter,
              c.expected);
    // The key's name in quotes is part of the search, so this warning cannot satisfy the later
    // check for "skinNum", which reads the same log.
    EXPECT_TRUE(hasWarning("\"SelectebCharacter\""));

    engine::Prefs::setInt("skinNum", c.saved);
    engine::GameObject* zombie = engine::GameObject::create("zombie");
    engine::GameObject* outfit = engine::GameObject::create("outfit", &zombie->transform());
    auto* renderer = outfit->addComponent<engine::SpriteRenderer>();
    auto* applier = zombie->addComponent<game::assingScin>();
    applier->Player = engine::Ref(outfit);
    // Five sprites, to match the shop's five skins, and added before the next frame, when the
    // component picks one from the list.
    for (const char* s : {"a", "b", "c", "d", "e"}) applier->skins.push_back(engine::Sprite::load(std::string("sprites/") + s + ".svg"));
    frame();
    EXPECT_EQ(renderer->sprite(), applier->skins[c.expected]);
    EXPECT_TRUE(hasWarning("\"skinNum\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopClamp, ::testing::Values(ClampCase{9, 4}, ClampCase{-3, 0}));

// With no entries there is no index to clamp to, so a saved 2 must leave the sprite set beforehand
// in place and log a warning.
TEST_F(Shop, EmptySkinListChangesNothing) {
    engine::Prefs::setInt("skinNum", 2);
    load("Shop");
    engine::GameObject* zombie = engine::GameObject::create("zombie");
    auto* renderer = zombie->addComponent<engine::SpriteRenderer>();
    auto sprite = engine::Sprite::load("sprites/coin.svg");
    renderer->setSprite(sprite);
    zombie->addComponent<game::assingScin>()->Player = engine::Ref(zombie);
    frame();
    EXPECT_EQ(renderer->sprite(), sprite);
    EXPECT_TRUE(hasWarning("list is empty"));
}

// A coin picked up in a process where no counter has started works on the saved balance.
TEST_F(Shop, CoinPickedUpBeforeAnyCounterAddsToTheSavedBalance) {
    // Only the store holds the 50 coins, since this scene starts no counter. Each accepted pickup
    // pays 10, so two of them give 70 both in the store and in the running count.
    engine::Prefs::setInt("Coins", 50);
    load("LevelMenu");
    frame();
    engine::GameObject* coin = engine::GameObject::create("coin");
    auto* coins = coin->addComponent<game::Coins>();
    engine::GameObject* sensor = engine::GameObject::create("sensor");
    auto* collider = sensor->addComponent<engine::BoxCollider>();
    engine::GameObject* other = engine::GameObject::create("crate");
    auto* otherCollider = other->addComponent<engine::BoxCollider>();
    // The tag is the only difference between the two colliders' objects, so it decides which entry
    // pays.
    sensor->setTag("Player");
    frame();

    coins->onTriggerEnter(*otherCollider);  // not a zombie: ignored
    EXPECT_EQ(pref("Coins"), 50);
    coins->onTriggerEnter(*collider);
    coins->onTriggerEnter(*collider);  // the coin stays: a second entry pays again
    EXPECT_EQ(pref("Coins"), 70);
    EXPECT_EQ(game::CoinText::Coin(), 70);
    EXPECT_EQ(coins->taken, 2);
}

// The stored -25 is read as 0, so the skin priced 30 stays unbought. Taking 5 more from 0 must
// stop at 0, and that 0 is also what ends up in the store in place of the damaged value.
TEST_F(Shop, DamagedNegativeBalanceCountsAsZeroAndNeverGoesBelow) {
    engine::Prefs::setInt("Coins", -25);
    load("Shop");
    frame(2);
    EXPECT_EQ(game::CoinText::Coin(), 0);
    EXPECT_TRUE(hasWarning("negative"));
    click(kItems + "Scin2/btnBuy");
    EXPECT_EQ(pref("Scin2Buy"), 0);
    game::CoinText::addCoins(-5);
    EXPECT_EQ(pref("Coins"), 0);
}

}  // namespace
}  // namespace menustest
