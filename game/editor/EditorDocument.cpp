/*
 * Turns level JSON into editable fields and back. Reading runs from text through parseText and the
 * game's own parser to fromJson, which copies the accepted document field by field. Writing runs
 * the other way: toJson collects the fields that hold something, toText lays them out in a fixed
 * order, and save puts that text on disk. compile hands the same JSON straight to the game's
 * parser. A new field therefore has to be added to fromJson, toJson, toText's key list and
 * operator== alike.
 */
#include "game/editor/EditorDocument.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"
#include "game/editor/LevelMessages.hpp"

namespace game {

namespace {

using nlohmann::json;

// A coin's cell as the file wrote it: whole numbers stay whole ("[3, 2]", not "[3.0, 2.0]").
json coordinate(double v) {
    // The bound keeps the cast within long long, where a larger double would be undefined; NaN
    // fails the first test. So 3.0 is written as 3, while 2.5 stays 2.5.
    if (std::floor(v) == v && std::fabs(v) < 1e9) return static_cast<long long>(v);
    return v;
}

engine::Result<json> parseText(const std::string& text, const std::string& label) {
    try {
        return engine::parseJsonBounded(text);
    } catch (const engine::JsonLimitError& e) {
        return engine::fail(label + ": " + e.what());
    } catch (const json::parse_error& e) {
        return engine::fail(label + ", " + plainSyntaxError(e, text));
    }
}

// Read as a level, a refusal told at its line of the text.
engine::Result<EditorDocument> readText(const std::string& text, const std::string& label) {
    // A syntax error already carries its place when it comes back from parseText. A refusal by the
    // level parser knows only the JSON, so the raw text is passed along to find the line.
    auto doc = parseText(text, label);
    if (!doc) return engine::fail(doc.error());
    auto d = EditorDocument::fromJson(*doc, label);
    if (!d) return engine::fail(refusalAtLine(d.error(), label, text));
    return d;
}

// Text typed into a name or note is not checked for UTF-8 on the way in; a broken sequence is
// written as U+FFFD instead of failing the save.
std::string scalar(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// One JSON value on one line: ", " and ": " between parts, as people write them by hand.
std::string compact(const json& j) {
    // Recurses into nested values, so {"a":[1,2]} becomes {"a": [1, 2]}. Members come out sorted
    // by key, as nlohmann::json stores them, whatever order the source had.
    if (j.is_object()) {
        if (j.empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (const auto& [k, v] : j.items()) {
            out += (first ? "" : ", ") + scalar(json(k)) + ": " + compact(v);
            first = false;
        }
        return out + "}";
    }
    if (j.is_array()) {
        if (j.empty()) return "[]";
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + compact(j[i]);
        return out + "]";
    }
    return scalar(j);
}

// An array with one element per line, or an object with one member per line.
std::string block(const json& j) {
    // Expects an array or an object. Elements are indented by four spaces and the closing bracket
    // by two, to line up with the two-space keys that toText writes.
    const bool obj = j.is_object();
    if (j.empty()) return obj ? "{}" : "[]";
    std::string out = obj ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += "    ";
        // key() may be called only on an object's iterator; on an array it throws.
        if (obj) out += scalar(json(it.key())) + ": ";
        out += compact(it.value());
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    return out + (obj ? "  }" : "  ]");
}

}  // namespace

// Sizes out of range are clamped, not refused: blank(0, 5) gives one column and five rows.
EditorDocument EditorDocument::blank(int cols, int rows) {
    EditorDocument d;
    cols = std::clamp(cols, 1, LevelFile::kMaxGridSize);
    rows = std::clamp(rows, 1, LevelFile::kMaxGridSize);
    d.grid.assign(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
    return d;
}

engine::Result<EditorDocument> EditorDocument::fromJson(const json& doc, const std::string& label) {
    // The game's parser decides what is a level; what it accepts is then taken over verbatim.
    if (auto refused = LevelFile::parse(doc, label); !refused) return engine::fail(refused.error());
    // From here on the reads trust that parse accepted the document: "grid" is taken without a
    // contains check, and operator[] on a const json must not be given a missing key. Optional
    // keys are tested first for the same reason, and an absent one leaves the field at its
    // default.
    EditorDocument d;
    d.name = doc.value("name", "");
    d.note = doc.value("note", "");
    d.title = doc.value("title", "");
    d.author = doc.value("author", "");
    if (doc.contains("instruction")) d.instruction = doc["instruction"];
    if (doc.contains("hint")) d.hint = doc["hint"];
    if (doc.contains("mayWin")) d.mayWin = doc["mayWin"];
    for (const auto& row : doc["grid"]) d.grid.push_back(row.get<std::string>());
    if (doc.contains("legend")) d.legend = doc["legend"];
    if (doc.contains("objects")) d.objects = doc["objects"];
    if (doc.contains("overrides")) d.overrides = doc["overrides"];
    if (doc.contains("camera")) d.camera = doc["camera"];
    // Whole and fractional positions are both held as doubles; coordinate() restores the whole
    // numbers on writing.
    if (doc.contains("coins"))
        for (const auto& c : doc["coins"]) d.coins.emplace_back(c[0].get<double>(), c[1].get<double>());
    if (doc.contains("solution"))
        for (const auto& l : doc["solution"]) d.solution.push_back(l.get<std::string>());
    if (doc.contains("mustNotWin")) d.mustNotWin = doc["mustNotWin"];
    d.idleWins = doc.value("idleWins", false);
    return d;
}

engine::Result<EditorDocument> EditorDocument::load(const std::string& path) {
    const std::string label = std::filesystem::path(path).filename().string();
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) return engine::fail(label + ": cannot open '" + path + "'");
    return readText(*text, label);
}

engine::Result<EditorDocument> EditorDocument::fromText(const std::string& text) { return readText(text, "pasted level"); }

// Leaves out a field that is at its empty default, which fromJson gives back when the key is
// absent. The grid and the version are written in every case. An instruction or hint of "" is left
// out too and so reads back as null.
json EditorDocument::toJson() const {
    json j = json::object();
    j["version"] = 1;
    if (!name.empty()) j["name"] = name;
    if (!title.empty()) j["title"] = title;
    if (!author.empty()) j["author"] = author;
    if (!note.empty()) j["note"] = note;
    // An empty line is no line.
    auto line = [](const json& l) { return !l.is_null() && !(l.is_string() && l.get<std::string>().empty()); };
    if (line(instruction)) j["instruction"] = instruction;
    if (line(hint)) j["hint"] = hint;
    j["grid"] = grid;
    if (!legend.empty()) j["legend"] = legend;
    if (!objects.empty()) j["objects"] = objects;
    if (!overrides.empty()) j["overrides"] = overrides;
    if (!camera.is_null()) j["camera"] = camera;
    if (!coins.empty()) {
        json c = json::array();
        for (const auto& [col, row] : coins) c.push_back({coordinate(col), coordinate(row)});
        j["coins"] = std::move(c);
    }
    if (!solution.empty()) j["solution"] = solution;
    if (!mustNotWin.empty()) j["mustNotWin"] = mustNotWin;
    if (!mayWin.empty()) j["mayWin"] = mayWin;
    if (idleWins) j["idleWins"] = true;
    return j;
}

std::string EditorDocument::toText() const {
    // The order of a hand-written level: what it is, its grid, what the grid means, then how
    // it is played. Keys that are missing stay out.
    static const char* const kOrder[] = {"version", "name",      "title",  "author", "note",     "instruction",
                                         "hint",    "grid",      "legend", "objects", "overrides", "camera",
                                         "coins",   "solution",  "mustNotWin", "mayWin", "idleWins"};
    // The json object sorts its keys by name, so the file's order comes from kOrder alone. A key
    // that toJson sets but kOrder lacks would silently vanish from the text.
    const json j = toJson();
    std::string out = "{\n";
    bool first = true;
    for (const char* key : kOrder) {
        if (!j.contains(key)) continue;
        const json& v = j[key];
        // The comma goes before each entry but the first, so skipped keys leave no stray one
        // behind.
        out += first ? "" : ",\n";
        first = false;
        out += "  " + json(key).dump() + ": ";
        const std::string k = key;
        // These keys get one line per element, so a change to one row or entry touches one line of
        // the file. The rest, camera and coins included, stay on a single line.
        if (k == "grid" || k == "legend" || k == "objects" || k == "overrides" || k == "solution" || k == "mustNotWin" ||
            k == "mayWin")
            out += block(v);
        else
            out += compact(v);
    }
    return out + "\n}\n";
}

engine::Result<void> EditorDocument::save(const std::string& path) const {
    std::string error;
    if (!engine::writeFileAtomically(path, toText(), error)) return engine::fail(error);
    return {};
}

// Works from toJson without going through text, so a refusal keeps the parser's own wording and
// has no line number.
engine::Result<LevelFile> EditorDocument::compile(const std::string& label) const { return LevelFile::parse(toJson(), label); }

int EditorDocument::cols() const {
    size_t w = 0;
    for (const auto& r : grid) w = std::max(w, r.size());
    return static_cast<int>(w);
}

char EditorDocument::at(int col, int row) const {
    // Positions outside the grid read as empty, so callers may look at neighbours of edge cells
    // without a check. The row test has to come before the indexing below.
    if (row < 0 || row >= rows() || col < 0) return '.';
    const std::string& r = grid[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= r.size()) return '.';
    char c = r[static_cast<size_t>(col)];
    // The stored row keeps its space; only the answer is unified, so callers compare with '.'
    // alone.
    return c == ' ' ? '.' : c;
}

bool EditorDocument::set(int col, int row, char ch) {
    // The limit is the widest row, so a write can lengthen a short row but never widen the grid.
    // With rows "ab" and "abcd", set(3, 0, 'x') turns the first into "ab.x".
    if (!inside(col, row)) return false;
    std::string& r = grid[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= r.size()) r.resize(static_cast<size_t>(col) + 1, '.');
    r[static_cast<size_t>(col)] = ch;
    return true;
}

// Compares rows as stored: a space against '.', or a short row against a padded one, counts as a
// difference although at() reads them alike. EditorModel's dirty() and replace() rest on this.
bool EditorDocument::operator==(const EditorDocument& o) const {
    return name == o.name && note == o.note && title == o.title && author == o.author && instruction == o.instruction &&
           hint == o.hint && mayWin == o.mayWin && grid == o.grid && legend == o.legend && objects == o.objects &&
           overrides == o.overrides && camera == o.camera && coins == o.coins && solution == o.solution &&
           mustNotWin == o.mustNotWin && idleWins == o.idleWins;
}

}  // namespace game
