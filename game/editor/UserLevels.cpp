#include "game/editor/UserLevels.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/platform/data_folder.hpp"

namespace game {

namespace fs = std::filesystem;

UserLevels::UserLevels(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        std::string data = engine::userDataFolder();
        if (!data.empty()) folder_ = (fs::path(data) / "levels").string();
    }
}

bool UserLevels::validName(const std::string& name, std::string& error) {
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos) {
        error = "A level needs a name.";
        return false;
    }
    if (name.size() > kMaxNameLength) {
        error = "A level's name has at most " + std::to_string(kMaxNameLength) + " letters.";
        return false;
    }
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') {
        error = "A level's name cannot start or end with a space, nor end with a dot.";
        return false;
    }
    if (name.front() == '.' || name.find("..") != std::string::npos) {
        error = "A level's name cannot start with a dot or hold \"..\".";
        return false;
    }
    for (unsigned char c : name) {
        // Bytes from 0x80 up are parts of UTF-8 letters and kept.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|') {
            error = "A level's name cannot hold control characters nor any of / \\ : * ? \" < > |.";
            return false;
        }
    }
    return true;
}

std::string UserLevels::pathFor(const std::string& name, std::string& error) const {
    if (!validName(name, error)) return {};
    if (folder_.empty()) {
        error = "There is no data folder to keep levels in.";
        return {};
    }
    return (fs::path(folder_) / (name + kExtension)).string();
}

std::vector<UserLevels::Entry> UserLevels::list() const {
    std::vector<Entry> out;
    std::error_code ec;
    if (folder_.empty()) return out;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != kExtension || !it->is_regular_file(ec)) continue;
        std::string why;
        std::string name = p.stem().string();
        if (!validName(name, why)) continue;
        out.push_back({name, p.string()});
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool UserLevels::exists(const std::string& name) const {
    std::string error;
    std::string path = pathFor(name, error);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A data folder pointed at the assets (--data-dir) would put the player's levels among the
// shipped ones: nothing is written or deleted there.
bool UserLevels::writable(std::string& error) const {
    if (!engine::Engine::exists()) return true;
    std::error_code ec;
    fs::path shipped = fs::weakly_canonical(fs::path(engine::Engine::instance().config().assetsDir) / "levels", ec);
    fs::path mine = fs::weakly_canonical(folder_, ec);
    if (ec || mine != shipped) return true;
    error = "The player's levels cannot be kept in the game's own level folder (" + folder_ + ").";
    return false;
}

bool UserLevels::save(const std::string& name, const EditorDocument& doc, std::string& error) const {
    std::string path = pathFor(name, error);
    if (path.empty() || !writable(error)) return false;
    return doc.save(path, error);
}

std::optional<EditorDocument> UserLevels::load(const std::string& name, std::string& error) const {
    std::string path = pathFor(name, error);
    if (path.empty()) return std::nullopt;
    return EditorDocument::load(path, error);
}

bool UserLevels::remove(const std::string& name, std::string& error) const {
    std::string path = pathFor(name, error);
    if (path.empty() || !writable(error)) return false;
    std::error_code ec;
    if (!fs::remove(path, ec)) {
        error = "cannot delete '" + path + "': " + (ec ? ec.message() : "there is no such level");
        return false;
    }
    return true;
}

}  // namespace game
