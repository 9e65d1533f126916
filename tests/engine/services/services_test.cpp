// Platform services: results reach their handlers only through the main-thread drain,
// subscriptions can be dropped, and the desktop ad card pays a reward only when it ran out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/services/scripted_social_service.hpp"
#include "engine/services/services_module.hpp"

using namespace engine;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::clear();
        engine_ = std::make_unique<Engine>(EngineConfig{});
        registerCoreTypes();
        installServicesModule(*engine_);  // headless: the scripted services
        services_ = ServicesModule::current();
        social_ = services_->socialAs<ScriptedSocialService>();
        ads_ = services_->adsAs<ScriptedAdNetwork>();
        ASSERT_TRUE(social_ && ads_);
    }
    void TearDown() override { engine_.reset(); }
    void frame() { engine_->frame(1.0 / 60.0); }

    std::unique_ptr<Engine> engine_;
    ServicesModule* services_ = nullptr;
    ScriptedSocialService* social_ = nullptr;
    ScriptedAdNetwork* ads_ = nullptr;
};

TEST_F(ServicesTest, SignInResultArrivesAtTheNextDrain) {
    for (bool result : {false, true}) {
        social_->authResult = result;
        std::optional<bool> got;
        social_->authenticate([&](bool ok) { got = ok; });
        EXPECT_FALSE(got.has_value());
        frame();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, result);
        EXPECT_EQ(social_->isSignedIn(), result);
    }
    social_->holdCompletions = true;
    bool reported = false;
    social_->reportScore("board", 620, [&](bool) { reported = true; });
    frame();
    EXPECT_FALSE(reported);
    social_->release();
    frame();
    EXPECT_TRUE(reported);
    EXPECT_EQ(social_->reportedScores.front().second, 620);
}

TEST_F(ServicesTest, AdEventsFromAnyThreadRunOnTheMainThreadDrain) {
    ads_->autoLoad = false;
    auto banner = ads_->createBanner("unit", AdPosition::Bottom);
    int loaded = 0;
    int failed = 0;
    std::thread::id handlerThread;
    banner->loaded.subscribe([&] { ++loaded; });
    banner->failedToLoad.subscribe([&](AdError) {
        ++failed;
        handlerThread = std::this_thread::get_id();
    });
    banner->load();
    std::thread worker([&] { banner->raiseFailedToLoad(AdError{2, "network"}); });
    worker.join();
    EXPECT_EQ(failed, 0);
    frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    banner->raiseLoaded();
    EXPECT_FALSE(banner->isLoaded());
    frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isLoaded());
}

TEST_F(ServicesTest, UnsubscribedHandlersAreNeverCalled) {
    auto rewarded = ads_->createRewarded("unit");
    int first = 0, second = 0;
    int secondId = 0;
    int firstId = rewarded->earnedReward.subscribe([&](AdReward) {
        ++first;
        rewarded->earnedReward.unsubscribe(secondId);  // removed during the emit: not called
    });
    secondId = rewarded->earnedReward.subscribe([&](AdReward) { ++second; });
    rewarded->load();
    frame();
    rewarded->show();
    frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    rewarded->earnedReward.unsubscribe(firstId);
    rewarded->load();
    frame();
    rewarded->show();
    frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(ads_->rewardeds().front()->shows, 2);
}

// The desktop network in its headless form: loads after a fixed delay, cards close by themselves.
TEST(DesktopAds, LoadAfterDelayAndRewardOnlyWhenTheCardRanOut) {
    Engine e(EngineConfig{});
    e.addModule(ServicesModule::createDesktop(true));
    auto* net = ServicesModule::current()->adsAs<DesktopAdNetwork>();
    ASSERT_TRUE(net);
    auto frames = [&](double seconds) { e.run(seconds); };

    auto rewarded = net->createRewarded("unit");
    int rewards = 0, closes = 0;
    rewarded->earnedReward.subscribe([&](AdReward) { ++rewards; });
    rewarded->closed.subscribe([&] { ++closes; });
    rewarded->load();
    frames(DesktopAdNetwork::kLoadDelay - 0.1);
    EXPECT_FALSE(rewarded->isLoaded());
    frames(0.2);
    ASSERT_TRUE(rewarded->isLoaded());

    rewarded->show();
    EXPECT_TRUE(net->showingFullScreen());
    EXPECT_FALSE(rewarded->isLoaded());
    frames(3.0);
    net->card().close();  // the player leaves early
    frames(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);

    rewarded->load();
    frames(1.0);
    rewarded->show();
    frames(AdCard::kRewardAfter + 0.2);  // runs to its end and closes by itself
    EXPECT_FALSE(net->showingFullScreen());
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
