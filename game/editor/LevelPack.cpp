/*
 * Reads and writes a set of levels in play order, either as one JSON text or as a folder of level
 * files with an index. read picks the form from the path: a folder, a single level file, or else
 * the text form, which it hands to fromText. Checks on the JSON throw a Refusal with a pointer,
 * and the reading function catches it and turns it into a message at a line of the text. toText
 * and save write the single text, while saveFolder writes the levels and then the index that holds
 * their order.
 */
#include "game/editor/LevelPack.hpp"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"
#include "game/editor/LevelMessages.hpp"
#include "game/editor/UserLevels.hpp"

namespace game {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::set<std::string> kPackKeys = {"levelPack", "title", "author", "levels"};
// The folder form has "order" in place of "levels", since the levels lie beside the index as files
// of their own.
const std::set<std::string> kIndexKeys = {"levelPack", "title", "author", "order"};
const std::set<std::string> kEntryKeys = {"file", "level"};

// Thrown by refuse and caught in fromText and read. The pointer is a JSON pointer into the text
// being read, "" for the whole document.
struct Refusal {
    std::string pointer;
    std::string what;
};

[[noreturn]] void refuse(std::string pointer, std::string what) { throw Refusal{std::move(pointer), std::move(what)}; }

engine::Result<std::string> readText(const fs::path& path) {
    auto text = engine::readFile(path.string());
    if (!text) return engine::fail(path.filename().string() + ": cannot open '" + path.string() + "'");
    return std::move(*text);
}

// A level's file name: a name the player's levels accept, ending in ".level".
void checkFileName(const std::string& file, const std::string& pointer) {
    const std::string ext = UserLevels::kExtension;
    // The length goes first: it refuses a bare extension and keeps the subtraction after it from
    // wrapping below zero.
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
        refuse(pointer, "expected a file name ending in \"" + ext + "\", not \"" + file + "\"");
    if (auto valid = UserLevels::validName(file.substr(0, file.size() - ext.size())); !valid) refuse(pointer, valid.error());
}

std::string stringField(const json& doc, const char* key) {
    if (!doc.contains(key)) return {};
    // The type is tested before get, whose own type_error is not among the exceptions the callers
    // catch.
    if (!doc[key].is_string()) refuse(std::string("/") + key, "expected a string");
    return doc[key].get<std::string>();
}

void checkKeys(const json& doc, const std::set<std::string>& keys, const std::string& at) {
    for (const auto& [k, v] : doc.items())
        if (!keys.count(k)) refuse(at + "/" + k, "unknown key '" + k + "'");
}

void checkVersion(const json& doc) {
    // contains has to come first, because operator[] on a const json must not be given a missing
    // key. The number is compared as JSON, so the string "1" is refused.
    if (!doc.contains("levelPack") || doc["levelPack"] != 1)
        refuse("/levelPack", "expected \"levelPack\": 1 (a level pack of this game)");
}

// "file.level: /grid/2: what" -> ("/grid/2", "what").
std::pair<std::string, std::string> splitRefusal(const std::string& error, const std::string& label) {
    std::string rest = error.rfind(label + ": ", 0) == 0 ? error.substr(label.size() + 2) : error;
    const size_t colon = rest.find(": ");
    // A colon at 0 is an empty pointer. Text before the colon that does not start with '/' belongs
    // to the message, which is then returned whole with an empty pointer.
    if (colon != std::string::npos && (colon == 0 || rest[0] == '/')) return {rest.substr(0, colon), rest.substr(colon + 2)};
    return {"", rest};
}

}  // namespace

// Stops at the first thing it refuses and returns no partial pack. The label only names the source
// in messages.
engine::Result<LevelPack> LevelPack::fromText(const std::string& text, const std::string& label) {
    json doc;
    try {
        doc = engine::parseJsonBounded(text);
    } catch (const engine::JsonLimitError& e) {
        // A limit error is told without a line; only a parse_error carries the byte position that
        // plainSyntaxError needs.
        return engine::fail(label + ": " + e.what());
    } catch (const json::parse_error& e) {
        return engine::fail(label + ", " + plainSyntaxError(e, text));
    }
    LevelPack pack;
    try {
        // Goes before the key checks, which count on an object.
        if (!doc.is_object()) refuse("", "expected a level pack: {\"levelPack\": 1, \"title\": ..., \"levels\": [...]}");
        checkKeys(doc, kPackKeys, "");
        checkVersion(doc);
        pack.title = stringField(doc, "title");
        pack.author = stringField(doc, "author");
        if (!doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty())
            refuse("/levels", "expected a list of the pack's levels, in play order");
        const json& levels = doc["levels"];
        if (levels.size() > kMaxLevels)
            refuse("/levels", "at most " + std::to_string(kMaxLevels) + " levels, not " + std::to_string(levels.size()));
        // Names must differ within a pack, as saveFolder writes each level under its name and a
        // second one would replace the first.
        std::set<std::string> files;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string at = "/levels/" + std::to_string(i);
            const json& e = levels[i];
            if (!e.is_object()) refuse(at, "expected {\"file\": \"name.level\", \"level\": {...}}");
            checkKeys(e, kEntryKeys, at);
            if (!e.contains("file") || !e["file"].is_string()) refuse(at + "/file", "expected the level's file name");
            const std::string file = e["file"].get<std::string>();
            checkFileName(file, at + "/file");
            if (!files.insert(file).second) refuse(at + "/file", "a second level named \"" + file + "\"");
            if (!e.contains("level")) refuse(at, "expected the level itself under \"level\"");
            auto level = EditorDocument::fromJson(e["level"], file);
            if (!level) {
                auto [pointer, what] = splitRefusal(level.error(), file);
                // Puts the level's own pointer behind the entry's, so the line is looked up in the
                // pack's text. A refusal at /grid/2 of the third entry becomes
                // /levels/2/level/grid/2, and its message starts with "level 3", as words count
                // from 1 and pointers from 0.
                refuse(at + "/level" + pointer, "level " + std::to_string(i + 1) + " (" + file + "): " + what);
            }
            pack.levels.push_back({file, std::move(*level)});
        }
    } catch (const Refusal& r) {
        return engine::fail(refusalAtLine(label + ": " + r.pointer + ": " + r.what, label, text));
    }
    return pack;
}

engine::Result<LevelPack> LevelPack::read(const std::string& path) {
    const fs::path p(path);
    const std::string label = p.filename().string();
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        LevelPack pack;
        // The folder's name is the title unless the index gives one.
        pack.title = label;
        std::vector<std::string> order;
        const fs::path index = p / kIndexFile;
        if (fs::exists(index, ec)) {
            auto text = readText(index);
            if (!text) return engine::fail(text.error());
            const std::string indexLabel = label + "/" + kIndexFile;
            try {
                json doc;
                try {
                    doc = engine::parseJsonBounded(*text);
                } catch (const json::parse_error& e) {
                    return engine::fail(indexLabel + ", " + plainSyntaxError(e, *text));
                } catch (const engine::JsonLimitError& e) {
                    return engine::fail(indexLabel + ": " + e.what());
                }
                if (!doc.is_object()) refuse("", "expected the pack's index: {\"levelPack\": 1, \"title\": ..., \"order\": [...]}");
                checkKeys(doc, kIndexKeys, "");
                checkVersion(doc);
                // Guarded because stringField returns an empty string for a missing key, which
                // would wipe out the folder's name.
                if (doc.contains("title")) pack.title = stringField(doc, "title");
                pack.author = stringField(doc, "author");
                if (doc.contains("order")) {
                    if (!doc["order"].is_array()) refuse("/order", "expected the level files in play order");
                    for (size_t i = 0; i < doc["order"].size(); ++i) {
                        const std::string at = "/order/" + std::to_string(i);
                        if (!doc["order"][i].is_string()) refuse(at, "expected a file name");
                        const std::string file = doc["order"][i].get<std::string>();
                        checkFileName(file, at);
                        // checkFileName has run by now, so the name is joined to the folder only
                        // after it was accepted.
                        if (!fs::is_regular_file(p / file, ec)) refuse(at, "there is no file \"" + file + "\" in the folder");
                        if (std::find(order.begin(), order.end(), file) != order.end()) refuse(at, "\"" + file + "\" is listed twice");
                        order.push_back(file);
                    }
                }
            } catch (const Refusal& r) {
                // Told with the index's own label and text, so the line is one of the index file.
                return engine::fail(refusalAtLine(indexLabel + ": " + r.pointer + ": " + r.what, indexLabel, *text));
            }
        }
        // Levels the index leaves out come after, by name: nothing in the folder is hidden.
        std::vector<std::string> rest;
        for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Names already in order are passed over, so no level is loaded twice.
            if (it->path().extension() == UserLevels::kExtension && std::find(order.begin(), order.end(), name) == order.end())
                rest.push_back(name);
        }
        // A directory is listed in no promised order, so sorting makes the result repeatable. The
        // order is by character: "10.level" comes before "2.level". With b in the index and a, b
        // and c in the folder, the pack plays b, a, c.
        std::sort(rest.begin(), rest.end());
        order.insert(order.end(), rest.begin(), rest.end());
        if (order.empty()) {
            return engine::fail(label + ": no \".level\" files in the folder");
        }
        // Counted over the listed and the found files together, before any of them is loaded.
        if (order.size() > kMaxLevels) {
            return engine::fail(label + ": at most " + std::to_string(kMaxLevels) + " levels, not " + std::to_string(order.size()));
        }
        for (const std::string& file : order) {
            auto level = EditorDocument::load((p / file).string());
            if (!level) {
                // One level that does not load fails the whole folder; the folder's name is put in
                // front of the loader's message.
                return engine::fail(label + "/" + level.error());
            }
            pack.levels.push_back({file, std::move(*level)});
        }
        return pack;
    }
    if (p.extension() == UserLevels::kExtension) {
        // One level travels as a pack of one, named after it.
        auto level = EditorDocument::load(path);
        if (!level) {
            return engine::fail(level.error());
        }
        LevelPack pack;
        // An untitled level gives the pack its file name without the extension.
        pack.title = !level->title.empty() ? level->title : p.stem().string();
        pack.author = level->author;
        std::string file = label;
        // fromText checks each file name with validName, so keeping a name it does not accept
        // would make the saved pack unreadable.
        if (!UserLevels::validName(p.stem().string())) file = "level.level";
        pack.levels.push_back({file, std::move(*level)});
        return pack;
    }
    // Any other path is read as a pack's text, whatever its extension.
    auto text = readText(p);
    if (!text) return engine::fail(text.error());
    return fromText(*text, label);
}

// Built by hand rather than dumped as one JSON value, to keep the layout each level writes for
// itself.
std::string LevelPack::toText() const {
    // Quotes and escapes a text as JSON. Bytes that are not valid UTF-8 are replaced; the default
    // handler would throw on them.
    auto scalar = [](const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); };
    std::string out = "{\n  \"levelPack\": 1,\n";
    // An empty title or author is left out and comes back empty, as stringField reads a missing
    // key that way.
    if (!title.empty()) out += "  \"title\": " + scalar(title) + ",\n";
    if (!author.empty()) out += "  \"author\": " + scalar(author) + ",\n";
    out += "  \"levels\": [\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        // Each level in its own canonical layout, one grid row a line, so a pack diffs well.
        std::string level = levels[i].level.toText();
        if (!level.empty() && level.back() == '\n') level.pop_back();
        std::string indented;
        // The first line stays behind "level": and each later one gets four more spaces, so a line
        // indented by 2 ends up at 6. JSON strings hold no raw line breaks, so the spaces never
        // land inside a quoted text.
        for (size_t at = 0; at < level.size();) {
            const size_t nl = level.find('\n', at);
            const std::string line = level.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            indented += (at == 0 ? "" : "\n    ") + line;
            at = nl == std::string::npos ? level.size() : nl + 1;
        }
        out += "    {\"file\": " + scalar(levels[i].file) + ", \"level\": " + indented + "}";
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    return out + "  ]\n}\n";
}

engine::Result<void> LevelPack::save(const std::string& path) const {
    if (std::string error; !engine::writeFileAtomically(path, toText(), error)) return engine::fail(error);
    return {};
}

// Writes over files of the same name and removes nothing. Other level files already in the folder
// stay, and read adds them after the ones in the index.
engine::Result<void> LevelPack::saveFolder(const std::string& folder) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return engine::fail(folder + ": cannot make the folder: " + ec.message());
    // The order is stored because the files alone would come back sorted by name.
    json index = {{"levelPack", 1}, {"order", json::array()}};
    if (!title.empty()) index["title"] = title;
    if (!author.empty()) index["author"] = author;
    for (const Entry& e : levels) {
        // The first level that fails ends the save: files written before it stay, and the index is
        // not touched. Writing the index last means it names only levels that were saved.
        if (auto saved = e.level.save((fs::path(folder) / e.file).string()); !saved) return saved;
        index["order"].push_back(e.file);
    }
    std::string error;
    if (!engine::writeFileAtomically((fs::path(folder) / kIndexFile).string(),
                                     index.dump(2, ' ', false, json::error_handler_t::replace) + "\n", error))
        return engine::fail(error);
    return {};
}

}  // namespace game
