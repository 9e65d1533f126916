#pragma once
// Design hints read off the grid by what a walking zombie senses: it turns at a block at its
// waist and at any drop deeper than two rows, walks down one or two rows and climbs none, so
// a floor needs two clear rows above it, a drop of three rows or more turns it back, and a
// crate's blast (a fuse crate's too, 1.5 s after it is lit) reaches its four neighbours (never
// a diagonal). A boulder is a block to the walker; it falls straight down when nothing holds
// it. A pure function of the grid.
#include <string>
#include <vector>

#include "game/editor/EditorDocument.hpp"

namespace game {

enum class HintKind {
    LowCeiling,  // a floor cell with a block in one of the two rows above it
    DeepDrop,    // a floor's edge with no floor within two rows below: a zombie turns there
    BlastReach,  // a crate's or fuse crate's blast: the cells it reaches
    BoulderFall, // a boulder with nothing under it, or on a block a tap or blast clears: the
                 // cells it falls through, down to where it lands or out of the grid
};

struct LevelHint {
    HintKind kind = HintKind::LowCeiling;
    int col = 0, row = 0;                    // the cell the hint is about
    std::vector<EditorDocument::CellPos> cells;  // the cells it marks (the blast's four neighbours)
    std::string text;                        // plain words, for a tooltip
};

std::vector<LevelHint> levelHints(const EditorDocument& doc);

}  // namespace game
