/*
 * Edits a level document in place: painting, filling, resizing, moving, flipping, pasting, and
 * retiming its recorded taps. Grid edits check the request first, copy the document as it was,
 * change the characters, and then bring along what refers to cells. Coins, placed objects and the
 * camera go through movePlaced and shiftCamera, and tap lines through followTaps, which compares
 * the copy with the edited grid. The EditResult carries the outcome back: changed, refused with a
 * reason, taps rewritten, taps broken. Piece kinds come from the legend first and the built-in
 * table second, so each rule about brains or zombies covers legend pieces too.
 */
#include "game/editor/LevelEdits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace game {

namespace {

using nlohmann::json;
using CellPos = EditorDocument::CellPos;
// Where an edit takes a cell of the grid before it; none: the cell is gone.
using CellMap = std::function<std::optional<CellPos>(CellPos)>;

// One character the editor knows without a legend entry, with the prefab it stands for. The prefab
// also works backwards: kindOf uses it to recognise a legend entry that reuses a built-in prefab.
struct BuiltIn {
    char ch;
    PieceKind kind;
    const char* prefab;
};
// The order matters twice: editorPieces lists the pieces in it, and kindOf takes the first row
// whose prefab matches.
constexpr BuiltIn kBuiltIns[] = {
    {'#', PieceKind::Solid, "block_solid.json"},       {'C', PieceKind::Cracked, "block_crumble.json"},
    {'T', PieceKind::Tough, "block_tough.json"},       {'X', PieceKind::Crate, "block_explosive.json"},
    {'R', PieceKind::Rubble, "block_rubble.json"},     {'*', PieceKind::Debris, "debris.json"},
    {'Z', PieceKind::ZombieRight, "hero.json"},        {'z', PieceKind::ZombieLeft, "hero.json"},
    {'B', PieceKind::Brain, "brain.json"},         {'F', PieceKind::Fuse, "block_fuse.json"},
    {'@', PieceKind::Boulder, "boulder.json"},
};

// Both characters read as empty, but the painting functions write only '.', so comparisons with a
// wanted piece turn ' ' into '.' first.
bool isEmptyChar(char c) { return c == '.' || c == ' '; }

// Finds the kind from the prefab alone, so a legend character using brain.json counts as a brain
// whatever its letter. A prefab outside the table gives Legend.
PieceKind kindOf(const std::string& prefab, bool flip) {
    for (const auto& b : kBuiltIns)
        if (prefab == b.prefab) {
            // Both zombie rows share hero.json, so the first match says nothing about facing; the
            // flip flag decides it.
            if (b.kind == PieceKind::ZombieRight || b.kind == PieceKind::ZombieLeft)
                return flip ? PieceKind::ZombieLeft : PieceKind::ZombieRight;
            return b.kind;
        }
    return PieceKind::Legend;
}

// Whether objects of a character are named after their cell ("<char>_<col>_<row>"): a legend
// entry may give them a fixed name instead (zombies are "hero", the brain "brain").
bool namedByCell(const EditorDocument& doc, char ch) {
    // A legend entry decides alone, even for a built-in character: 'Z' with an entry that has no
    // name counts as named by cell. The fixed names of 'Z', 'z' and 'B' apply only when the legend
    // does not mention them.
    const std::string key(1, ch);
    if (doc.legend.contains(key)) {
        const json& e = doc.legend[key];
        return !(e.is_object() && e.contains("name") && e["name"].is_string() && !e["name"].get<std::string>().empty());
    }
    return ch != 'Z' && ch != 'z' && ch != 'B';
}

// "C_3_2" -> ('C', 3, 2).
std::optional<std::pair<char, CellPos>> cellName(const std::string& name) {
    // The shortest possible name, such as "C_3_2", has five characters.
    if (name.size() < 5 || name[1] != '_') return std::nullopt;
    int col = -1, row = -1, used = 0;
    // %n stores how many characters were read and is not counted in the result of 2. For "C_3_2"
    // it gives 3, and 2 + 3 equals the size of 5, so nothing trails the row number; "C_3_2x" fails
    // here.
    if (std::sscanf(name.c_str() + 2, "%d_%d%n", &col, &row, &used) != 2 || 2 + used != static_cast<int>(name.size()) ||
        col < 0 || row < 0)
        return std::nullopt;
    // No signs, spaces or leading zeros: only the names the loader itself makes.
    if (std::string(1, name[0]) + "_" + std::to_string(col) + "_" + std::to_string(row) != name) return std::nullopt;
    return std::make_pair(name[0], CellPos{col, row});
}

// The start is kept beside the name so that followLines can replace just the name and leave the
// time and the rest of the path as written.
struct TapTarget {
    size_t nameStart = 0;  // where the object name (its last path part) starts in the line
    std::string name;
};

// The object a "<time> tap <path>" line taps.
std::optional<TapTarget> tapTarget(const std::string& line) {
    // In "1.250 tap level/C_3_2" the time starts at 0, the blank is at 5, "tap " at 6 and the path
    // at 10. The slash is the sixth character of the path, so the name starts at 10 + 5 + 1 = 16
    // and is "C_3_2". Blank lines, lines starting with '#' and other kinds of input give nothing.
    size_t t = line.find_first_not_of(" \t");
    if (t == std::string::npos || line[t] == '#') return std::nullopt;
    size_t sp = line.find_first_of(" \t", t);
    if (sp == std::string::npos) return std::nullopt;
    size_t a = line.find_first_not_of(" \t", sp);
    if (a == std::string::npos || line.compare(a, 4, "tap ") != 0) return std::nullopt;
    size_t o = line.find_first_not_of(" \t", a + 3);
    if (o == std::string::npos) return std::nullopt;
    // Trailing blanks and a carriage return are not part of the name; followLines puts them back
    // after a rewrite.
    size_t end = line.find_last_not_of(" \t\r");
    size_t slash = line.substr(o, end + 1 - o).rfind('/');
    size_t start = slash == std::string::npos ? o : o + slash + 1;
    return TapTarget{start, line.substr(start, end + 1 - start)};
}

// How many cells hold a character whose objects all carry this one name ("hero", "brain", a
// legend entry's "name").
int cellsNamed(const EditorDocument& doc, const std::string& name) {
    int n = 0;
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < doc.cols(); ++c) {
            const char ch = doc.at(c, r);
            // Characters named by cell have no shared name, so they are passed over. What is left
            // is either a legend entry with a name of its own or one of the built-in 'B', 'Z' and
            // 'z'.
            if (isEmptyChar(ch) || namedByCell(doc, ch)) continue;
            const std::string key(1, ch);
            std::string own = ch == 'B' ? "brain" : "hero";
            if (doc.legend.contains(key)) {
                const json& e = doc.legend[key];
                own = e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
            }
            if (own == name) ++n;
        }
    return n;
}

// Words for messages, with their article; tapTargetWords strips the article again, so a new
// wording should start with "a " or "the " or have none. Legend pieces have no word and are shown
// as their quoted character.
std::string pieceWord(const EditorDocument& doc, char ch) {
    switch (pieceFor(doc, ch).kind) {
        case PieceKind::Empty: return "empty";
        case PieceKind::Solid: return "a solid block";
        case PieceKind::Cracked: return "a cracked block";
        case PieceKind::Tough: return "a tough block";
        case PieceKind::Crate: return "a crate";
        case PieceKind::Rubble: return "rubble";
        case PieceKind::Debris: return "a loose piece";
        case PieceKind::ZombieRight:
        case PieceKind::ZombieLeft: return "a zombie";
        case PieceKind::Brain: return "the brain";
        case PieceKind::Fuse: return "a fuse crate";
        case PieceKind::Boulder: return "a boulder";
        case PieceKind::Legend: break;
    }
    return std::string("'") + ch + "'";
}

// Keeps one list of input lines in step with an edit: taps follow their cell, and a tap whose
// cell no longer holds what it tapped is reported (the line itself is kept for the player to
// mend or remove).
void followLines(std::vector<std::string>& lines, const std::string& what, const EditorDocument& before,
                 const EditorDocument& after, const CellMap& map, EditResult& result) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto target = tapTarget(lines[i]);
        if (!target) continue;
        // Built before the line can be rewritten, so a report quotes the text the player had.
        // Lines are counted from 1.
        const std::string label = what + " line " + std::to_string(i + 1) + " \"" + lines[i] + "\"";
        auto tap = cellName(target->name);
        if (!tap || !namedByCell(before, tap->first)) {
            // An object named as a whole is found by name wherever it stands; only its last
            // cell going breaks the tap.
            if (cellsNamed(before, target->name) > 0 && cellsNamed(after, target->name) == 0)
                result.broken.push_back(label + ": nothing called " + target->name + " is left in the grid");
            continue;
        }
        const char ch = tap->first;
        const CellPos cell = tap->second;
        // A line that did not tap a cell of this character before the edit was broken already.
        if (before.at(cell.first, cell.second) != ch) continue;
        // The map gives the cell's new place, or nothing if it was cut off. The character there is
        // then compared, because a cell may keep its place and still be painted over or landed on.
        auto to = map(cell);
        if (!to) {
            result.broken.push_back(label + ": that cell was removed");
            continue;
        }
        char now = after.at(to->first, to->second);
        if (now != ch) {
            result.broken.push_back(label + (isEmptyChar(now) ? ": that cell is now empty"
                                                              : ": that cell now holds " + pieceWord(after, now)));
            continue;
        }
        if (*to == cell) continue;
        // Only the object name changes. After two columns are inserted at the left, "1.250 tap
        // level/C_3_2" becomes "1.250 tap level/C_5_2".
        std::string moved = lines[i].substr(0, target->nameStart) + std::string(1, ch) + "_" +
                            std::to_string(to->first) + "_" + std::to_string(to->second);
        size_t end = lines[i].find_last_not_of(" \t\r");
        moved += lines[i].substr(end + 1);
        // Recorded before the line is overwritten, since the pair holds the old text and the new.
        result.rekeyed.emplace_back(lines[i], moved);
        lines[i] = std::move(moved);
    }
}

// Runs after the grid has changed, with before as the untouched copy. doc serves both as the lines
// being rewritten and as the "after" state; that works because followLines reads only the grid and
// legend from it.
void followTaps(EditorDocument& doc, const EditorDocument& before, const CellMap& map, EditResult& result) {
    followLines(doc.solution, "solution", before, doc, map, result);
    for (size_t p = 0; p < doc.mustNotWin.size(); ++p) {
        json& probe = doc.mustNotWin[p];
        if (!probe.is_object() || !probe.contains("input") || !probe["input"].is_array()) continue;
        std::vector<std::string> lines;
        // An entry that is not a string becomes an empty line, which taps nothing. This keeps the
        // indices of lines equal to those of the input array, and such entries are not written
        // back below.
        for (const auto& l : probe["input"])
            lines.push_back(l.is_string() ? l.get<std::string>() : std::string());
        followLines(lines, "mustNotWin " + std::to_string(p + 1), before, doc, map, result);
        for (size_t i = 0; i < lines.size(); ++i)
            if (probe["input"][i].is_string()) probe["input"][i] = lines[i];
    }
}

// What is placed by cell (coins, objects and overrides "at" a cell) goes where `to` says;
// a coin on a cell that went away goes with it.
using PlaceMap = std::function<std::optional<std::pair<double, double>>(double col, double row)>;

// Keeps whole coordinates as JSON integers, so 4.0 is stored as 4 while 4.5 stays a fraction. The
// limit keeps the cast well inside the range of long long.
json wholeOrNot(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9) return static_cast<long long>(v);
    return v;
}

// Returns whether any placed thing moved or any coin was dropped. remapCells needs this because
// moving a rectangle of empty cells can leave the grid the same and still carry a coin along.
bool movePlaced(EditorDocument& doc, const PlaceMap& to) {
    bool changed = false;
    std::vector<std::pair<double, double>> coins;
    for (auto [c, r] : doc.coins) {
        auto p = to(c, r);
        if (p) coins.push_back(*p);
        // A dropped coin counts as a change, and so does one whose position differs.
        changed = changed || !p || *p != std::make_pair(c, r);
    }
    doc.coins = std::move(coins);
    // An object "at" a cell that went away stays where it was: it may be anything (a trigger,
    // a sign), and dropping it silently would lose work.
    auto moveAt = [&](json& obj) {
        // Only an "at" of exactly two numbers is understood; anything else is left as it stands.
        if (!obj.is_object() || !obj.contains("at") || !obj["at"].is_array() || obj["at"].size() != 2) return;
        json& at = obj["at"];
        if (!at[0].is_number() || !at[1].is_number()) return;
        auto p = to(at[0].get<double>(), at[1].get<double>());
        if (!p || *p == std::make_pair(at[0].get<double>(), at[1].get<double>())) return;
        at = {wholeOrNot(p->first), wholeOrNot(p->second)};
        changed = true;
    };
    for (auto& o : doc.objects) moveAt(o);
    for (auto& [k, v] : doc.overrides.items()) moveAt(v);
    return changed;
}

// The test runs on the old position, before the shift is added. keep is captured by value because
// the returned map outlives this call.
PlaceMap shiftAll(int dCol, int dRow, std::function<bool(double, double)> keep) {
    return [=](double c, double r) -> std::optional<std::pair<double, double>> {
        if (!keep(c, r)) return std::nullopt;
        return std::make_pair(c + dCol, r + dRow);
    };
}

// The camera's centre is a world position and the grid is centred on the origin: growing the
// grid at one edge moves the old cells by half a pitch per line, so the framing follows them.
void shiftCamera(EditorDocument& doc, double dx, double dy) {
    if (!doc.camera.is_object() || !doc.camera.contains("center")) return;
    json& c = doc.camera["center"];
    if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) return;
    // Rounding to thousandths keeps long binary fractions out of the level after repeated edits.
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    c = {round3(c[0].get<double>() + dx), round3(c[1].get<double>() + dy)};
}

// Each caller returns this before it has touched the document, so a refusal leaves the level as it
// was. New checks should keep to that order.
EditResult refusedBy(std::string why) {
    EditResult r;
    r.refused = std::move(why);
    return r;
}

// Returns the reason a piece cannot be used, or nothing if it can. Empty is accepted at once;
// other characters must be in editorPieces, meaning built in or a legend key.
std::optional<std::string> checkPiece(const EditorDocument& doc, char piece) {
    if (isEmptyChar(piece)) return std::nullopt;
    for (const auto& p : editorPieces(doc))
        if (p.ch == piece) return std::nullopt;
    return std::string("There is no piece '") + piece + "' in this level.";
}

// Goes by kind and not by character, so brains and zombies defined in the legend are found too.
// Cells come row by row from the top.
std::vector<CellPos> cellsOf(const EditorDocument& doc, PieceKind kind) {
    std::vector<CellPos> out;
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < doc.cols(); ++c)
            if (!isEmptyChar(doc.at(c, r)) && pieceFor(doc, doc.at(c, r)).kind == kind) out.emplace_back(c, r);
    return out;
}

// Lets a rectangle be given by any two opposite corners: columns 5 to 2 become 2 to 5.
CellRect ordered(CellRect r) {
    return {std::min(r.col0, r.col1), std::min(r.row0, r.row1), std::max(r.col0, r.col1), std::max(r.row0, r.row1)};
}

// Applies a change of cells only (no shift) and keeps the taps in step.
EditResult paintCells(EditorDocument& doc, const std::vector<CellPos>& cells, char piece) {
    if (auto bad = checkPiece(doc, piece)) return refusedBy(*bad);
    const EditorDocument before = doc;
    EditResult r;
    const char ch = isEmptyChar(piece) ? '.' : piece;
    for (auto [c, row] : cells) {
        // Cells outside the grid and cells already holding the piece are passed over, so
        // repainting the same thing reports no change.
        if (!doc.inside(c, row) || doc.at(c, row) == ch) continue;
        doc.set(c, row, ch);
        r.changed = true;
    }
    // No cell moves, so the map is the identity: taps can be reported broken here but are not
    // rewritten.
    if (r.changed) followTaps(doc, before, [](CellPos p) { return std::optional<CellPos>(p); }, r);
    return r;
}

}  // namespace

// The legend wins over the built-in table, so a level can give 'C' another prefab. An entry that
// is not an object is ignored and the table applies. A character known to neither keeps its own
// letter but has the kind Empty.
EditorPiece pieceFor(const EditorDocument& doc, char ch) {
    if (isEmptyChar(ch)) return {'.', PieceKind::Empty, {}};
    const std::string key(1, ch);
    if (doc.legend.contains(key) && doc.legend[key].is_object()) {
        const json& e = doc.legend[key];
        std::string prefab = e.contains("prefab") && e["prefab"].is_string() ? e["prefab"].get<std::string>() : "";
        bool flip = e.contains("flip") && e["flip"].is_boolean() && e["flip"].get<bool>();
        return {ch, kindOf(prefab, flip), prefab};
    }
    for (const auto& b : kBuiltIns)
        if (b.ch == ch) return {ch, b.kind, b.prefab};
    return {ch, PieceKind::Empty, {}};
}

// Gives empty first, then the built-ins in table order, then the legend's own characters. A
// built-in that the legend redefines appears once, in its usual place, with the legend's prefab.
// Keys longer than one character cannot stand in a cell and are skipped.
std::vector<EditorPiece> editorPieces(const EditorDocument& doc) {
    std::vector<EditorPiece> out = {{'.', PieceKind::Empty, {}}};
    for (const auto& b : kBuiltIns) out.push_back(pieceFor(doc, b.ch));
    for (const auto& entry : doc.legend.items()) {
        const std::string& k = entry.key();
        if (k.size() != 1) continue;
        const char ch = k[0];
        bool builtIn = std::any_of(std::begin(kBuiltIns), std::end(kBuiltIns), [&](const BuiltIn& b) { return b.ch == ch; });
        if (!builtIn) out.push_back(pieceFor(doc, ch));
    }
    return out;
}

// Collects every problem found instead of stopping at the first. The counts cover legend pieces as
// well, and compile adds its own error last.
std::vector<std::string> levelProblems(const EditorDocument& doc) {
    std::vector<std::string> out;
    const size_t brains = cellsOf(doc, PieceKind::Brain).size();
    const size_t zombies = cellsOf(doc, PieceKind::ZombieRight).size() + cellsOf(doc, PieceKind::ZombieLeft).size();
    if (brains != 1)
        out.push_back("A level needs exactly one brain; this one has " + (brains ? std::to_string(brains) : "none") + ".");
    if (zombies == 0) out.push_back("A level needs at least one zombie; this one has none.");
    if (auto level = doc.compile("level"); !level) out.push_back(level.error());
    return out;
}

// A cell outside the grid gives an empty result and not a refusal, so a brush dragged past the
// edge does nothing.
EditResult paintCell(EditorDocument& doc, int col, int row, char piece) {
    if (!doc.inside(col, row)) return {};
    if (!isEmptyChar(piece) && pieceFor(doc, piece).kind == PieceKind::Brain) {
        // One brain: placing it elsewhere moves it.
        std::vector<CellPos> others = cellsOf(doc, PieceKind::Brain);
        // The target is left out of the cells to clear. Painting the brain where it already stands
        // therefore changes nothing unless there are others, which are removed.
        std::erase(others, CellPos{col, row});
        // Checked before the old brain is cleared; a refusal after that would leave the level
        // without one.
        if (auto bad = checkPiece(doc, piece)) return refusedBy(*bad);
        EditResult r = paintCells(doc, others, '.');
        EditResult placed = paintCells(doc, {{col, row}}, piece);
        r.changed = r.changed || placed.changed;
        r.broken.insert(r.broken.end(), placed.broken.begin(), placed.broken.end());
        return r;
    }
    return paintCells(doc, {{col, row}}, piece);
}

// The rectangle is cut to the grid, so one reaching past an edge paints the part inside.
EditResult paintRect(EditorDocument& doc, CellRect rect, char piece) {
    rect = ordered(rect);
    std::vector<CellPos> cells;
    for (int r = std::max(rect.row0, 0); r <= std::min(rect.row1, doc.rows() - 1); ++r)
        for (int c = std::max(rect.col0, 0); c <= std::min(rect.col1, doc.cols() - 1); ++c) cells.emplace_back(c, r);
    // A single cell goes through the brush, so a brain may be placed this way; over several cells
    // it is refused.
    if (cells.size() == 1) return paintCell(doc, cells[0].first, cells[0].second, piece);
    if (!isEmptyChar(piece) && pieceFor(doc, piece).kind == PieceKind::Brain)
        return refusedBy("A level has one brain: place it with the brush.");
    return paintCells(doc, cells, piece);
}

// Collects the cells joined by their sides that hold the same character as the start, then paints
// them in one go. Diagonal neighbours do not join. The grid is left alone during the search, so
// the comparison with from stays valid.
EditResult floodFill(EditorDocument& doc, int col, int row, char piece) {
    if (!doc.inside(col, row)) return {};
    const char from = doc.at(col, row);
    // Filling with what is already there would change nothing, so the search is skipped.
    if (from == (isEmptyChar(piece) ? '.' : piece)) return {};
    std::vector<CellPos> region, todo = {{col, row}};
    std::vector<char> seen(static_cast<size_t>(doc.rows() * doc.cols()), 0);
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        if (!doc.inside(c, r) || doc.at(c, r) != from) continue;
        char& s = seen[static_cast<size_t>(r * doc.cols() + c)];
        // A cell can be put on the list by several neighbours before it is visited; the mark lets
        // it into the region once.
        if (s) continue;
        s = 1;
        region.emplace_back(c, r);
        todo.insert(todo.end(), {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}});
    }
    if (region.size() == 1) return paintCell(doc, col, row, piece);
    if (!isEmptyChar(piece) && pieceFor(doc, piece).kind == PieceKind::Brain)
        return refusedBy("A level has one brain: place it with the brush.");
    return paintCells(doc, region, piece);
}

// Erasing is painting with empty, so taps on the erased piece are reported in the same way.
EditResult eraseCell(EditorDocument& doc, int col, int row) { return paintCell(doc, col, row, '.'); }

char pickPiece(const EditorDocument& doc, int col, int row) { return doc.at(col, row); }

// Adds empty lines at one edge. Lines at the top or left renumber the old cells, so coins, placed
// objects and taps shift by count; at the bottom or right the numbers stay, and only the camera
// needs to follow.
EditResult insertLines(EditorDocument& doc, Edge edge, int count) {
    if (count < 1) return {};
    const bool rows = edge == Edge::Top || edge == Edge::Bottom;
    const int have = rows ? doc.rows() : doc.cols();
    if (have + count > kMaxGridCells)
        return refusedBy(std::string("A level has at most ") + std::to_string(kMaxGridCells) + (rows ? " rows." : " columns."));
    // Copied before the grid changes, because followTaps looks up what each tap hit in the old
    // grid.
    const EditorDocument before = doc;
    const int width = doc.cols();
    int dCol = 0, dRow = 0;
    switch (edge) {
        case Edge::Top:
            doc.grid.insert(doc.grid.begin(), static_cast<size_t>(count), std::string(static_cast<size_t>(width), '.'));
            dRow = count;
            break;
        case Edge::Bottom: doc.grid.insert(doc.grid.end(), static_cast<size_t>(count), std::string(static_cast<size_t>(width), '.')); break;
        case Edge::Left:
            for (auto& r : doc.grid) r.insert(0, static_cast<size_t>(count), '.');
            dCol = count;
            break;
        case Edge::Right:
            // Short rows are padded so the new column is really at the right of every row.
            for (auto& r : doc.grid) r.resize(static_cast<size_t>(width + count), '.');
            break;
    }
    EditResult r;
    r.changed = true;
    movePlaced(doc, shiftAll(dCol, dRow, [](double, double) { return true; }));
    // Each added line moves the old cells by half a pitch, so two columns at the left move them
    // one whole pitch to the right.
    const double half = 0.5 * LevelFile::kPitch * count;
    shiftCamera(doc, edge == Edge::Left ? half : edge == Edge::Right ? -half : 0.0,
                edge == Edge::Top ? -half : edge == Edge::Bottom ? half : 0.0);
    followTaps(doc, before, [&](CellPos p) { return std::optional<CellPos>(CellPos{p.first + dCol, p.second + dRow}); }, r);
    return r;
}

// The reverse of insertLines, with two descriptions of what survives: keep for placed things,
// which may stand between cells, and map for whole cells named by taps. They must agree on the
// same edge.
EditResult removeLines(EditorDocument& doc, Edge edge, int count) {
    if (count < 1) return {};
    const bool rows = edge == Edge::Top || edge == Edge::Bottom;
    const int have = rows ? doc.rows() : doc.cols();
    // Removing every line is refused too, so at least one is left.
    if (count >= have) return refusedBy(rows ? "A level keeps at least one row." : "A level keeps at least one column.");
    const EditorDocument before = doc;
    const int height = doc.rows(), width = doc.cols();
    int dCol = 0, dRow = 0;
    std::function<bool(double, double)> keep;
    CellMap map;
    switch (edge) {
        case Edge::Top:
            doc.grid.erase(doc.grid.begin(), doc.grid.begin() + count);
            dRow = -count;
            // A cell reaches half a unit to each side of its number. With one row removed, a coin
            // at row 0.4 belongs to row 0 and goes, while one at 0.5 stays.
            keep = [=](double, double r) { return r >= count - 0.5; };
            map = [=](CellPos p) { return p.second < count ? std::nullopt : std::optional<CellPos>(CellPos{p.first, p.second - count}); };
            break;
        case Edge::Bottom:
            doc.grid.resize(static_cast<size_t>(height - count));
            // With 12 rows and 2 removed the limit is 9.5, so rows 0 to 9 keep what stands on
            // them.
            keep = [=](double, double r) { return r < height - count - 0.5; };
            map = [=](CellPos p) { return p.second >= height - count ? std::nullopt : std::optional<CellPos>(p); };
            break;
        case Edge::Left:
            for (auto& r : doc.grid) r.erase(0, std::min(r.size(), static_cast<size_t>(count)));
            dCol = -count;
            keep = [=](double c, double) { return c >= count - 0.5; };
            map = [=](CellPos p) { return p.first < count ? std::nullopt : std::optional<CellPos>(CellPos{p.first - count, p.second}); };
            break;
        case Edge::Right:
            // A row already shorter than the new width is left alone; resizing it would lengthen
            // it.
            for (auto& r : doc.grid)
                if (r.size() > static_cast<size_t>(width - count)) r.resize(static_cast<size_t>(width - count));
            keep = [=](double c, double) { return c < width - count - 0.5; };
            map = [=](CellPos p) { return p.first >= width - count ? std::nullopt : std::optional<CellPos>(p); };
            break;
    }
    // A row of nothing keeps its place: the grid's size is what the player chose.
    for (auto& r : doc.grid)
        if (r.empty()) r = ".";
    EditResult r;
    r.changed = true;
    movePlaced(doc, shiftAll(dCol, dRow, keep));
    const double half = 0.5 * LevelFile::kPitch * count;
    shiftCamera(doc, edge == Edge::Left ? -half : edge == Edge::Right ? half : 0.0,
                edge == Edge::Top ? half : edge == Edge::Bottom ? -half : 0.0);
    followTaps(doc, before, map, r);
    return r;
}

namespace {

// Moves every cell of rect to where `to` says (a shift, a mirror), with its character changed
// by `turn`: the cells left behind become empty, the cells landed on are overwritten, and
// coins, objects and taps on the moved cells go with them. The rectangle is already clipped.
EditResult remapCells(EditorDocument& doc, CellRect rect, const std::function<CellPos(CellPos)>& to,
                      const std::function<char(char)>& turn) {
    // The moved characters are read from this copy. Source and target may overlap, and reading
    // from doc would pick up cells already cleared or written: moving "CT." right by one must give
    // ".CT".
    const EditorDocument before = doc;
    auto inRect = [&](int c, int r) { return c >= rect.col0 && c <= rect.col1 && r >= rect.row0 && r <= rect.row1; };
    // The whole rectangle is cleared before anything is written, or the clearing would wipe cells
    // that had just landed inside it.
    for (int r = rect.row0; r <= rect.row1; ++r)
        for (int c = rect.col0; c <= rect.col1; ++c) doc.set(c, r, '.');
    for (int r = rect.row0; r <= rect.row1; ++r)
        for (int c = rect.col0; c <= rect.col1; ++c) {
            const CellPos p = to({c, r});
            doc.set(p.first, p.second, turn(before.at(c, r)));
        }
    EditResult res;
    res.changed = !(doc.grid == before.grid);
    const bool placedMoved = movePlaced(doc, [&](double c, double r) -> std::optional<std::pair<double, double>> {
        // A placed thing belongs to the cell nearest to it and keeps its offset from that cell.
        // Moved two columns, a coin at 3.25 belongs to column 3 and ends at 5.25.
        const int col = static_cast<int>(std::lround(c)), row = static_cast<int>(std::lround(r));
        if (!inRect(col, row)) return std::make_pair(c, r);
        const CellPos p = to({col, row});
        return std::make_pair(c + (p.first - col), r + (p.second - row));
    });
    res.changed = res.changed || placedMoved;
    // Cells outside the rectangle map to themselves, so a tap on a cell that was landed on is
    // reported if the character there is now another.
    if (res.changed)
        followTaps(doc, before, [&](CellPos p) { return std::optional<CellPos>(inRect(p.first, p.second) ? to(p) : p); },
                   res);
    return res;
}

// Orders the corners and cuts the rectangle to the grid. One lying wholly outside comes out
// reversed, which emptyRect detects: columns 25 to 30 on a grid 20 wide become 25 to 19.
CellRect clipped(const EditorDocument& doc, CellRect rect) {
    rect = ordered(rect);
    rect.col0 = std::max(rect.col0, 0);
    rect.row0 = std::max(rect.row0, 0);
    rect.col1 = std::min(rect.col1, doc.cols() - 1);
    rect.row1 = std::min(rect.row1, doc.rows() - 1);
    return rect;
}

bool emptyRect(const CellRect& r) { return r.col0 > r.col1 || r.row0 > r.row1; }

}  // namespace

// Only the part of the rectangle inside the grid is moved, and that part must fit at its new
// place. Checking two opposite corners is enough, since the shift keeps the shape.
EditResult moveCells(EditorDocument& doc, CellRect rect, int dCol, int dRow) {
    rect = clipped(doc, rect);
    if (emptyRect(rect) || (dCol == 0 && dRow == 0)) return {};
    if (!doc.inside(rect.col0 + dCol, rect.row0 + dRow) || !doc.inside(rect.col1 + dCol, rect.row1 + dRow))
        return refusedBy("The cells would leave the grid: add rows or columns first.");
    return remapCells(doc, rect, [&](CellPos p) { return CellPos{p.first + dCol, p.second + dRow}; },
                      [](char c) { return c; });
}

// Mirrors the rectangle within itself, so no cell can leave the grid: with columns 2 to 5, column
// 2 goes to 2 + 5 - 2 = 5 and column 5 to 2.
EditResult flipCells(EditorDocument& doc, CellRect rect, bool leftRight) {
    rect = clipped(doc, rect);
    if (emptyRect(rect)) return {};
    // Mirrored left to right, a zombie walks the other way; a legend piece keeps its own facing.
    auto turn = [&](char c) {
        if (!leftRight) return c;
        const PieceKind k = pieceFor(doc, c).kind;
        if (k != PieceKind::ZombieRight && k != PieceKind::ZombieLeft) return c;
        const PieceKind want = k == PieceKind::ZombieRight ? PieceKind::ZombieLeft : PieceKind::ZombieRight;
        // Looks for a 'Z' or 'z' that faces the other way in this level, as the legend may have
        // redefined either. If neither does, the character stays as it is.
        for (const EditorPiece& p : editorPieces(doc))
            if (p.kind == want && (p.ch == 'Z' || p.ch == 'z')) return p.ch;
        return c;
    };
    return remapCells(doc, rect, [&](CellPos p) {
        return leftRight ? CellPos{rect.col0 + rect.col1 - p.first, p.second}
                         : CellPos{p.first, rect.row0 + rect.row1 - p.second};
    }, turn);
}

// Splits a tap line into its time and object name: "1.250 tap level/C_3_2" gives 1.25 and "C_3_2".
// Lines that tap nothing give no value.
std::optional<std::pair<double, std::string>> solutionTap(const std::string& line) {
    auto target = tapTarget(line);
    if (!target) return std::nullopt;
    char* end = nullptr;
    const double t = std::strtod(line.c_str() + line.find_first_not_of(" \t"), &end);
    if (end == line.c_str()) return std::nullopt;
    return std::make_pair(t, target->name);
}

// Describes a tap for the player: "C_3_2" reads "cracked block at 3, 2" when the legend leaves 'C'
// alone. The word comes from the character in the name, not from what the cell holds now. Names of
// another form are returned unchanged.
std::string tapTargetWords(const EditorDocument& doc, const std::string& object) {
    if (object == "hero") return "zombie";
    if (object == "brain") return "brain";
    auto cell = cellName(object);
    if (!cell) return object;
    std::string word = pieceWord(doc, cell->first);
    for (const char* article : {"a ", "the "})
        if (word.rfind(article, 0) == 0) word.erase(0, std::char_traits<char>::length(article));
    return word + " at " + std::to_string(cell->second.first) + ", " + std::to_string(cell->second.second);
}

// Moves one line in time and sorts the list again, so the line may end up at another index; an
// index held from before the call can then mean a different line.
EditResult shiftSolutionLine(EditorDocument& doc, size_t index, double seconds) {
    if (index >= doc.solution.size()) return {};
    std::string& line = doc.solution[index];
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const size_t end = line.find_first_of(" \t", start);
    char* stop = nullptr;
    const double t = std::strtod(line.c_str() + start, &stop);
    // The number must fill the whole first word, so "1.5s" is refused and not cut down to 1.5.
    if (stop != line.c_str() + (end == std::string::npos ? line.size() : end)) return refusedBy("That line has no time to move.");
    // Whole milliseconds, as recorded taps are written.
    const double moved = std::max(0.0, std::round((t + seconds) * 1000.0) / 1000.0);
    // A time cannot go below zero: 0.2 moved by -0.5 becomes 0, and moving it earlier again
    // changes nothing.
    if (moved == t) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", moved);
    // Written before the sort, because line refers to a slot in the list and not to this text once
    // the order changes. Indentation and everything after the time are kept.
    line = line.substr(0, start) + buf + (end == std::string::npos ? std::string() : line.substr(end));
    auto timeOf = [](const std::string& l) { return std::strtod(l.c_str(), nullptr); };
    // A stable sort keeps lines with equal times in their existing order.
    std::stable_sort(doc.solution.begin(), doc.solution.end(),
                     [&](const std::string& a, const std::string& b) { return timeOf(a) < timeOf(b); });
    EditResult r;
    r.changed = true;
    return r;
}

// The other lines keep their order and text; an index past the end does nothing.
EditResult removeSolutionLine(EditorDocument& doc, size_t index) {
    if (index >= doc.solution.size()) return {};
    doc.solution.erase(doc.solution.begin() + static_cast<std::ptrdiff_t>(index));
    EditResult r;
    r.changed = true;
    return r;
}

// Takes characters only, without coins, objects or taps. The part outside the grid is left out, so
// the block can be smaller than the rectangle asked for.
CellBlock copyCells(const EditorDocument& doc, CellRect rect) {
    rect = clipped(doc, rect);
    CellBlock out;
    if (emptyRect(rect)) return out;
    for (int r = rect.row0; r <= rect.row1; ++r) {
        std::string line;
        for (int c = rect.col0; c <= rect.col1; ++c) line += doc.at(c, r);
        out.push_back(std::move(line));
    }
    return out;
}

EditResult pasteCells(EditorDocument& doc, int col, int row, const CellBlock& block) {
    if (block.empty() || block[0].empty()) return {};
    // The first row sets the width. Later rows are cut to it, and a shorter one leaves the cells
    // beyond its end untouched.
    const int w = static_cast<int>(block[0].size()), h = static_cast<int>(block.size());
    if (!doc.inside(col, row) || !doc.inside(col + w - 1, row + h - 1))
        return refusedBy("The cells would leave the grid: add rows or columns first.");
    bool brain = false;
    for (const std::string& line : block)
        for (char c : line) {
            // Every character is checked before the first one is written, since a block copied
            // from another level may use pieces this one lacks.
            if (auto bad = checkPiece(doc, c)) return refusedBy(*bad);
            brain = brain || (!isEmptyChar(c) && pieceFor(doc, c).kind == PieceKind::Brain);
        }
    // Copied before the old brain is removed, so the comparison below covers that removal too.
    const EditorDocument before = doc;
    EditResult r;
    if (brain)  // one brain: the pasted one takes the place of the one there was
        for (auto [c, rr] : cellsOf(doc, PieceKind::Brain)) doc.set(c, rr, '.');
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w && dx < static_cast<int>(block[static_cast<size_t>(dy)].size()); ++dx)
            doc.set(col + dx, row + dy, block[static_cast<size_t>(dy)][static_cast<size_t>(dx)]);
    // Compares whole grids, so pasting a block over its own identical cells counts as no change
    // even though the brain was cleared and written again.
    r.changed = !(doc.grid == before.grid);
    if (r.changed) followTaps(doc, before, [](CellPos p) { return std::optional<CellPos>(p); }, r);
    return r;
}

}  // namespace game
