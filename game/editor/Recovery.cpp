#include "game/editor/Recovery.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"
#include "engine/platform/data_folder.hpp"

namespace game {

namespace fs = std::filesystem;

Recovery::Recovery(std::string folder) {
    if (folder.empty()) folder = engine::userDataFolder();
    // No folder (preferences in memory only): nothing is written and nothing is pending.
    if (!folder.empty()) path_ = (fs::path(folder) / kFileName).string();
}

bool Recovery::write(const EditorDocument& doc, const std::string& source, std::string& error) {
    if (path_.empty()) {
        error = "no data folder for the editor's recovery copy";
        return false;
    }
    // The level's canonical text is kept as text, so a restored copy reads back through the
    // same parser as any level file.
    nlohmann::json j = {{"version", 1}, {"source", source}, {"level", doc.toText()}};
    return engine::writeFileAtomically(path_, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error);
}

bool Recovery::pending() const {
    std::error_code ec;
    return !path_.empty() && fs::is_regular_file(path_, ec);
}

std::optional<Recovery::Restored> Recovery::restore(std::string& error) const {
    const std::string label = kFileName;
    const std::optional<std::string> text = path_.empty() ? std::nullopt : engine::readFile(path_);
    if (!text) {
        error = label + ": no recovery copy";
        return std::nullopt;
    }
    nlohmann::json j;
    try {
        j = engine::parseJsonBounded(*text, false);
    } catch (const std::exception& e) {
        error = label + ": " + e.what();
        return std::nullopt;
    }
    if (!j.is_object() || j.value("version", 0) != 1 || !j.contains("level") || !j["level"].is_string()) {
        error = label + ": /level: expected the level's text";
        return std::nullopt;
    }
    if (j.contains("source") && !j["source"].is_string()) {
        error = label + ": /source: expected a string";
        return std::nullopt;
    }
    auto doc = EditorDocument::fromText(j["level"].get<std::string>());
    if (!doc) {
        const std::string& inner = doc.error();
        // "pasted level, line 3: ..." -> the copy's own name, and the line of the level's text.
        const std::string pasted = "pasted level";
        error = label + ": /level" + (inner.rfind(pasted, 0) == 0 ? inner.substr(pasted.size()) : ": " + inner);
        return std::nullopt;
    }
    return Restored{std::move(*doc), j.value("source", "")};
}

void Recovery::cleanClose() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
}

}  // namespace game
