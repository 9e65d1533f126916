// What covers the game in a window takes every press before what lies under it: the
// rewarded ad card over the shop holds clicks, touches, keys and scripted taps alike, and its
// own close button still works; the share pop-up over a level holds the clicks on the buttons
// of the level's bar.
#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/services_module.hpp"
#include "game/level/FastForward.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/window/window_fixture.hpp"

namespace windowtest {
namespace {

bool shopOpen() {
    engine::GameObject* shop = engine::GameObject::find("UICanvas/panelShop");
    return shop && shop->activeInHierarchy();
}

TEST_F(WindowedGame, TheAdCardOverTheShopTakesEveryPressUntilItsCloseButton) {
    load("MainMenu");
    runFor(1.0);
    click("UICanvas/btnShop");
    runFor(1.0);
    ASSERT_TRUE(shopOpen());
    auto* net = engine::ServicesModule::current()->adsAs<engine::DesktopAdNetwork>();
    ASSERT_TRUE(net) << "a window gets the desktop ad network";
    const auto back = windowPointOf("UICanvas/panelShop/panel/buttonReturn");
    ASSERT_TRUE(back);

    click("UICanvas/panelShop/panel/btnReward");
    ASSERT_TRUE(net->showingFullScreen()) << "+20 shows the rewarded card";
    const int coins = engine::Prefs::getInt(game::keys::coins, 0);

    click(*back);
    clickHeld(*back);
    touch(*back);
    key(SDLK_RETURN);
    engine::ScriptedAction tap;
    tap.time = engine_->clock().unscaledTime;
    tap.kind = engine::ScriptedAction::TapObject;
    tap.object = "UICanvas/panelShop/panel/buttonReturn";
    engine::Input::playScript({tap});
    frame(3);
    EXPECT_TRUE(shopOpen()) << "a press under the card reached the shop's back button";
    EXPECT_TRUE(net->showingFullScreen());

    runFor(engine::AdCard::kRewardAfter);
    // The card's X in the top right corner: a tenth of the screen's short side, a third of that
    // from the edges.
    engine::Renderer* r = engine::Renderer::get();
    const int side = std::max(32, std::min(r->width(), r->height()) / 10);
    click(glm::ivec2(r->width() - side / 3 - side / 2, side / 3 + side / 2));
    EXPECT_FALSE(net->showingFullScreen()) << "the close button closes the card";
    EXPECT_EQ(engine::Prefs::getInt(game::keys::coins, 0), coins + 20) << "a card watched to its end pays";
    EXPECT_TRUE(shopOpen()) << "the click on the close button went on to the shop";
}

// The fast-forward button was drawn over the share pop-up's veil and a click on it went
// through: the level sped up behind the pop-up.
TEST_F(WindowedGame, TheSharePopupLetsAClickThroughToFastForward) {
    load("level1");
    runFor(0.5);
    const auto fast = windowPointOf("UICanvas/btnFast");
    ASSERT_TRUE(fast);
    click("UICanvas/share/btnShare");
    runFor(0.3);
    engine::GameObject* popup = engine::GameObject::find("UICanvas/share/popup");
    ASSERT_TRUE(popup && popup->activeInHierarchy()) << "the share button opens its pop-up";
    click(*fast);
    clickHeld(*fast);
    EXPECT_EQ(engine::GameObject::find("UICanvas/btnFast")->getComponent<game::FastForward>()->speed, 1)
        << "a click under the pop-up reached fast-forward";
    EXPECT_TRUE(popup->activeInHierarchy());
}

}  // namespace
}  // namespace windowtest
