// The ad manager and the scene pieces around it, on the scripted ad network of headless runs
// and the real menu scenes (the splash and the title carry the manager, level select asks for
// interstitials, the shop pays rewarded ads).
#include "engine/services/scripted_ad_network.hpp"
#include "game/services/AdmobAdsManager.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shop/CoinText.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

class Ads : public MenusTest {
protected:
    engine::ScriptedAdNetwork& net() { return *engine::ServicesModule::current()->adsAs<engine::ScriptedAdNetwork>(); }
    game::AdmobAdsManager& manager() { return *game::AdmobAdsManager::Instance(); }
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : engine::log::lines()) n += l.text == text;
        return n;
    }
    // Long waits in frames of 0.1 s, the longest frame the clock takes.
    void waitFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) engine_->frame(0.1);
    }
    int interstitialShows() {
        int n = 0;
        for (const auto& a : net().interstitials()) n += a->shows;
        return n;
    }
};

TEST_F(Ads, OneManagerSurvivesEveryLoadWithTheTestUnits) {
    load("Splash");
    frame(2);  // the title, with its own copy of the manager, is loaded
    ASSERT_EQ(scene(), "MainMenu");
    game::AdmobAdsManager* first = game::AdmobAdsManager::Instance();
    ASSERT_NE(first, nullptr);
    load("LevelMenu");
    frame();
    load("MainMenu");
    frame(2);
    EXPECT_EQ(game::AdmobAdsManager::Instance(), first);
    int managers = 0;
    for (auto* root : engine::allRootObjects()) managers += root->getComponent<game::AdmobAdsManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    ASSERT_EQ(net().banners().size(), 1u) << "the banner is made once";
    EXPECT_EQ(net().banners()[0]->unitId(), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(manager().interstitial()->unitId(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(manager().rewarded()->unitId(), "ca-app-pub-3940256099942544/5224354917");
}

struct VisitsCase {
    bool fill;
    int shows;
};
class AdsVisits : public Ads, public ::testing::WithParamInterface<VisitsCase> {};

TEST_P(AdsVisits, EverySecondVisitToLevelSelectShowsAnInterstitial) {
    const VisitsCase& c = GetParam();
    SCOPED_TRACE(c.fill ? "loaded" : "no fill");
    if (!c.fill) net().runCommand({"nofill", "interstitial"});
    load("MainMenu");
    frame();
    std::vector<int> attempts;
    for (int visit = 0; visit < 4; ++visit) {
        load("LevelMenu");
        frame(2);
        attempts.push_back(manager().AttemptsCount);
    }
    EXPECT_EQ(interstitialShows(), c.shows);
    EXPECT_EQ(attempts, (std::vector<int>{1, 0, 1, 0}));
    // A fresh interstitial after every second request, shown or not.
    EXPECT_EQ(net().interstitials().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsVisits, ::testing::Values(VisitsCase{true, 2}, VisitsCase{false, 0}));

TEST_F(Ads, RewardAddsTwentyToTheSavedBalanceEvenWhenTheCountIsStale) {
    engine::Prefs::setInt("Coins", 50);
    load("MainMenu");
    frame();
    game::CoinText::Coin() = 7;  // never loaded in this process: no counter has started
    auto* ads = engine::GameObject::create("ads")->addComponent<game::AdsManager>();
    frame();
    ads->ShowRewardedAd();
    frame();
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 70);
    EXPECT_EQ(game::CoinText::Coin(), 70);
    EXPECT_EQ(logged("Finish reward"), 1);

    ads->ShowRewardedAd();  // the fresh rewarded ad: paid once as well
    ads->ShowRewardedAd();  // asked for before its replacement has loaded: nothing shown
    frame();
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 90);
    EXPECT_EQ(logged("Finish reward"), 2);
}

TEST_F(Ads, ShopButtonPlaysARewardedAdAndAGoneShopIsNeverPaidInto) {
    engine::Prefs::setInt("Coins", 5);
    load("MainMenu");
    frame();
    click("UICanvas/btnShop");
    frame();
    click("UICanvas/panelShop/panel/btnReward");
    frame(2);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 25);
    EXPECT_EQ(obj("UICanvas/panelShop/panel/coins/count")->getComponent<engine::Text>()->text, "25");
    EXPECT_EQ(plays("purchase"), 1) << "the scene's reward binding";

    // An ad still up when its shop goes away: its reward finds no destroyed handler.
    play("ad stay on");
    frame();
    click("UICanvas/panelShop/panel/btnReward");
    frame();
    load("LevelMenu");
    frame();
    play("ad close");
    frame(2);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 25);
    EXPECT_EQ(logged("Finish reward"), 1);
}

TEST_F(Ads, RewardedLoadFailureDisablesTheShopButton) {
    load("MainMenu");
    frame();
    play("ad hold rewarded");
    frame();
    click("UICanvas/btnShop");  // the shop's AdsManager watches the current rewarded ad
    frame();
    click("UICanvas/panelShop/panel/btnReward");  // not loaded: nothing shown, a fresh one asked for
    frame();
    EXPECT_TRUE(obj("UICanvas/panelShop/panel/btnReward")->getComponent<engine::Button>()->interactable);
    net().rewardeds().front()->raiseFailedToLoad({3, "no fill"});
    frame();
    EXPECT_FALSE(obj("UICanvas/panelShop/panel/btnReward")->getComponent<engine::Button>()->interactable);
}

TEST_F(Ads, FailedBannerIsLoadedAgainUntilItArrivesThenStaysUp) {
    play("ad nofill banner");
    frame();
    load("MainMenu");
    runFor(0.9);
    EXPECT_EQ(logged("ReloadBanner"), 0);
    runFor(0.2);
    EXPECT_EQ(logged("ReloadBanner"), 1);
    EXPECT_TRUE(manager().BannerIsShowed) << "the banner slot shows while it has not loaded";
    waitFor(10.0);  // at 6 s and 11 s: reloaded, failing again
    EXPECT_EQ(logged("ReloadBanner"), 3);
    EXPECT_EQ(net().banners()[0]->loads, 4) << "the first load, then one at 1, 6 and 11 s";
    EXPECT_GE(logged("Failde load banner"), 3);

    play("ad fill banner");
    waitFor(5.3);  // the reload at 16 s succeeds; the repetition stops
    EXPECT_TRUE(manager().BannerIsLoaded);
    EXPECT_EQ(logged("Banner Loaded event"), 1);
    waitFor(10.0);
    EXPECT_EQ(logged("ReloadBanner"), 4);
    EXPECT_EQ(net().banners()[0]->loads, 5);
    EXPECT_TRUE(net().banners()[0]->isVisible());
}

TEST_F(Ads, BannerLoadShowsTheBannerWhileAnAdsManagerListensEvenAfterAHide) {
    play("ad hold banner");
    frame();
    load("Shop");  // no manager here yet
    frame();
    load("MainMenu");
    frame(2);
    load("Shop");  // level select is skipped; the shop's AdsManager starts
    frame(2);
    manager().HideBanner();
    play("ad loaded banner");
    frame(2);
    EXPECT_EQ(logged("Banner is loaded"), 1);
    EXPECT_TRUE(manager().BannerIsShowed);
    EXPECT_TRUE(net().banners()[0]->isVisible());
}

}  // namespace
}  // namespace menustest
