// Platform services: results reach their handlers only through the main-thread drain,
// subscriptions can be dropped, and the desktop ad card pays a reward only when it ran out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_module.hpp"
#include "engine/input/input_script.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/services/scripted_social_service.hpp"
#include "engine/services/services_module.hpp"
#include "tests/support/frames.hpp"
#include "tests/support/fresh_engine.hpp"

using namespace engine;

namespace {

// Fixture for the scripted services. The base SetUp has to have run install() before SetUp here
// asks for ServicesModule::current(), so the base call comes first. The three pointers are
// borrowed: the fixture never deletes them.
class ServicesTest : public testsupport::FreshEngineTest {
protected:
    void install(Engine& e) override {
        registerCoreTypes();
        installServicesModule(e);  // headless: the scripted services
    }
    void SetUp() override {
        FreshEngineTest::SetUp();
        services_ = ServicesModule::current();
        social_ = services_->socialAs<ScriptedSocialService>();
        ads_ = services_->adsAs<ScriptedAdNetwork>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(social_ && ads_);
    }

    ServicesModule* services_ = nullptr;
    ScriptedSocialService* social_ = nullptr;
    ScriptedAdNetwork* ads_ = nullptr;
};

TEST_F(ServicesTest, SignInResultArrivesAtTheNextDrain) {
    for (bool result : {false, true}) {
        social_->authResult = result;
        // Optional, so that "no answer yet" can be told apart from an answer of false, which the
        // first pass expects.
        std::optional<bool> got;
        social_->authenticate([&](bool ok) { got = ok; });
        EXPECT_FALSE(got.has_value());
        frame();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, result);
        EXPECT_EQ(social_->isSignedIn(), result);
    }
    // While completions are held, a drain passes without calling the handler. After release() the
    // test runs one more frame, because results still arrive through the drain.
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
    // With autoLoad off, load() gets no answer of its own, so the two raise calls below account
    // for the counts of one failure and one load.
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
    // Joining first makes it certain that the raise has happened and that reading failed is no
    // data race. The count is still 0 because raising merely queues the event.
    worker.join();
    EXPECT_EQ(failed, 0);
    frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    // Raising on the main thread is deferred too: isLoaded() changes with the drain, not with the
    // raise.
    banner->raiseLoaded();
    EXPECT_FALSE(banner->isLoaded());
    frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isLoaded());
}

TEST_F(ServicesTest, UnsubscribedHandlersAreNeverCalled) {
    auto rewarded = ads_->createRewarded("unit");
    int first = 0, second = 0;
    // Declared ahead of the first handler, which captures it by reference. The real id is assigned
    // after that handler is subscribed, so a capture by value would have kept 0.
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
    // The first handler ran and removed the second before its turn in the same emit, hence 1 and
    // 0.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    rewarded->earnedReward.unsubscribe(firstId);
    rewarded->load();
    frame();
    rewarded->show();
    frame();
    EXPECT_EQ(first, 1);
    // Two shows prove that the ad really went up again, so the unchanged count comes from the
    // dropped subscription.
    EXPECT_EQ(ads_->rewardeds().front()->shows, 2);
}

// The desktop network in its headless form: loads after a fixed delay, cards close by themselves.
TEST(DesktopAds, LoadAfterDelayAndRewardOnlyWhenTheCardRanOut) {
    Engine e(EngineConfig{});
    e.addModule(ServicesModule::createDesktop(true));
    auto* net = ServicesModule::current()->adsAs<DesktopAdNetwork>();
    ASSERT_TRUE(net);
    // Takes seconds of engine time, not a number of frames.
    auto frames = [&](double seconds) { e.run(seconds); };

    auto rewarded = net->createRewarded("unit");
    int rewards = 0, closes = 0;
    rewarded->earnedReward.subscribe([&](AdReward) { ++rewards; });
    rewarded->closed.subscribe([&] { ++closes; });
    rewarded->load();
    // The two runs straddle the delay: the first ends 0.1 s before it, the second 0.1 s after it.
    frames(DesktopAdNetwork::kLoadDelay - 0.1);
    EXPECT_FALSE(rewarded->isLoaded());
    frames(0.2);
    ASSERT_TRUE(rewarded->isLoaded());

    rewarded->show();
    EXPECT_TRUE(net->showingFullScreen());
    // Showing uses up the loaded ad at once, without waiting for a frame, which is why load() is
    // called again before the second show.
    EXPECT_FALSE(rewarded->isLoaded());
    frames(3.0);
    net->card().close();  // the player leaves early
    // Lets the close event reach its handler. The card was up for 3 s, short of kRewardAfter, so
    // there is a close but no reward.
    frames(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);

    rewarded->load();
    frames(1.0);
    rewarded->show();
    frames(AdCard::kRewardAfter + 0.2);  // runs to its end and closes by itself
    EXPECT_FALSE(net->showingFullScreen());
    // Both counters run on from the first showing: the early close plus this one make 2, and the
    // reward comes from this one alone.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(rewards, 1);
}

// A key pressed while a full-screen card is up reaches nothing behind it: Return would press
// the focused button under the card, and the back key that closes it would also step back.
TEST(DesktopAds, CardHoldsTheKeysWhileItIsUp) {
    // Presses the stored key at the start of a frame. The exchange resets it to None, so one
    // assignment gives one press and not a press in each later frame.
    struct KeyPresser : engine::Module {
        engine::KeyCode key = engine::KeyCode::None;
        const char* moduleName() const override { return "test keys"; }
        void beginFrame() override { engine::InputModule::current()->state().keyDown(std::exchange(key, engine::KeyCode::None)); }
    };
    Engine e(EngineConfig{});
    auto* input = e.addModule(std::make_unique<engine::InputModule>(true));
    auto* keys = e.addModule(std::make_unique<KeyPresser>());
    e.addModule(ServicesModule::createDesktop(false));
    auto* net = ServicesModule::current()->adsAs<DesktopAdNetwork>();
    ASSERT_TRUE(net);
    auto pressed = [&](engine::KeyCode k) {
        keys->key = k;
        testsupport::stepFrames(e);
        // as_const selects the const state(), where keyDown() asks whether the key went down. On
        // the mutable state, as in beginFrame(), the same name presses it.
        return std::as_const(*input).state().keyDown(k);
    };
    EXPECT_TRUE(pressed(engine::KeyCode::Return)) << "no card: the key is the game's";

    auto ad = net->createInterstitial("unit");
    ad->load();
    e.run(DesktopAdNetwork::kLoadDelay + 0.1);
    ad->show();
    ASSERT_TRUE(net->showingFullScreen());
    EXPECT_FALSE(pressed(engine::KeyCode::Return));
    input->playScript(engine::parseInputScript("0 key return\n").value());  // lands after the card's first look
    testsupport::stepFrames(e);
    EXPECT_FALSE(std::as_const(*input).state().keyDown(engine::KeyCode::Return)) << "a scripted key is held as well";
    EXPECT_FALSE(pressed(engine::KeyCode::Escape)) << "not closable yet, and still not the game's";
    EXPECT_TRUE(net->showingFullScreen());
    e.run(AdCard::kCloseAfter);
    // The Escape that closes the card is kept from the game in that very frame. The next one, with
    // no card up, gets through.
    EXPECT_FALSE(pressed(engine::KeyCode::Escape));
    EXPECT_FALSE(net->showingFullScreen()) << "the back key closes a closable card";
    EXPECT_TRUE(pressed(engine::KeyCode::Escape));
}

// The commands an input script sends: per-kind load answers, loads answered by hand, and a
// shown ad that stays up until it is closed, paying its reward only then (and only when on).
TEST_F(ServicesTest, ScriptCommandsDriveLoadsRewardsAndCloses) {
    // Commands go by ad kind and are sent before the ads exist, so they also govern ads created
    // later.
    ads_->runCommand({"nofill", "banner"});
    ads_->runCommand({"hold", "rewarded"});
    auto banner = ads_->createBanner("b", AdPosition::Bottom);
    auto inter = ads_->createInterstitial("i");
    auto rewarded = ads_->createRewarded("r");
    int failed = 0;
    banner->failedToLoad.subscribe([&](AdError) { ++failed; });
    banner->load();
    inter->load();
    rewarded->load();
    frame();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(inter->isLoaded()) << "other kinds keep answering by themselves";
    EXPECT_FALSE(rewarded->isLoaded());
    ads_->runCommand({"loaded", "rewarded"});
    frame();
    ASSERT_TRUE(rewarded->isLoaded());

    int rewards = 0, closes = 0;
    rewarded->earnedReward.subscribe([&](AdReward) { ++rewards; });
    rewarded->closed.subscribe([&] { ++closes; });
    ads_->runCommand({"stay", "on"});
    rewarded->show();
    frame();
    EXPECT_TRUE(ads_->showingFullScreen());
    // Neither counter ever goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(rewards + closes, 0);
    ads_->runCommand({"close"});
    frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads_->showingFullScreen());

    auto unpaid = ads_->createRewarded("r");
    int unpaidRewards = 0;
    unpaid->earnedReward.subscribe([&](AdReward) { ++unpaidRewards; });
    unpaid->load();
    frame();
    ads_->runCommand({"reward", "off"});
    ads_->runCommand({"stay", "off"});
    unpaid->show();
    frame();
    EXPECT_EQ(unpaidRewards, 0);

    // Both rewarded ads use the unit name "r", so entries are picked by index. The banner has one
    // load although it failed: loads counts requests, not successes.
    const nlohmann::json report = ads_->reportJson();
    EXPECT_EQ(report["banners"][0]["loads"], 1);
    EXPECT_EQ(report["rewarded"][0]["shows"], 1);
    EXPECT_EQ(report["interstitials"][0]["loaded"], true);
}

}  // namespace
