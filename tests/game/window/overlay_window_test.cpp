// What covers the game in a window takes every press before what lies under it: the
// rewarded ad card over the shop holds clicks, touches, keys and scripted taps alike, and its
// own close button still works.
#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/services_module.hpp"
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

}  // namespace
}  // namespace windowtest
