/*
 * Reads a level drawn as text rows in JSON, checks it and turns it into a scene document. load
 * reads the file and hands the JSON to parse, where parseInto fills a LevelFile section by
 * section; toScene later builds the scene from that object alone. Inside the checks a problem
 * travels as a thrown Refusal carrying the JSON path, and parse turns it into a failed Result. The
 * sections are read in a fixed order, since the grid needs the legend and the generated probes
 * need both.
 */
#include "engine/core/files.hpp"
#include "game/levelfile/LevelFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/field_codec.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/scene/json_pointer.hpp"

namespace game {

namespace {

using nlohmann::json;

// A key outside this set is refused, so a misspelt one is reported instead of being ignored. A new
// level key has to be added here as well as read in parseInto.
const std::set<std::string> kLevelKeys = {"version",  "name",     "note",      "grid",       "legend",
                                          "objects",  "camera",   "solution",  "idleWins",   "overrides",
                                          "mustNotWin", "coins",  "title",     "author",     "instruction",
                                          "hint",     "mayWin"};
// Keys of a "mayWin" entry; both must be present.
const std::set<std::string> kAllowedKeys = {"probe", "why"};
// Keys of a "mustNotWin" entry written as an object; the short form is a plain string naming a
// generated probe.
const std::set<std::string> kProbeKeys = {"why", "input"};

// Generated probes tap like a quick player: from 1 s after the load, three taps a second.
constexpr double kProbeStart = 1.0;
constexpr double kProbePace = 1.0 / 3.0;
const std::set<std::string> kCellKeys = {"prefab", "name", "tag", "anchor", "flip", "overrides", "components"};
const std::set<std::string> kCameraKeys = {"size", "center"};

// One limit for rows, for columns and for how far an "at" cell may lie from zero.
constexpr size_t kMaxGridSize = LevelFile::kMaxGridSize;
// Room around the grid: the interface bar at the top needs more than the sides.
constexpr float kTopRoom = 1.3f;
constexpr float kBottomRoom = 0.7f;
// Added on the left and on the right, so the view is widened by twice this.
constexpr float kSideRoom = 0.75f;
// The width is fitted for a 4:3 view; wider screens then show more at the sides and never cut the
// grid.
constexpr float kNarrowestAspect = 4.0f / 3.0f;
// Keeps a tiny grid from filling the screen: the fitted size never drops below this.
constexpr float kMinCameraSize = 4.0f;
// The backdrop (19.2 x 10.8 units at scale 1) must cover a 21:9 view of any camera size.
constexpr float kBackdropPerCameraUnit = 0.25f;

// What a prefab cannot say about itself: in a component list "type" names the component, so
// the crate's TouchBlock type is set on each placement.
json prefabDefaults(const std::string& prefab) {
    // These numbers are the TouchBlock types: 1 explodes at once, 2 burns a fuse first.
    if (prefab == "block_explosive.json") return {{"TouchBlock", {{"type", 1}}}};
    if (prefab == "block_fuse.json") return {{"TouchBlock", {{"type", 2}}}};
    // An empty object and not null, as toScene merges the other overrides into the result.
    return json::object();
}

// The exception used within the checks. parse and namedProbe catch it, so callers of those two get
// a failed Result or an empty optional instead.
struct Refusal {
    std::string text;
};

// A key or name from the file as a message quotes it: cut short, control characters spelled out.
std::string shown(const std::string& s) { return engine::text::printable(s, 40); }

// Being noreturn, it lets number end in its catch block without a return value, and lets checks go
// on below a refusal as if the value were good.
[[noreturn]] void refuse(const std::string& ptr, const std::string& what) { throw Refusal{ptr + ": " + what}; }

// Makes an entry of the built-in legend. bottom stands the object on the cell's lower edge instead
// of its centre; an empty name leaves the naming to objectName, which uses the grid position.
LevelFile::Cell builtin(const char* prefab, bool bottom = false, bool flip = false, const char* name = "") {
    LevelFile::Cell c;
    c.prefab = prefab;
    c.bottom = bottom;
    c.flip = flip;
    c.name = name;
    return c;
}

// Reads one legend entry, for example {"prefab": "hero.json", "anchor": "bottom"}. The prefab is
// required; an optional key that is absent leaves the Cell's default in place. Overrides and
// components are checked for their outer shape and kept as raw JSON for toScene to copy into each
// placed object.
LevelFile::Cell parseCell(const json& j, const std::string& ptr) {
    if (!j.is_object()) refuse(ptr, "expected an object such as {\"prefab\": \"block_crumble.json\"}");
    for (const auto& [k, v] : j.items())
        if (!kCellKeys.count(k)) refuse(engine::pointerJoin(ptr, shown(k)), "unknown key '" + shown(k) + "'");
    LevelFile::Cell c;
    // Leaves out untouched when the key is absent, so it serves the optional keys too; the
    // required "prefab" is tested before it is called.
    auto str = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) refuse(engine::pointerJoin(ptr, key), "expected a string");
        out = j[key].get<std::string>();
    };
    if (!j.contains("prefab")) refuse(ptr, "a legend entry needs a \"prefab\"");
    str("prefab", c.prefab);
    str("name", c.name);
    str("tag", c.tag);
    if (j.contains("anchor")) {
        std::string a;
        str("anchor", a);
        if (a != "center" && a != "bottom") refuse(engine::pointerJoin(ptr, "anchor"), "expected \"center\" or \"bottom\"");
        c.bottom = a == "bottom";
    }
    if (j.contains("flip")) {
        if (!j["flip"].is_boolean()) refuse(engine::pointerJoin(ptr, "flip"), "expected true or false");
        c.flip = j["flip"].get<bool>();
    }
    if (j.contains("overrides")) {
        if (!j["overrides"].is_object()) refuse(engine::pointerJoin(ptr, "overrides"), "expected an object");
        c.overrides = j["overrides"];
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) refuse(engine::pointerJoin(ptr, "components"), "expected an array");
        c.components = j["components"];
    }
    return c;
}

// Turns a FieldError into a Refusal with the JSON path. parse catches Refusal but not FieldError,
// so a direct readFloat call in parseInto would let the error escape.
float number(const json& j, const std::string& ptr) {
    try {
        return engine::readFloat(j);
    } catch (const engine::FieldError& e) {
        refuse(ptr, e.what());
    }
}

// Input lines in the README's script form; a bad line is refused with its JSON path.
// A line shown in play: plain text, or {"key": "<language key>"}.
LevelFile::Line parseLine(const json& j, const std::string& ptr) {
    // The plain form fills text and leaves key empty; the object form below does the reverse.
    // hintObject and toScene rely on this to choose between fixed text and a TextLocalizer.
    if (j.is_string()) return {j.get<std::string>(), {}};
    const char* expected = "expected a line of text, or {\"key\": \"<language key>\"} for a line in every language";
    if (!j.is_object()) refuse(ptr, expected);
    for (const auto& [k, v] : j.items())
        if (k != "key") refuse(engine::pointerJoin(ptr, shown(k)), "unknown key '" + shown(k) + "' (a translated line has only \"key\")");
    if (!j.contains("key") || !j["key"].is_string() || j["key"].get<std::string>().empty())
        refuse(engine::pointerJoin(ptr, "key"), "expected the name of a language key");
    return {{}, j["key"].get<std::string>()};
}

// Joins quoted names for a message: a, b and c become "a", "b" or "c", and a single name stands
// alone.
std::string nameList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
    return out;
}

// Parses an array of script lines into actions and appends the raw lines to out. The lines are
// joined with newlines into one script, so that the parser's line number leads back to the array
// element that caused an error.
std::vector<engine::ScriptedAction> inputLines(const json& lines, const std::string& ptr, std::vector<std::string>& out) {
    if (!lines.is_array()) refuse(ptr, "expected an array of input lines");
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].is_string()) refuse(ptr + "/" + std::to_string(i), "expected a string");
        out.push_back(lines[i].get<std::string>());
        text += out.back() + "\n";
    }
    engine::Result<std::vector<engine::ScriptedAction>> parsed = engine::parseInputScript(text);
    if (!parsed) {
        // "line N: ..." counts from 1; the JSON path counts from 0.
        int line = 0;
        std::string what = parsed.error();
        if (std::sscanf(what.c_str(), "line %d:", &line) == 1) what = what.substr(what.find(':') + 2);
        refuse(ptr + "/" + std::to_string(std::max(0, line - 1)), what);
    }
    return std::move(parsed).value();
}

// The named probes: taps on blocks in grid order (top row first, left to right).
std::vector<std::string> generatedProbe(const LevelFile& lf, const std::string& kind, const std::string& ptr) {
    // tapEverything and tapFirst include the explosive crates, tapCracked leaves them out. A name
    // added to mustNotWinNames needs a branch here too, or it is refused as unknown while the
    // message lists it as expected.
    bool crates = kind == "tapEverything" || kind == "tapFirst";
    if (!crates && kind != "tapCracked")
        refuse(ptr, "unknown probe \"" + shown(kind) + "\" (expected " + nameList(LevelFile::mustNotWinNames()) + ")");
    std::vector<std::string> names = lf.tappableNames(crates);
    // The size test matters for an empty list: resize(1) would add an empty name and produce a tap
    // on nothing. An empty result is passed on for the callers to handle.
    if (kind == "tapFirst" && names.size() > 1) names.resize(1);
    std::vector<std::string> lines;
    char buf[32];
    for (size_t i = 0; i < names.size(); ++i) {
        // The first taps fall at 1.000, 1.333 and 1.667 seconds, giving lines such as "1.333 tap
        // C_3_2".
        std::snprintf(buf, sizeof buf, "%.3f", kProbeStart + kProbePace * static_cast<double>(i));
        lines.push_back(std::string(buf) + " tap " + names[i]);
    }
    return lines;
}

// Objects of "objects" with their children (an explicit stack: the tree is at most
// kMaxJsonDepth deep, but nothing here needs to recurse), and how many of them are zombies.
void countObjects(const json& objects, int& total, int& walkers) {
    // Holds pointers into the document, which stay valid because nothing changes it during the
    // walk. The visiting order does not matter, since only totals come out.
    std::vector<const json*> todo;
    for (const json& o : objects) todo.push_back(&o);
    while (!todo.empty()) {
        const json& o = *todo.back();
        todo.pop_back();
        // Counted before the type test, so an entry that is not an object still uses up part of
        // the limit.
        ++total;
        if (!o.is_object()) continue;
        if (auto p = o.find("prefab"); p != o.end() && p->is_string() && p->get<std::string>() == "hero.json") ++walkers;
        if (auto c = o.find("children"); c != o.end() && c->is_array())
            for (const json& child : *c) todo.push_back(&child);
    }
}

// Enforces the limits on objects and zombies. Zombies are summed over the grid and "objects" with
// their children, so they cannot be split between the two to get past the limit; grid cells do not
// count as objects. The legend, the grid and the objects must already be stored in lf.
void checkCounts(const LevelFile& lf) {
    int walkers = 0;
    for (const std::string& row : lf.grid)
        for (char ch : row)
            if (const LevelFile::Cell* cell = lf.cellFor(ch); cell && cell->prefab == "hero.json") ++walkers;
    int objects = 0;
    countObjects(lf.objects, objects, walkers);
    if (objects > LevelFile::kMaxObjects)
        refuse("/objects", "at most " + std::to_string(LevelFile::kMaxObjects) + " objects (children counted), not " +
                               std::to_string(objects));
    if (walkers > LevelFile::kMaxWalkers)
        refuse("/grid", "at most " + std::to_string(LevelFile::kMaxWalkers) + " zombies, not " + std::to_string(walkers));
}

// Fills lf from the document, or throws a Refusal at the first problem and leaves lf half filled;
// parse then drops it. Later sections lean on earlier ones: the grid is checked against the
// legend, the generated probes read the grid, and "idleWins" looks at the note.
void parseInto(LevelFile& lf, const json& doc) {
    if (!doc.is_object()) refuse("", "expected a level object");
    for (const auto& [k, v] : doc.items())
        if (!kLevelKeys.count(k)) refuse("/" + shown(k), "unknown key '" + shown(k) + "'");
    // Tested right after the key names, so a file of another version is turned away before its
    // contents are read.
    if (!doc.contains("version") || doc["version"] != 1) refuse("/version", "expected version 1");
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) refuse("/name", "expected a string");
        lf.name = doc["name"].get<std::string>();
    }
    // The three optional texts share one check; an absent one leaves its member as it was.
    for (auto [key, out] : {std::pair<const char*, std::string*>{"note", &lf.note}, {"title", &lf.title}, {"author", &lf.author}}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_string()) refuse(std::string("/") + key, "expected a string");
        *out = doc[key].get<std::string>();
    }
    if (doc.contains("instruction")) lf.instruction = parseLine(doc["instruction"], "/instruction");
    if (doc.contains("hint")) lf.hint = parseLine(doc["hint"], "/hint");
    // Lists probes that are allowed to win, each with a written reason. The names come from
    // probeNames, a different list from the one "mustNotWin" accepts.
    if (doc.contains("mayWin")) {
        const json& allowed = doc["mayWin"];
        if (!allowed.is_array()) refuse("/mayWin", "expected an array of {\"probe\": ..., \"why\": ...}");
        for (size_t i = 0; i < allowed.size(); ++i) {
            const json& a = allowed[i];
            const std::string ptr = "/mayWin/" + std::to_string(i);
            if (!a.is_object()) refuse(ptr, "expected {\"probe\": <name>, \"why\": <reason>}");
            for (const auto& [k, v] : a.items())
                if (!kAllowedKeys.count(k)) refuse(engine::pointerJoin(ptr, shown(k)), "unknown key '" + shown(k) + "'");
            if (!a.contains("probe") || !a["probe"].is_string()) refuse(ptr + "/probe", "expected " + nameList(LevelFile::probeNames()));
            const std::string probe = a["probe"].get<std::string>();
            const auto& names = LevelFile::probeNames();
            if (std::find(names.begin(), names.end(), probe) == names.end())
                refuse(ptr + "/probe", "unknown probe \"" + probe + "\" (expected " + nameList(names) + ")");
            if (!a.contains("why") || !a["why"].is_string() || a["why"].get<std::string>().empty())
                refuse(ptr + "/why", "expected a string saying why that input may win");
            lf.mayWin.push_back({probe, a["why"].get<std::string>()});
        }
    }

    // The built-in characters, set before the file's own legend is read so that the file can
    // replace them. Z and z are the same zombie, the second one mirrored.
    lf.legend = {{'#', builtin("block_solid.json")},   {'C', builtin("block_crumble.json")},
                 {'T', builtin("block_tough.json")},   {'X', builtin("block_explosive.json")},
                 {'R', builtin("block_rubble.json")},   {'F', builtin("block_fuse.json")},
                 {'@', builtin("boulder.json")},
                 {'Z', builtin("hero.json", true, false, "hero")}, {'z', builtin("hero.json", true, true, "hero")},
                 {'B', builtin("brain.json", true, false, "brain")}, {'*', builtin("debris.json")}};
    if (doc.contains("legend")) {
        const json& legend = doc["legend"];
        if (!legend.is_object()) refuse("/legend", "expected an object of one-character keys");
        for (const auto& [k, v] : legend.items()) {
            std::string ptr = engine::pointerJoin("/legend", k);
            // The grid is read byte by byte, so a key must be a single byte; an accented letter
            // takes two in UTF-8 and fails the size test. '.' and space are kept for empty cells,
            // which is why cellFor finds nothing for them.
            if (k.size() != 1 || k[0] == '.' || k[0] == ' ' || static_cast<unsigned char>(k[0]) > 126)
                refuse(ptr, "a legend key is one printable character other than '.' and space");
            LevelFile::Cell cell = parseCell(v, ptr);
            const char key = k[0];  // named: a structured binding cannot be captured by every compiler
            auto it = std::find_if(lf.legend.begin(), lf.legend.end(), [&](const auto& e) { return e.first == key; });
            // A redefined character is replaced whole, not merged: nothing of the built-in Z
            // carries over, its name "hero" included. Replacing in place also keeps the keys
            // unique, so cellFor's first match is the sole one.
            if (it != lf.legend.end()) it->second = cell;
            else lf.legend.emplace_back(key, cell);
        }
    }

    if (!doc.contains("grid") || !doc["grid"].is_array() || doc["grid"].empty())
        refuse("/grid", "expected a non-empty array of strings, top row first");
    if (doc["grid"].size() > kMaxGridSize)
        refuse("/grid", "at most " + std::to_string(kMaxGridSize) + " rows, not " + std::to_string(doc["grid"].size()));
    // Rows may differ in length. They are aligned on the left, and a short row just leaves the
    // cells to its right empty.
    for (size_t r = 0; r < doc["grid"].size(); ++r) {
        const json& row = doc["grid"][r];
        std::string ptr = "/grid/" + std::to_string(r);
        if (!row.is_string()) refuse(ptr, "expected a string");
        std::string s = row.get<std::string>();
        if (s.size() > kMaxGridSize)
            refuse(ptr, "at most " + std::to_string(kMaxGridSize) + " columns, not " + std::to_string(s.size()));
        // After this loop a character without a legend entry can only be an empty cell, so toScene
        // and tappableNames skip such cells without a message.
        for (size_t c = 0; c < s.size(); ++c)
            if (s[c] != '.' && s[c] != ' ' && !lf.cellFor(s[c]))
                refuse(ptr, "row " + std::to_string(r) + ", column " + std::to_string(c) + ": unknown character '" +
                                shown(std::string(1, s[c])) + "' (not in the legend)");
        // The longest row sets the width: rows of 2 and 4 characters give 4. It is taken before
        // the row is moved into the grid, as s must not be read after that.
        lf.width = std::max(lf.width, static_cast<int>(s.size()));
        lf.grid.push_back(std::move(s));
    }

    if (doc.contains("objects")) {
        if (!doc["objects"].is_array()) refuse("/objects", "expected an array of scene objects");
        lf.objects = doc["objects"];
    }
    // Placed after the objects because it adds up the grid and the objects together.
    checkCounts(lf);
    // Checks an entry that gives its place as a grid cell; one without "at" passes untouched. It
    // is called for the top-level objects and the overrides, the same entries that placed converts
    // later.
    auto checkAt = [](const json& obj, const std::string& ptr) {
        if (!obj.is_object() || !obj.contains("at")) return;
        const json& at = obj["at"];
        // Negative and fractional cells are allowed, so an object may stand outside the drawn grid
        // or between two cells, as long as neither number goes beyond the limit.
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number() ||
            std::fabs(at[0].get<double>()) > kMaxGridSize || std::fabs(at[1].get<double>()) > kMaxGridSize)
            refuse(ptr + "/at", "expected a cell [column, row] within the grid's bounds");
        // placed keeps the z and writes its own x and y over the other two. It reads the z as a
        // number without testing it, so it depends on this check.
        if (obj.contains("transform") && obj["transform"].is_object() && obj["transform"].contains("position") &&
            !(obj["transform"]["position"].is_array() && obj["transform"]["position"].size() == 3 &&
              obj["transform"]["position"][2].is_number() &&
              std::fabs(obj["transform"]["position"][2].get<double>()) <= engine::kMaxFieldMagnitude))
            refuse(ptr + "/transform/position", "with \"at\", only a z may be given: [0, 0, z]");
    };
    for (size_t i = 0; i < lf.objects.size(); ++i) checkAt(lf.objects[i], "/objects/" + std::to_string(i));
    if (doc.contains("coins")) {
        const json& coins = doc["coins"];
        if (!coins.is_array()) refuse("/coins", "expected an array of cells [column, row]");
        if (coins.size() > static_cast<size_t>(LevelFile::kMaxCoins))
            refuse("/coins", "at most " + std::to_string(LevelFile::kMaxCoins) + " coins, not " + std::to_string(coins.size()));
        for (size_t i = 0; i < coins.size(); ++i) {
            const json& at = coins[i];
            if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
                refuse("/coins/" + std::to_string(i), "expected a cell [column, row]");
            // Kept as floats, so a coin can hang between cells: [2.5, 3] lies halfway between
            // columns 2 and 3.
            lf.coins.emplace_back(at[0].get<float>(), at[1].get<float>());
        }
    }
    if (doc.contains("overrides")) {
        if (!doc["overrides"].is_object()) refuse("/overrides", "expected an object");
        // The key is a path into the scene; pointerJoin makes it one step of the JSON path in the
        // message.
        for (const auto& [k, v] : doc["overrides"].items()) checkAt(v, engine::pointerJoin("/overrides", k));
        lf.overrides = doc["overrides"];
    }
    // Size and centre are independent. One that is absent stays unset, and toScene then works it
    // out from the grid.
    if (doc.contains("camera")) {
        const json& cam = doc["camera"];
        if (!cam.is_object()) refuse("/camera", "expected an object");
        for (const auto& [k, v] : cam.items())
            if (!kCameraKeys.count(k)) refuse("/camera/" + shown(k), "unknown key '" + shown(k) + "'");
        if (cam.contains("size")) {
            float s = number(cam["size"], "/camera/size");
            // Written as a negated comparison so that a NaN is refused too.
            if (!(s > 0.0f)) refuse("/camera/size", "the camera size must be above 0");
            lf.cameraSize = s;
        }
        if (cam.contains("center")) {
            const json& c = cam["center"];
            if (!c.is_array() || c.size() != 2) refuse("/camera/center", "expected [x, y]");
            lf.cameraCenter = std::make_pair(number(c[0], "/camera/center/0"), number(c[1], "/camera/center/1"));
        }
    }
    if (doc.contains("solution")) {
        lf.solution = inputLines(doc["solution"], "/solution", lf.solutionLines);
        // Marks each action with the file it came from, for example "a.json solution"; parse sets
        // the label before calling this function for that reason.
        for (engine::ScriptedAction& a : lf.solution) a.source = lf.label + " solution";
    }
    // Read after the legend and the grid, because the short form makes its taps from the blocks
    // found there.
    if (doc.contains("mustNotWin")) {
        const json& probes = doc["mustNotWin"];
        if (!probes.is_array()) refuse("/mustNotWin", "expected an array of inputs that must not win");
        for (size_t i = 0; i < probes.size(); ++i) {
            const json& p = probes[i];
            std::string ptr = "/mustNotWin/" + std::to_string(i);
            LevelFile::Probe probe;
            if (p.is_string()) {
                // In the short form the probe's name also serves as its reason.
                probe.why = p.get<std::string>();
                probe.lines = generatedProbe(lf, probe.why, ptr);
                // A probe without taps would only repeat an idle run, so a level with no matching
                // block has to leave it out.
                if (probe.lines.empty()) refuse(ptr, "the level has nothing for \"" + shown(probe.why) + "\" to tap");
                json asJson = probe.lines;
                std::vector<std::string> unused;
                // Generated lines go through the same parser as written ones. probe.lines already
                // holds the text, so the copy that inputLines appends is dropped.
                probe.actions = inputLines(asJson, ptr, unused);
            } else if (p.is_object()) {
                for (const auto& [k, v] : p.items())
                    if (!kProbeKeys.count(k)) refuse(engine::pointerJoin(ptr, shown(k)), "unknown key '" + shown(k) + "'");
                if (!p.contains("why") || !p["why"].is_string()) refuse(ptr + "/why", "expected a string saying what the input tries");
                if (!p.contains("input")) refuse(ptr + "/input", "expected an array of input lines");
                probe.why = p["why"].get<std::string>();
                // Here inputLines fills probe.lines itself, from the file's own text.
                probe.actions = inputLines(p["input"], ptr + "/input", probe.lines);
            } else {
                refuse(ptr, "expected \"tapEverything\", \"tapFirst\", \"tapCracked\" or {\"why\": ..., \"input\": [...]}");
            }
            lf.mustNotWin.push_back(std::move(probe));
        }
    }
    if (doc.contains("idleWins")) {
        if (!doc["idleWins"].is_boolean()) refuse("/idleWins", "expected true or false");
        lf.idleWins = doc["idleWins"].get<bool>();
        // Works because the note was read further up; moved above it, this would refuse every
        // level that wins by itself.
        if (lf.idleWins && lf.note.empty()) refuse("/idleWins", "a level that wins by itself says why in \"note\"");
    }
}

}  // namespace

// The names "mayWin" accepts. generatedProbe does not know them, so namedProbe returns nothing for
// "tapAll".
const std::vector<std::string>& LevelFile::probeNames() {
    static const std::vector<std::string> names = {"tapAll",         "sweepRight2", "sweepRight3",
                                                   "sweepLeft2",     "sweepLeft3",  "waitThenTapAll",
                                                   "tapZombies",     "singleTap",   "crateByHand"};
    return names;
}

// The names that generatedProbe can build, which "mustNotWin" accepts as plain strings; the same
// list is quoted in its error message.
const std::vector<std::string>& LevelFile::mustNotWinNames() {
    static const std::vector<std::string> names = {"tapEverything", "tapFirst", "tapCracked"};
    return names;
}

// Takes the lower edge of the bottom row, half a pitch below its centre, and goes kFallMargin
// further down. With 10 rows the last centre is at -4.5 pitches and the edge at -5. The smaller of
// this and the default wins, so a tall grid can lower the line but a small one cannot raise it.
float LevelFile::fallLine() const {
    const float bottom = cellY(static_cast<int>(grid.size()) - 1) - 0.5f * kPitch;
    return std::min(kDefaultFallLine, bottom - kFallMargin);
}

// Returns null for a character outside the legend, which includes the empty cells. The pointer
// leads into the legend and must not be kept across a change to it.
const LevelFile::Cell* LevelFile::cellFor(char c) const {
    for (const auto& [ch, cell] : legend)
        if (ch == c) return &cell;
    return nullptr;
}

// Builds one of the mustNotWinNames probes for a level that is already parsed, whether or not the
// file asks for it. The result is empty for an unknown name and for a level with nothing to tap;
// the path is left empty because the refusal's text is thrown away.
std::optional<LevelFile::Probe> LevelFile::namedProbe(const std::string& kind) const {
    try {
        Probe probe;
        probe.why = kind;
        probe.lines = generatedProbe(*this, kind, "");
        if (probe.lines.empty()) return std::nullopt;
        std::vector<std::string> unused;
        probe.actions = inputLines(json(probe.lines), "", unused);
        return probe;
    } catch (const Refusal&) {
        return std::nullopt;
    }
}

// A C in column 3 of row 2 becomes "C_3_2", counted from 0 with the column first. toScene names
// the objects and tappableNames aims the taps through this one function, so the two always agree.
// A legend entry with a name gives that same name to each of its cells.
std::string LevelFile::objectName(char ch, const Cell& cell, size_t col, size_t row) {
    return cell.name.empty() ? std::string(1, ch) + "_" + std::to_string(col) + "_" + std::to_string(row) : cell.name;
}

// Lists blocks to tap, top row first and left to right; the generated probes take their order from
// this.
std::vector<std::string> LevelFile::tappableNames(bool cratesToo) const {
    std::vector<std::string> out;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c) {
            const Cell* cell = cellFor(grid[r][c]);
            if (!cell) continue;
            // The prefab decides, not the character, so a block_crumble.json under a letter of the
            // file's own is found as well.
            bool crumbles = cell->prefab == "block_crumble.json" || cell->prefab == "block_tough.json";
            bool crate = cell->prefab == "block_explosive.json";
            if (!crumbles && !(cratesToo && crate)) continue;
            out.push_back(objectName(grid[r][c], *cell, c, r));
        }
    return out;
}

// The label starts each error message and is stored in the result. A failure returns the message
// alone, never a partly filled level.
engine::Result<LevelFile> LevelFile::parse(const json& doc, const std::string& label) {
    LevelFile lf;
    lf.label = label;
    try {
        parseInto(lf, doc);
    } catch (const Refusal& r) {
        return engine::fail(label + ": " + r.text);
    }
    return lf;
}

// Messages carry the bare file name, so "levels/a.json" reports as "a.json"; the full path appears
// when the file cannot be opened.
engine::Result<LevelFile> LevelFile::load(const std::string& path) {
    std::string label = std::filesystem::path(path).filename().string();
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) return engine::fail(label + ": cannot open '" + path + "'");
    json doc;
    try {
        // Exceeded limits and broken syntax arrive as separate exception types, and both become a
        // failed Result here.
        doc = engine::parseJsonBounded(*text);
    } catch (const engine::JsonLimitError& e) {
        return engine::fail(label + ": " + e.what());
    } catch (const json::parse_error& e) {
        return engine::fail(label + ": " + e.what());
    }
    return parse(doc, label);
}

// Centres the columns on x = 0: with a width of 5, column 0 lies at -2 pitches, column 2 at 0 and
// column 4 at 2. With an even width no column lies on 0 itself.
float LevelFile::cellX(int col) const {
    return kPitch * (static_cast<float>(col) - 0.5f * static_cast<float>(width - 1));
}
// Rows count downwards while y grows upwards, hence the subtraction: of 3 rows, row 0 lies at 1
// pitch, row 1 at 0 and row 2 at -1.
float LevelFile::cellY(int row) const {
    return kPitch * (0.5f * static_cast<float>(static_cast<int>(grid.size()) - 1) - static_cast<float>(row));
}

// The size is half the height of the view. A grid 8 units high and 16 wide needs 0.5 * (8 + 2) = 5
// by height and 0.5 * 17.5 / (4/3) = 6.56 by width, so the width decides. A grid of 3 by 3 units
// needs less than 4 both ways and gets the minimum.
float LevelFile::fittedCameraSize() const {
    const float h = kPitch * static_cast<float>(grid.size());
    const float w = kPitch * static_cast<float>(width);
    // With the view centred (kTopRoom - kBottomRoom) / 2 above the grid's centre, both rooms fit.
    float byHeight = 0.5f * (h + kTopRoom + kBottomRoom);
    float byWidth = 0.5f * (w + 2.0f * kSideRoom) / kNarrowestAspect;
    return std::max({byHeight, byWidth, kMinCameraSize});
}

json LevelFile::hintObject() const {
    // The look of the tutorial levels' hint lines: a canvas of its own under the interface,
    // the line at the top centre, below the instruction when there is one.
    json text = {{"type", "Text"},        {"fontSize", 34},         {"bold", true},
                 {"alignment", "MiddleCenter"}, {"color", "#fff3b0"}, {"raycastTarget", false}};
    json components = json::array();
    // Either the text is written here or, for a translated line, the TextLocalizer added below
    // carries the key; parseLine never fills both.
    if (!hint.text.empty()) text["text"] = hint.text;
    components.push_back(std::move(text));
    if (!hint.key.empty()) components.push_back({{"type", "TextLocalizer"}, {"key", hint.key}});
    // Anchor and pivot are at the top centre, so a negative y is a distance down from the top
    // edge: 20 without an instruction, 112 to clear one.
    const float y = instruction.empty() ? -20.0f : -112.0f;
    // In portrait the line wraps under the top bar (and under the instruction when there is one).
    components.push_back({{"type", "PortraitLayout"},
                          {"rect", {{"anchoredPosition", {0, instruction.empty() ? -92.0f : -230.0f}}, {"sizeDelta", {680, 130}}}}});
    json line = {{"name", "hint"},
                 {"rect", {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}},
                           {"anchoredPosition", {0, y}}, {"sizeDelta", {860, 60}}}},
                 {"components", std::move(components)}};
    return {{"name", "Hints"},
            {"rect", json::object()},
            {"components", json::array({{{"type", "Canvas"}, {"screenMatchMode", "expand"},
                                         {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5},
                                         {"sortingOrder", -1}}})},
            {"children", json::array({std::move(line)})}};
}

// Turns "at" into a transform position and returns other values unchanged. Cell [3, 1] gives the
// same point as cellX(3) and cellY(1), but the sum is done here in floats because those two take
// whole cells. Children are not visited.
json LevelFile::placed(const json& obj) const {
    if (!obj.is_object() || !obj.contains("at")) return obj;
    json out = obj;
    const json& at = out["at"];
    float x = cellX(0), y = cellY(0);
    if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number()) {
        x = kPitch * at[0].get<float>() + cellX(0);
        y = cellY(0) - kPitch * at[1].get<float>();
    }
    // Must come after x and y are computed: at refers to the element that is erased here.
    out.erase("at");
    // The index operator creates a null entry when there is no transform; the next line makes that
    // an object. A rotation or scale already given is kept.
    json& t = out["transform"];
    if (!t.is_object()) t = json::object();
    float z = t.contains("position") && t["position"].is_array() && t["position"].size() == 3 ? t["position"][2].get<float>() : 0.0f;
    t["position"] = {x, y, z};
    return out;
}

// Builds the scene: the grid under "Level", then the coins, the hint and the file's own objects,
// followed by overrides for the camera, the player and the interface. It checks nothing again and
// relies on parse having accepted the values.
json LevelFile::toScene() const {
    json level = {{"name", "Level"}, {"children", json::array()}};
    // Only a grid that reaches below the usual line moves it, so other levels build as before.
    const float fall = fallLine();
    const bool lowFall = fall < kDefaultFallLine;
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            char ch = grid[r][c];
            const Cell* cell = cellFor(ch);
            if (!cell) continue;
            float x = cellX(static_cast<int>(c));
            // Zombies and the brain are anchored at the bottom: half a pitch lower, their origin
            // lies on the cell's lower edge, which is the top of a block below.
            float y = cellY(static_cast<int>(r)) - (cell->bottom ? 0.5f * kPitch : 0.0f);
            json transform = {{"position", {x, y}}};
            if (cell->flip) transform["scale"] = {-1, 1, 1};
            std::string name = objectName(ch, *cell, c, r);
            json entry = {{"prefab", cell->prefab}, {"name", name}, {"transform", transform}};
            if (!cell->tag.empty()) entry["tag"] = cell->tag;
            // Overrides are layered from weak to strong: the prefab's defaults, the lowered fall
            // line, then the legend entry's own, so the file has the last word.
            json ov = prefabDefaults(cell->prefab);
            if (lowFall && cell->prefab == "hero.json") ov["CharactorAction"] = {{"fallLine", fall}};
            if (lowFall && cell->prefab == "brain.json") ov["brain"] = {{"fallLine", fall}};
            if (lowFall && cell->prefab == "boulder.json") ov["Boulder"] = {{"fallLine", fall}};
            // Merges field by field: an X entry that sets only TouchBlock's radius to 2 keeps type
            // 1 from the defaults. By the merge patch rules a null in the file removes a field.
            ov.merge_patch(cell->overrides);
            if (!ov.empty()) entry["overrides"] = std::move(ov);
            if (!cell->components.empty()) entry["components"] = cell->components;
            level["children"].push_back(std::move(entry));
        }
    }

    // Copies level, so the grid loop has to be finished by now; children added to it later would
    // not reach the scene.
    json objs = json::array({level});
    if (!coins.empty()) {
        // Their own root, apart from "Level": explosions broadcast to the grid objects only.
        json holder = {{"name", "Coins"}, {"children", json::array()}};
        for (const auto& [col, row] : coins) {
            // Shortens a coordinate for the coin's name: 2.5 prints as "2.500000" and becomes
            // "2.5", 3 becomes "3." and then "3". The dot stops the trimming, so 10 keeps its
            // zero.
            auto num = [](float v) {
                std::string t = std::to_string(v);
                t.erase(t.find_last_not_of('0') + 1);
                if (t.back() == '.') t.pop_back();
                return t;
            };
            // Goes through placed like the file's own objects: a coin at [2.5, 3] is named
            // "coin_2.5_3" and moved to that cell.
            holder["children"].push_back(placed({{"prefab", "coin.json"},
                                                 {"name", "coin_" + num(col) + "_" + num(row)},
                                                 {"at", {col, row}}}));
        }
        objs.push_back(std::move(holder));
    }
    if (!hint.empty()) objs.push_back(hintObject());
    for (const auto& o : objects) objs.push_back(placed(o));

    float size = cameraSize.value_or(fittedCameraSize());
    // Without a given centre the view sits 0.3 above the grid's middle, half the difference
    // between the top and bottom room.
    std::pair<float, float> centre = cameraCenter.value_or(std::make_pair(0.0f, 0.5f * (kTopRoom - kBottomRoom)));
    // The backdrop follows the size in use, given or fitted: size 5 makes myscale 1.25 and the
    // backdrop 24 x 13.5 units, while a 21:9 view is 23.3 x 10.
    json ov = {
        {"Main Camera/Camera", {{"orthographicSize", size}}},
        {"Main Camera/backdrop/bgui", {{"myscale", size * kBackdropPerCameraUnit}}},
        // Held upright, a phone shows the level just as wide as its grid and side room.
        {"Main Camera/CameraFix", {{"levelWidth", kPitch * static_cast<float>(width) + 2.0f * kSideRoom}}},
        // The camera follows "Player"; standing back from the plane keeps 3D tap rays outside every collider.
        {"Player", {{"transform", {{"position", {centre.first, centre.second, -10}}}}}},
    };
    // The interface's instruction line shows the file's own (tagged, so the tutorial line
    // that goes by level number leaves it alone).
    if (!instruction.empty()) {
        json line = {{"tag", kLevelLineTag}};
        // A translated line adds a TextLocalizer with the key; a plain one sets the Text
        // component's own text instead.
        if (!instruction.key.empty())
            line["components"] = json::array({{{"type", "TextLocalizer"}, {"key", instruction.key}}});
        ov["UICanvas/instruction/"] = std::move(line);
        if (!instruction.text.empty()) ov["UICanvas/instruction/Text"] = {{"text", instruction.text}};
    }
    // Comes last so that the file wins. An entry replaces the one built above under the same path
    // as a whole: a file that overrides "Main Camera/Camera" must repeat orthographicSize if it
    // wants to keep it.
    for (const auto& [k, v] : overrides.items()) ov[k] = placed(v);

    // The camera, the player and the interface come from the included template; the overrides
    // reach them by path, so renaming one there means changing the keys used here.
    return {{"version", 1},
            {"name", name},
            {"include", json::array({"level_template.json"})},
            {"objects", std::move(objs)},
            {"overrides", std::move(ov)}};
}

}  // namespace game
