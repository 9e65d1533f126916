// SceneManager::loadBuildList: reads assets/scenes/build.json, the list of scenes with their
// canonical names in build order.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/text_case.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

std::optional<std::string> SceneManager::loadBuildList(const std::string& file) {
    const std::string label = std::filesystem::path(file).filename().string();
    auto fail = [&](const std::string& ptr, const std::string& msg) { return label + ": " + ptr + ": " + msg; };
    std::ifstream in(file, std::ios::binary);
    if (!in) return label + ": cannot open the file (" + file + ")";
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = parseJsonBounded(text.str());
    } catch (const JsonLimitError& e) {
        return label + ": " + e.what();
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        size_t at = what.find("parse error");
        return label + ": " + (at == std::string::npos ? what : what.substr(at));
    }
    if (!doc.is_object()) return fail("/", "expected {\"version\": 1, \"scenes\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "version" && it.key() != "scenes") return fail("/" + it.key(), "unknown key");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<long long>() != 1)
        return fail("/version", "expected version 1");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) return fail("/scenes", "expected an array of scenes");

    std::vector<BuildEntry> list;
    const auto& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string ptr = "/scenes/" + std::to_string(i);
        const auto& e = scenes[i];
        if (!e.is_object()) return fail(ptr, "expected {\"name\": ..., \"file\": ...}");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "name" && it.key() != "file") return fail(ptr + "/" + it.key(), "unknown key");
        for (const char* key : {"name", "file"})
            if (!e.contains(key) || !e[key].is_string() || e[key].get<std::string>().empty())
                return fail(ptr + "/" + key, "expected a non-empty string");
        BuildEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!Runtime::isAssetName("scenes/" + entry.file))
            return fail(ptr + "/file", "'" + entry.file + "' is outside the assets folder");
        for (const auto& prev : list)
            if (equalsIgnoreCase(prev.name, entry.name))
                return fail(ptr + "/name", "'" + entry.name + "' is already in the list as '" + prev.name + "'");
        list.push_back(std::move(entry));
    }
    setBuildList(std::move(list));
    return std::nullopt;
}

}  // namespace engine
