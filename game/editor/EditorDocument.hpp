#pragma once
// EditorDocument: a level as the editor holds it, the same content as a ".level" file
// (docs/level-format.md) in a form that is cheap to edit and copy (undo keeps whole copies).
// Grid rows are kept as they are (rows may differ in length; '.' and space are both empty);
// legend entries, objects, overrides, camera and mustNotWin are kept verbatim as JSON, so a
// loaded level written back loses nothing. Every read goes through the game's own level
// parser, so the editor refuses exactly what the game refuses, with the same messages.
// Writing uses one canonical layout (fixed key order, one grid row per line) so that saved
// levels diff well.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.hpp"
#include "game/levelfile/LevelFile.hpp"

namespace game {

class EditorDocument {
public:
    // A cell [column, row] of the grid; coins may sit between cells (fractions).
    using CellPos = std::pair<int, int>;

    std::string name;
    std::string note;
    // What the player sees: title and maker, and the lines shown in play. A line is null
    // (none), a plain string, or {"key": "<language key>"}, as in the file.
    std::string title;
    std::string author;
    nlohmann::json instruction;
    nlohmann::json hint;
    // Standard cheap inputs this level lets win: [{"probe": ..., "why": ...}], as in the file.
    nlohmann::json mayWin = nlohmann::json::array();
    std::vector<std::string> grid;  // top row first
    // Extra or replaced characters: one-character key -> legend entry, as in the file.
    nlohmann::json legend = nlohmann::json::object();
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json overrides = nlohmann::json::object();
    nlohmann::json camera;  // null: none in the file (the loader fits one)
    std::vector<std::pair<double, double>> coins;
    std::vector<std::string> solution;  // input lines ("1.0 tap C_3_2")
    nlohmann::json mustNotWin = nlohmann::json::array();
    bool idleWins = false;

    // An empty level of cols x rows cells.
    static EditorDocument blank(int cols, int rows);

    // Reads a level document; label names it in messages ("my level.level"). A failure holds
    // the loader's message ("x.level: /grid/2: row 2, column 7: unknown character ...").
    // Text read by load() and fromText() is refused at its line, in plain words ("x.level,
    // line 7: row 2, column 7: unknown character ...", "pasted level, line 3, column 9: ...").
    static engine::Result<EditorDocument> fromJson(const nlohmann::json& doc, const std::string& label);
    // Reads a file; the label is the file's name.
    static engine::Result<EditorDocument> load(const std::string& path);
    // Pasted text (a whole level file); label "pasted level" in messages.
    static engine::Result<EditorDocument> fromText(const std::string& text);

    // The level file document (keys in the canonical order).
    nlohmann::json toJson() const;
    // The file's text in the canonical layout, ending in a newline.
    std::string toText() const;
    // Writes the canonical text to path through a temporary file and a rename, so a crash
    // never leaves half a file. A failure says why it cannot.
    engine::Result<void> save(const std::string& path) const;

    // The level as the game reads it (names, probes, solution actions); a failure with the
    // game's message when it would refuse it (a bad solution line, say).
    engine::Result<LevelFile> compile(const std::string& label = "level") const;

    int rows() const { return static_cast<int>(grid.size()); }
    // The widest row.
    int cols() const;
    bool inside(int col, int row) const { return row >= 0 && row < rows() && col >= 0 && col < cols(); }
    // The character of a cell; '.' for empty cells and cells past a short row's end.
    char at(int col, int row) const;
    // Sets a cell, padding a short row with '.'; false outside the grid.
    bool set(int col, int row, char ch);

    bool operator==(const EditorDocument& other) const;
};

}  // namespace game
