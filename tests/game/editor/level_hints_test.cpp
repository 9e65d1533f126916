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

// A boulder's fall: from where nothing holds it, or once the cracked block under it goes, down
// to the next block or out of the grid; a fuse crate is a block and blasts like a crate.
TEST(LevelHints, BoulderFallsAndFuseCrates) {
    EditorDocument d;
    d.grid = {
        "@..@.@.@",  // 0: on nothing (col 0), on cracked (3), on solid (5), on cracked over a gap (7)
        "...C.#.C",
        "........",
        "F......#",  // 3: the fuse crate is the floor col 0's boulder lands on
    };
    std::vector<std::pair<int, std::vector<EditorDocument::CellPos>>> falls;
    bool fuseBlast = false;
    for (const auto& h : levelHints(d)) {
        if (h.kind == HintKind::BoulderFall) falls.emplace_back(h.col, h.cells);
        if (h.kind == HintKind::BlastReach && h.col == 0 && h.row == 3) fuseBlast = h.cells.size() == 2;
    }
    std::sort(falls.begin(), falls.end());
    using C = std::vector<EditorDocument::CellPos>;
    EXPECT_EQ(falls, (std::vector<std::pair<int, C>>{{0, C{{0, 1}, {0, 2}}},
                                                     {3, C{{3, 1}, {3, 2}, {3, 3}}},  // out of the grid
                                                     {7, C{{7, 1}, {7, 2}}}}));
    EXPECT_TRUE(fuseBlast) << "the fuse crate's blast reaches its two neighbours inside the grid";
}

}  // namespace
