#include "game/editor/LevelHints.hpp"

#include <optional>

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
        case PieceKind::Fuse:
        case PieceKind::Boulder:
        case PieceKind::Rubble: return true;
        case PieceKind::Legend: return p.prefab.rfind("block_", 0) == 0;
        default: return false;
    }
}

// A block that a tap (cracked) or a blast (rubble) takes away; crates stay where they blew.
bool clears(const EditorDocument& doc, int col, int row) {
    const PieceKind k = pieceFor(doc, doc.at(col, row)).kind;
    return k == PieceKind::Cracked || k == PieceKind::Rubble;
}

// A boulder falls as soon as nothing is under it, and once the block it rests on is cleared;
// it falls straight (its body does not turn) until the next block, or out of the level.
std::optional<LevelHint> boulderFall(const EditorDocument& doc, int c, int r) {
    const bool held = isBlock(doc, c, r + 1);
    if (held && !clears(doc, c, r + 1)) return std::nullopt;
    LevelHint h{HintKind::BoulderFall, c, r, {}, {}};
    int row = r + 1;
    if (held) h.cells.emplace_back(c, row++);
    while (row < doc.rows() && !isBlock(doc, c, row)) h.cells.emplace_back(c, row++);
    if (!held && h.cells.empty()) {
        h.text = "This boulder stands on the grid's bottom edge: it falls out of the level as it starts.";
        h.cells.emplace_back(c, r);
        return h;
    }
    const bool out = row >= doc.rows();
    h.text = held ? (out ? "When the block under this boulder goes, it falls out of the level."
                         : "When the block under this boulder goes, it falls down the marked cells.")
                  : (out ? "Nothing holds this boulder: it falls out of the level as it starts."
                         : "Nothing holds this boulder: it falls down the marked cells as the level starts.");
    return h;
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
            const PieceKind kind = pieceFor(doc, doc.at(c, r)).kind;
            if (kind == PieceKind::Boulder)
                if (auto fall = boulderFall(doc, c, r)) out.push_back(std::move(*fall));
            if (kind == PieceKind::Crate || kind == PieceKind::Fuse) {
                LevelHint h{HintKind::BlastReach, c, r, {},
                            kind == PieceKind::Crate
                                ? "This crate's blast reaches the four cells beside it, not the corners."
                                : "This fuse crate goes off 1.5 s after a tap or a blast lights it; its blast reaches "
                                  "the four cells beside it, not the corners."};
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
