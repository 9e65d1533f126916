// A run that waits for nothing ends as soon as the cycle watch (engine/app/cycle_watch) says
// the level cannot change any more. That verdict is a promise, and a wrong one would let a
// must-not-win input pass unseen, so here the checks of every shipped level are played twice:
// with the early end, and with it off, every run to its end. Both must find the same. This
// program covers the solution, idle, shifted, shortened and must-not-win runs (about 30 CPU
// seconds, run by the check); early_end_whole_test.cpp adds the cheap inputs and the windows'
// edges (label "slow").
#include <gtest/gtest.h>

#include <string>

#include "tests/levels/shipped_levels.hpp"

namespace {

class EarlyEnd : public leveltests::EarlyAndWhole {};

TEST_P(EarlyEnd, EveryCheckFindsTheSamePlayedToTheEnd) {
    const leveltests::Shipped& level = GetParam();

    // The checks this program covers: solution, idle, shifts, removals, must-not-win inputs
    // (the cheap inputs and windows are thousands of runs more a level).
    game::ProofOptions options;
    options.cheapInputs = false;
    options.windows = false;
    EXPECT_EQ(early->run(options).toJson()["findings"], whole->run(options).toJson()["findings"]) << level.name;

    const game::LevelProof::IdleRun idleEarly = early->playIdle(), idleWhole = whole->playIdle();
    EXPECT_EQ(idleEarly.outcome, idleWhole.outcome) << level.name;
    EXPECT_EQ(idleEarly.lostEarly, idleWhole.lostEarly) << level.name;
    RecordProperty("idleEndedAt", std::to_string(idleEarly.endedAt));
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyEnd, ::testing::ValuesIn(leveltests::shippedLevels()), leveltests::levelName);

}  // namespace
