// The early end held to its promise over the whole level check (early_end_test.cpp covers the
// runs the check preset can afford): the cheap inputs and the windows' edges too, thousands of
// runs a level when every one plays its minute. About 250 CPU seconds: ctest label "slow",
// left out of the presets' runs (`ctest --test-dir build/check -L slow` runs it).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/levels/shipped_levels.hpp"

namespace {

class EarlyEndWhole : public leveltests::EarlyAndWhole {};

TEST_P(EarlyEndWhole, EveryInputOfTheWholeCheckFindsTheSamePlayedToTheEnd) {
    const leveltests::Shipped& level = GetParam();
    const nlohmann::json a = early->run().toJson(), b = whole->run().toJson();
    EXPECT_EQ(a["findings"], b["findings"]) << level.name;
    EXPECT_EQ(a["windows"], b["windows"]) << level.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyEndWhole, ::testing::ValuesIn(leveltests::shippedLevels()), leveltests::levelName);

}  // namespace
