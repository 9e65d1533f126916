// The early end held to its promise over the whole level check (early_end_test.cpp covers the
// runs the check preset can afford): the cheap inputs and the windows' edges too, thousands of
// runs a level when every one plays its minute. About 250 CPU seconds: ctest label "slow",
// left out of the presets' runs (`ctest --test-dir build/check -L slow` runs it).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/editor/LevelProof.hpp"
#include "game/levelfile/LevelFile.hpp"
#include "tests/levels/shipped_levels.hpp"

namespace {

using leveltests::Shipped;
using leveltests::shippedLevels;

class EarlyEndWhole : public ::testing::TestWithParam<Shipped> {};

TEST_P(EarlyEndWhole, EveryInputOfTheWholeCheckFindsTheSamePlayedToTheEnd) {
    const Shipped& level = GetParam();
    auto file = game::LevelFile::load(level.path);
    ASSERT_TRUE(file) << file.error();
    game::LevelProof early(*file, level.path, level.name);
    game::LevelProof whole(*file, level.path, level.name);
    whole.setEarlyEnd(false);
    const nlohmann::json a = early.run().toJson(), b = whole.run().toJson();
    EXPECT_EQ(a["findings"], b["findings"]) << level.name;
    EXPECT_EQ(a["windows"], b["windows"]) << level.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyEndWhole, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<Shipped>& info) { return info.param.name; });

}  // namespace
