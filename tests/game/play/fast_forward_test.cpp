// Fast-forward: a level's stored solution played at x1, x2 and x4 ends in the same report, to
// the frame it is drawn in, and the menus and the score board run at x1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/level/FastForward.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/GameData.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace {

struct Outcome {
    double wonAt = -1.0;  // engine time of the win
    int score = 0;
    int elapsed = 0;
    nlohmann::json prefs;
    int fastestSeen = 1;  // the most frames the engine ran for one drawn frame
    int speedOnBoard = 0;  // what it ran at once the level was won
};

Outcome playAt(const std::string& level, int speed) {
    gametestsupport::resetGameProcessState();
    auto engine = gametestsupport::makeGameEngine();
    engine::RunOptions options;
    options.headless = true;
    options.playSolution = true;
    engine::setRunOptions(options);
    Outcome out;
    auto loaded = engine->scenes().loadSceneNow(level);
    EXPECT_TRUE(loaded) << loaded.error();
    if (!loaded) return out;
    engine::GameObject* button = engine::GameObject::find("UICanvas/btnFast");
    auto* ff = button ? button->getComponent<game::FastForward>() : nullptr;
    EXPECT_TRUE(ff) << "the level has a fast-forward button";
    if (!ff) return out;
    while (ff->speed != speed) ff->next();
    // One drawn frame of 1/60 s at a time, as a window or a headless run gives them.
    while (engine->clock().unscaledTime < 90.0 && (out.wonAt < 0 || engine->clock().unscaledTime < out.wonAt + 4.0)) {
        engine->frame(1.0 / 60.0);
        out.fastestSeen = std::max(out.fastestSeen, engine->fastForward());
        if (out.wonAt < 0 && game::MainScript::flags().isWin) {
            out.wonAt = engine->clock().unscaledTime;
            out.score = game::GameData::getInstance()->cLevelScore;
        }
        if (out.wonAt >= 0 && out.speedOnBoard == 0) out.speedOnBoard = engine->fastForward();
    }
    out.elapsed = game::GameData::getInstance()->timeElasped;
    out.prefs = engine::Prefs::all();
    engine.reset();
    return out;
}

TEST(FastForward, SolutionsGiveTheSameReportAtEverySpeed) {
    for (const char* level : {"level12", "level28"}) {
        SCOPED_TRACE(level);
        const Outcome normal = playAt(level, 1);
        ASSERT_GT(normal.wonAt, 0.0) << "the solution wins at x1";
        for (int speed : {2, 4}) {
            SCOPED_TRACE(speed);
            const Outcome fast = playAt(level, speed);
            EXPECT_EQ(fast.fastestSeen, speed) << "the engine ran faster while the level played";
            // The win is seen at the end of a drawn frame: within the frames that one covers.
            EXPECT_GE(fast.wonAt + 1e-9, normal.wonAt);
            EXPECT_LE(fast.wonAt, normal.wonAt + (speed - 1) / 60.0 + 1e-9);
            EXPECT_EQ(fast.score, normal.score);
            EXPECT_EQ(fast.elapsed, normal.elapsed);
            EXPECT_EQ(fast.prefs, normal.prefs) << "score, stars and progress saved alike";
            EXPECT_EQ(fast.speedOnBoard, 1) << "the win's doors and board move at x1";
        }
    }
}

// The pause menu opens and closes as at x1 (the engine runs at x1 under it), and the chosen
// speed comes back with the resume.
TEST(FastForward, PauseMenuRunsAtNormalSpeedAndResumeBringsTheSpeedBack) {
    gametestsupport::resetGameProcessState();
    auto engine = gametestsupport::makeGameEngine();
    ASSERT_TRUE(engine->scenes().loadSceneNow("level12"));
    engine->frame(1.0 / 60.0);
    gametestsupport::queueKey(*engine, "f");
    engine->frame(1.0 / 60.0);
    gametestsupport::queueKey(*engine, "f");
    for (int i = 0; i < 30; ++i) engine->frame(1.0 / 60.0);
    EXPECT_EQ(engine->fastForward(), 4);
    gametestsupport::queueTap(*engine, "UICanvas/btnPause");
    for (int i = 0; i < 5; ++i) engine->frame(1.0 / 60.0);
    EXPECT_TRUE(game::MainScript::flags().isPaused);
    EXPECT_EQ(engine->fastForward(), 1);
    engine::GameObject* menu = engine::GameObject::find("UICanvas/menu");
    ASSERT_TRUE(menu && menu->activeInHierarchy());
    gametestsupport::queueTap(*engine, "UICanvas/menu/btnResume");
    for (int i = 0; i < 60; ++i) engine->frame(1.0 / 60.0);
    EXPECT_FALSE(game::MainScript::flags().isPaused);
    EXPECT_EQ(engine->fastForward(), 4);
    engine.reset();
}

}  // namespace
