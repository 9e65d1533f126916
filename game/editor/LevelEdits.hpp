#pragma once
// The editing operations on an EditorDocument: painting pieces, growing and shrinking the grid
// at its edges and moving cells. Each keeps what refers to cells in step with the grid: the
// solution's and the must-not-win inputs' taps on grid objects (named "<char>_<col>_<row>")
// follow their cell when it moves, coins and objects placed "at" a cell move with it, and a
// tap whose cell is emptied or changed is reported by its line, never dropped silently.
// Plain functions of the document: EditorModel wraps them in undo steps.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/editor/EditorDocument.hpp"

namespace game {

// What a piece of the palette places.
enum class PieceKind {
    Empty, Solid, Cracked, Tough, Crate, Rubble, Debris, ZombieRight, ZombieLeft, Brain, Fuse, Boulder, Legend
};

struct EditorPiece {
    char ch = '.';
    PieceKind kind = PieceKind::Empty;
    std::string prefab;  // empty for Empty
};

// The palette: empty, the built-in pieces (# C T X R * Z z B F @: the first nine keep the
// number keys they had before the fuse crate and the boulder came), then the legend's own
// characters in key order. A legend entry that replaces a built-in character keeps its place.
std::vector<EditorPiece> editorPieces(const EditorDocument& doc);
// The piece a character places; Empty for '.', space and unknown characters.
EditorPiece pieceFor(const EditorDocument& doc, char ch);

// What keeps the level from being played, in plain words ("A level needs exactly one brain;
// this one has 2."), then anything the game's reader refuses; empty when there is nothing.
// It reads the whole level: ask after a change, not every frame.
std::vector<std::string> levelProblems(const EditorDocument& doc);

struct EditResult {
    bool changed = false;
    // Not empty: the edit was refused and nothing changed.
    std::string refused;
    // Input lines whose tapped cell the edit emptied or changed, one message each:
    // "solution line 2 \"1.8 tap C_4_2\": that cell is now empty".
    std::vector<std::string> broken;
    // Input lines that were re-keyed to follow a moved cell (old line -> new line).
    std::vector<std::pair<std::string, std::string>> rekeyed;
};

// An inclusive rectangle of cells; the corners may come in any order.
struct CellRect {
    int col0 = 0, row0 = 0, col1 = 0, row1 = 0;
};

enum class Edge { Top, Bottom, Left, Right };

// The largest grid the loader reads, in rows and in cells per row.
constexpr int kMaxGridCells = LevelFile::kMaxGridSize;

// Painting. The piece is a palette character ('.' erases). Placing the brain where another
// stands moves it (a level has one); a rectangle or fill of brains is refused.
EditResult paintCell(EditorDocument& doc, int col, int row, char piece);
EditResult paintRect(EditorDocument& doc, CellRect rect, char piece);
// The 4-connected region of cells holding the same character as the start cell.
EditResult floodFill(EditorDocument& doc, int col, int row, char piece);
EditResult eraseCell(EditorDocument& doc, int col, int row);
// The eyedropper: the character under a cell ('.' when empty or outside).
char pickPiece(const EditorDocument& doc, int col, int row);

// Rows and columns at an edge. Inserting at the top or left shifts every cell, tap, coin and
// placed object by count; removing refuses to take the last row or column and reports the
// taps whose cells go.
EditResult insertLines(EditorDocument& doc, Edge edge, int count = 1);
EditResult removeLines(EditorDocument& doc, Edge edge, int count = 1);

// Moves the cells of rect by (dCol, dRow): the cells left behind become empty, the cells
// landed on are overwritten. Taps follow the moved cells; a target outside the grid is
// refused.
EditResult moveCells(EditorDocument& doc, CellRect rect, int dCol, int dRow);

// Mirrors the cells of rect in place, left to right (zombies then face the other way) or top
// to bottom; taps, coins and objects on them follow their cells.
EditResult flipCells(EditorDocument& doc, CellRect rect, bool leftRight);

// The solution's taps one by one: line `index` moved by `seconds` (never before 0; the lines
// stay in time order, so a tap moved past its neighbour changes places with it), or removed.
EditResult shiftSolutionLine(EditorDocument& doc, size_t index, double seconds);
EditResult removeSolutionLine(EditorDocument& doc, size_t index);
// The time a solution line plays at, and the object it taps ("C_4_3"); none for other lines.
std::optional<std::pair<double, std::string>> solutionTap(const std::string& line);
// What a tapped object is, in words: "cracked block at 4, 3" for a cell's ("C_4_3"), "zombie"
// for "hero", "brain"; any other name as it is.
std::string tapTargetWords(const EditorDocument& doc, const std::string& object);

// A copied block of cells: rows of characters, top row first ('.' empty), all of one width.
using CellBlock = std::vector<std::string>;
// The cells of rect (clipped to the grid); empty when nothing of it is inside.
CellBlock copyCells(const EditorDocument& doc, CellRect rect);
// Writes block with its top left corner at (col, row), empty cells included. A brain in the
// block moves the level's brain there; a block that would leave the grid, or holds a piece
// this level does not have, is refused.
EditResult pasteCells(EditorDocument& doc, int col, int row, const CellBlock& block);

}  // namespace game
