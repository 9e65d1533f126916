// Hints read off the grid by what the walker senses.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "game/editor/LevelHints.hpp"

namespace {

using namespace game;
using Where = std::tuple<HintKind, int, int>;

TEST(LevelHints, CeilingsDropsAndBlastReach) {
    EditorDocument d;
    d.grid = {
        "..##........",  // 0: blocks two rows above the floor below them
        "............",
        "####X.###...",  // 2: beside the crate a drop of two rows (walked down); at 8 one of three
        "............",
        ".....#......",  // 4: a lone step with drops on both sides
        "........####",  // 5: the bottom floor ends at the grid's edge (no hint there)
    };
    std::vector<Where> got;
    const LevelHint* blast = nullptr;
    const std::vector<LevelHint> hints = levelHints(d);
    for (const auto& h : hints) {
        got.emplace_back(h.kind, h.col, h.row);
        if (h.kind == HintKind::BlastReach) blast = &h;
        EXPECT_FALSE(h.text.empty());
    }
    std::sort(got.begin(), got.end());
    using K = HintKind;
    EXPECT_EQ(got, (std::vector<Where>{{K::LowCeiling, 2, 2}, {K::LowCeiling, 3, 2}, {K::DeepDrop, 5, 4},
                                       {K::DeepDrop, 5, 4}, {K::DeepDrop, 8, 2}, {K::DeepDrop, 8, 5},
                                       {K::BlastReach, 4, 2}}));
    ASSERT_NE(blast, nullptr);
    std::vector<EditorDocument::CellPos> reach = blast->cells;
    std::sort(reach.begin(), reach.end());
    EXPECT_EQ(reach, (std::vector<EditorDocument::CellPos>{{3, 2}, {4, 1}, {4, 3}, {5, 2}}));
}

}  // namespace
