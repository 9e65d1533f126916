// SceneManager::loadBuildList: reads assets/scenes/build.json, the list of scenes with their
// canonical names in build order. An entry {"files": "../levels/level*.level"} stands for
// every file of that folder whose name is the text before the star, a whole number and the
// text after it, in the order of their numbers, each named after its file without the
// extension: scenes of a numbered series join the list by their files alone.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/text_case.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// The entries of one numbered series, or the reason there are none.
std::optional<std::string> numberedFiles(const std::string& pattern, const std::filesystem::path& base,
                                         std::vector<BuildEntry>& out) {
    namespace fs = std::filesystem;
    // "../levels/level*.level" splits into folder "../levels" and name "level*.level", and the
    // star then splits the name into before "level" and after ".level". A pattern without a slash
    // has an empty folder, which means the folder of the build file itself.
    const size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash);
    const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    const size_t star = name.find('*');
    if (star == std::string::npos || name.find('*', star + 1) != std::string::npos ||
        folder.find('*') != std::string::npos)
        return "expected one '*' in the file name, where the number goes";
    // The folder is tested through a made-up file "x" in it, as no real name is known yet. The
    // "scenes/" in front is there because entries are relative to that folder.
    if (!Runtime::isAssetName("scenes/" + (folder.empty() ? std::string(".") : folder) + "/x"))
        return "'" + pattern + "' is outside the assets folder";
    const std::string before = name.substr(0, star), after = name.substr(star + 1);
    std::error_code ec;
    fs::directory_iterator it(base / folder, ec);
    if (ec) return "cannot read the folder '" + (base / folder).lexically_normal().string() + "': " + ec.message();
    std::vector<std::pair<long long, std::string>> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The size test comes first: it demands at least one character for the number and keeps
        // before and after from overlapping. "level.level" has 11 characters, 5 + 6, and is
        // skipped. A file that does not fit the pattern is passed over, not reported.
        if (file.size() <= before.size() + after.size() || file.compare(0, before.size(), before) != 0 ||
            file.compare(file.size() - after.size(), after.size(), after) != 0)
            continue;
        const std::string digits = file.substr(before.size(), file.size() - before.size() - after.size());
        // With at most nine digits std::stoll cannot overflow; a name with ten digits is passed
        // over like one with letters.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        found.emplace_back(std::stoll(digits), file);
    }
    // A directory is listed in no specified order; sorting by number puts level2 before level10.
    // It also makes equal numbers neighbours, so comparing with the previous one finds them:
    // "level01.level" and "level1.level" are both 1 and refuse the entry.
    std::sort(found.begin(), found.end());
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i].first == found[i - 1].first)
            return "'" + found[i - 1].second + "' and '" + found[i].second + "' have the same number";
    // "level3.level" in "../levels" becomes the name "level3" with the file
    // "../levels/level3.level". A folder without matches adds nothing and still counts as success.
    for (const auto& [number, file] : found)
        out.push_back({fs::path(file).stem().string(), folder.empty() ? file : folder + "/" + file});
    return std::nullopt;
}

}  // namespace

// Entries collect in a local list that replaces the build list at the very end, so a file refused
// halfway leaves the earlier list as it was. The first problem found ends the reading.
Result<void> SceneManager::loadBuildList(const std::string& file) {
    const std::string label = std::filesystem::path(file).filename().string();
    auto refuse = [&](const std::string& ptr, const std::string& msg) { return fail(label + ": " + ptr + ": " + msg); };
    const std::optional<std::string> text = readFile(file);
    if (!text) return fail(label + ": cannot open the file (" + file + ")");
    nlohmann::json doc;
    try {
        doc = parseJsonBounded(*text);
    } catch (const JsonLimitError& e) {
        return fail(label + ": " + e.what());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // nlohmann puts a "[json.exception...]" tag before its text; cutting at "parse error"
        // leaves the readable part.
        size_t at = what.find("parse error");
        return fail(label + ": " + (at == std::string::npos ? what : what.substr(at)));
    }
    if (!doc.is_object()) return refuse("/", "expected {\"version\": 1, \"scenes\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "version" && it.key() != "scenes") return refuse("/" + it.key(), "unknown key");
    // contains() goes before doc[...] because operator[] on a non-const object inserts a null for
    // a missing key. A version written 1.0 is not an integer and is refused.
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<long long>() != 1)
        return refuse("/version", "expected version 1");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) return refuse("/scenes", "expected an array of scenes");

    std::vector<BuildEntry> list;
    const auto& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string ptr = "/scenes/" + std::to_string(i);
        const auto& e = scenes[i];
        if (!e.is_object()) return refuse(ptr, "expected {\"name\": ..., \"file\": ...} or {\"files\": ...}");
        // One array element yields a single entry or a whole series; both pass through the same
        // duplicate check below.
        std::vector<BuildEntry> entries;
        if (e.contains("files")) {
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "files") return refuse(ptr + "/" + it.key(), "unknown key beside \"files\"");
            if (!e["files"].is_string() || e["files"].get<std::string>().empty())
                return refuse(ptr + "/files", "expected a non-empty string");
            const std::filesystem::path base = std::filesystem::path(file).parent_path();
            if (auto why = numberedFiles(e["files"].get<std::string>(), base, entries)) return refuse(ptr + "/files", *why);
        } else {
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "name" && it.key() != "file") return refuse(ptr + "/" + it.key(), "unknown key");
            for (const char* key : {"name", "file"})
                if (!e.contains(key) || !e[key].is_string() || e[key].get<std::string>().empty())
                    return refuse(ptr + "/" + key, "expected a non-empty string");
            BuildEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
            if (!Runtime::isAssetName("scenes/" + entry.file))
                return refuse(ptr + "/file", "'" + entry.file + "' is outside the assets folder");
            entries.push_back(std::move(entry));
        }
        const std::string at = ptr + (e.contains("files") ? "/files" : "/name");
        for (auto& entry : entries) {
            // The list grows inside the outer loop, so an entry is compared with those of earlier
            // elements and of its own series. Scenes are looked up ignoring letter case, so "Menu"
            // and "menu" would be one name.
            for (const auto& prev : list)
                if (equalsIgnoreCase(prev.name, entry.name))
                    return refuse(at, "'" + entry.name + "' is already in the list as '" + prev.name + "'");
            list.push_back(std::move(entry));
        }
    }
    setBuildList(std::move(list));
    return {};
}

}  // namespace engine
