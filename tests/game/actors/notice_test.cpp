// The level notice: a quiet stretch offers Retry, progress takes the offer back, and a lost
// level's menu says what fell.
#include "actors_fixture.hpp"
#include "engine/picking/world_picker.hpp"
#include "engine/ui/text.hpp"
#include "game/level/LevelNotice.hpp"
#include "game/level/TouchBlock.hpp"

namespace actorstest {
namespace {

// Pointers into the current scene, kept because the notice and the reason line get hidden and a
// search by name does not find hidden objects. They must be fetched anew after each makeEngine.
struct NoticeScene {
    engine::GameObject* notice = nullptr;
    engine::GameObject* reason = nullptr;
    engine::GameObject* crumble = nullptr;
    engine::GameObject* brain = nullptr;
    engine::GameObject* hero = nullptr;
};

// A zombie pacing on a short platform, a cracked block and a brain out of its reach.
NoticeScene buildNoticeScene() {
    NoticeScene s;
    ActorsTest::levelBasics(false);
    engine::GameObject* level = ActorsTest::make("Level");
    // Three unit blocks give a floor from x -1.5 to 1.5 with its top at y 0, so the zombie keeps
    // turning at the edges and stays in motion without getting anywhere.
    for (int x = -1; x <= 1; ++x) ActorsTest::block("ground", {float(x), -0.5f}, glm::vec2(1.0f), level);
    s.hero = ActorsTest::zombie({0.0f, 0.0f});
    s.hero->transform().setParent(&level->transform());
    s.crumble = ActorsTest::block("C_9_9", {8.0f, 3.0f}, glm::vec2(1.0f), level);
    s.crumble->addComponent<game::TouchBlock>();
    // The gap between the platform's end at 1.5 and this place at 12 keeps the zombie from
    // reaching the brain and winning.
    s.brain = ActorsTest::block("brain", {12.0f, 0.5f}, glm::vec2(0.4f));
    ActorsTest::block("ground", {12.0f, -0.5f});
    engine::GameObject* canvas = ActorsTest::make("UICanvas");
    s.notice = ActorsTest::make("stuckNotice", {}, canvas);
    engine::GameObject* menu = ActorsTest::make("menu", {}, canvas);
    s.reason = ActorsTest::make("failReason", {}, menu);
    s.reason->addComponent<engine::Text>();  // no language table here: the line shows the key
    // Shortened to keep the runs brief; the waits in the tests below are chosen around these 3 s.
    ActorsTest::make("LevelNotice")->addComponent<game::LevelNotice>()->stuckAfter = 3.0f;
    return s;
}

TEST_F(ActorsTest, QuietStretchOffersRetryAndProgressWithdrawsIt) {
    NoticeScene s;
    scene("level7", [&] { s = buildNoticeScene(); });
    EXPECT_FALSE(s.notice->activeSelf());
    runFor(2.0);
    EXPECT_FALSE(s.notice->activeSelf()) << "shown before the stretch is over";
    // This makes 4.5 s in all, past the 3 s limit, while the first check at 2 s was still short of
    // it.
    runFor(2.5);
    EXPECT_TRUE(s.notice->activeSelf()) << "a pacing zombie with nothing tapped is no progress";

    engine::WorldPicker::sendMouseDown(*s.crumble);
    runFor(0.6);
    EXPECT_FALSE(s.notice->activeSelf()) << "a tapped block is progress";
    // The tap starts a new stretch: 0.6 s and 3.5 s make 4.1 s since then, enough for the offer to
    // return.
    runFor(3.5);
    EXPECT_TRUE(s.notice->activeSelf());

    s.brain->transform().setPosition({0.0f, 3.0f, 0.0f});  // the brain dropped towards the zombie
    runFor(0.6);
    EXPECT_FALSE(s.notice->activeSelf()) << "a brain that moved is progress";

    game::MainScript::flags().isWin = true;
    // Longer than the 3 s stretch, so the offer would be back by now if the win did not hold it
    // off.
    runFor(4.0);
    EXPECT_FALSE(s.notice->activeSelf()) << "a won level offers no retry";
}

TEST_F(ActorsTest, FailMenuSaysWhatFell) {
    for (bool brainFell : {true, false}) {
        SCOPED_TRACE(brainFell ? "brain" : "zombie");
        makeEngine(1280, 720);
        NoticeScene s;
        scene("level7", [&] { s = buildNoticeScene(); });
        runFor(0.2);
        EXPECT_FALSE(s.reason->activeSelf()) << "the pause menu has no reason line";
        (brainFell ? s.brain : s.hero)->transform().setPosition({0.0f, -16.0f, 0.0f});
        // The fail is set by hand; the object moved down to y -16 is what tells the notice which
        // of the two fell.
        game::MainScript::flags().isFail = true;
        // Also longer than stuckAfter, so the hidden retry offer below is due to the fail and not
        // to a wait that was too short.
        runFor(3.5);
        EXPECT_TRUE(s.reason->activeSelf());
        EXPECT_EQ(s.reason->getComponent<engine::Text>()->text, brainFell ? "failBrain" : "failZombie");
        EXPECT_FALSE(s.notice->activeSelf()) << "the fail menu replaces the retry offer";
        // The flags are reached through a static call, so the fail is taken back before the next
        // round builds its scene.
        game::MainScript::flags().isFail = false;
    }
}

}  // namespace
}  // namespace actorstest
