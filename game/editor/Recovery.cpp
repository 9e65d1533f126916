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

engine::Result<void> Recovery::write(const EditorDocument& doc, const std::string& source) {
    if (path_.empty()) return engine::fail("no data folder for the editor's recovery copy");
    // The level's canonical text is kept as text, so a restored copy reads back through the
    // same parser as any level file.
    nlohmann::json j = {{"version", 1}, {"source", source}, {"level", doc.toText()}};
    std::string error;
    if (!engine::writeFileAtomically(path_, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error))
        return engine::fail(error);
    return {};
}

bool Recovery::pending() const {
    std::error_code ec;
    return !path_.empty() && fs::is_regular_file(path_, ec);
}

engine::Result<Recovery::Restored> Recovery::restore() const {
    const std::string label = kFileName;
    const std::optional<std::string> text = path_.empty() ? std::nullopt : engine::readFile(path_);
    if (!text) return engine::fail(label + ": no recovery copy");
    nlohmann::json j;
    try {
        j = engine::parseJsonBounded(*text, false);
    } catch (const std::exception& e) {
        return engine::fail(label + ": " + e.what());
    }
    if (!j.is_object() || j.value("version", 0) != 1 || !j.contains("level") || !j["level"].is_string())
        return engine::fail(label + ": /level: expected the level's text");
    if (j.contains("source") && !j["source"].is_string())
        return engine::fail(label + ": /source: expected a string");
    auto doc = EditorDocument::fromText(j["level"].get<std::string>());
    if (!doc) {
        const std::string& inner = doc.error();
        // "pasted level, line 3: ..." -> the copy's own name, and the line of the level's text.
        const std::string pasted = "pasted level";
        return engine::fail(label + ": /level" + (inner.rfind(pasted, 0) == 0 ? inner.substr(pasted.size()) : ": " + inner));
    }
    return Restored{std::move(*doc), j.value("source", "")};
}

void Recovery::cleanClose() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
}

}  // namespace game
