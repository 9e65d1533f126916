// --play-solution belongs to the run it was given to: the next engine in the process plays
// nothing by itself.
#include <gtest/gtest.h>

#include "engine/app/command_line.hpp"
#include "game/level/MainScript.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace {

using SolutionReplay = gametestsupport::GameEngineTest;

TEST_F(SolutionReplay, CarriedOverToTheNextEngine) {
    auto wins = [this] {
        EXPECT_TRUE(engine_->scenes().loadSceneNow("level1"));
        return runUntil([] { return game::MainScript::flags().isWin; }, 15.0);
    };
    engine::RunOptions options;
    options.headless = true;
    options.playSolution = true;
    engine::setRunOptions(options);
    EXPECT_TRUE(wins()) << "the stored solution wins level 1";
    start();
    EXPECT_FALSE(wins()) << "a run without --play-solution played the solution";
}

}  // namespace
