#include "game/editor/LevelHints.hpp"

#include "game/editor/LevelEdits.hpp"

namespace game {

namespace {

// Cells the walker's probes hit: every block (the built-in ones and legend pieces made of a
// block prefab). Zombies, the brain and loose 3D pieces are not walls or floors to them.
bool isBlock(const EditorDocument& doc, int col, int row) {
    if (!doc.inside(col, row)) return false;
    EditorPiece p = pieceFor(doc, doc.at(col, row));
    switch (p.kind) {
        case PieceKind::Solid:
        case PieceKind::Cracked:
        case PieceKind::Tough:
        case PieceKind::Crate:
        case PieceKind::Rubble: return true;
        case PieceKind::Legend: return p.prefab.rfind("block_", 0) == 0;
        default: return false;
    }
}

}  // namespace

// Measured against the walker (cells 0.95 apart, blocks 0.95 square, the zombie 1.2 tall with
// its feet on the floor): its head reaches into the second row above the floor; its drop probe
// looks 2 units down just beyond the next column's near edge, which finds a block in the floor's
// own row or the two below it; its wall ray at waist height reaches only the next column.
std::vector<LevelHint> levelHints(const EditorDocument& doc) {
    std::vector<LevelHint> out;
    for (int r = 0; r < doc.rows(); ++r) {
        for (int c = 0; c < doc.cols(); ++c) {
            if (pieceFor(doc, doc.at(c, r)).kind == PieceKind::Crate) {
                LevelHint h{HintKind::BlastReach, c, r, {}, "This crate's blast reaches the four cells beside it, not the corners."};
                for (auto [dc, dr] : {std::pair{0, -1}, {1, 0}, {0, 1}, {-1, 0}})
                    if (doc.inside(c + dc, r + dr)) h.cells.emplace_back(c + dc, r + dr);
                out.push_back(std::move(h));
            }
            // A floor: a block with room to stand on it.
            if (!isBlock(doc, c, r) || r == 0 || isBlock(doc, c, r - 1)) continue;
            if (isBlock(doc, c, r - 2))
                out.push_back({HintKind::LowCeiling, c, r, {{c, r - 2}},
                               "A zombie on this floor hits its head: leave two clear rows above it."});
            for (int side : {-1, 1}) {
                const int n = c + side;
                if (n < 0 || n >= doc.cols() || isBlock(doc, n, r - 1)) continue;  // a wall, or the grid's edge
                if (isBlock(doc, n, r) || isBlock(doc, n, r + 1) || isBlock(doc, n, r + 2)) continue;
                out.push_back({HintKind::DeepDrop, c, r, {{n, r - 1}, {n, r}, {n, r + 1}, {n, r + 2}},
                               "The drop beside this floor is deeper than two rows: a zombie turns back here."});
            }
        }
    }
    return out;
}

}  // namespace game
