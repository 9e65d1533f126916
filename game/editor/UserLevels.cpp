/*
 * Stores the player's levels as files in one folder and turns level names into paths. Saving,
 * loading, deleting and the existence test get their path from pathFor, which runs validName
 * first, so a refused name stops there and touches no file. Saving and deleting then ask writable
 * whether the folder is the shipped one; loading and listing skip that question. Failures come
 * back as results with a message.
 */
#include "game/editor/UserLevels.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/platform/data_folder.hpp"

namespace game {

namespace fs = std::filesystem;

UserLevels::UserLevels(std::string folder) : folder_(std::move(folder)) {
    // With no user data folder either, folder_ stays empty: list then returns nothing and pathFor
    // fails, so the object can still be built and asked.
    if (folder_.empty()) {
        std::string data = engine::userDataFolder();
        if (!data.empty()) folder_ = (fs::path(data) / "levels").string();
    }
}

engine::Result<void> UserLevels::validName(const std::string& name) {
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos)
        return engine::fail("A level needs a name.");
    if (name.size() > kMaxNameLength)
        return engine::fail("A level's name has at most " + std::to_string(kMaxNameLength) + " letters.");
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return engine::fail("A level's name cannot start or end with a space, nor end with a dot.");
    if (name.front() == '.' || name.find("..") != std::string::npos)
        return engine::fail("A level's name cannot start with a dot or hold \"..\".");
    for (unsigned char c : name) {
        // Bytes from 0x80 up are parts of UTF-8 letters and kept.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            return engine::fail("A level's name cannot hold control characters nor any of / \\ : * ? \" < > |.");
    }
    return {};
}

engine::Result<std::string> UserLevels::pathFor(const std::string& name) const {
    if (auto valid = validName(name); !valid) return engine::fail(valid.error());
    if (folder_.empty()) return engine::fail("There is no data folder to keep levels in.");
    return (fs::path(folder_) / (name + kExtension)).string();
}

std::vector<UserLevels::Entry> UserLevels::list() const {
    std::vector<Entry> out;
    std::error_code ec;
    if (folder_.empty()) return out;
    // A folder that is missing or unreadable sets ec, which ends the loop with an empty list
    // rather than an exception.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != kExtension || !it->is_regular_file(ec)) continue;
        std::string name = p.stem().string();
        // A file put there by hand as "a..b.level" has a name that load would refuse, so it is not
        // offered.
        if (!validName(name)) continue;
        out.push_back({name, p.string()});
    }
    // Order is by byte value, so "Zoo" comes before "apple".
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool UserLevels::exists(const std::string& name) const {
    auto path = pathFor(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// A data folder pointed at the assets (--data-dir) would put the player's levels among the
// shipped ones: nothing is written or deleted there.
engine::Result<void> UserLevels::writable() const {
    if (!engine::Engine::exists()) return {};
    std::error_code ec;
    // weakly_canonical resolves links and ".." and accepts a path whose end does not exist yet, so
    // two spellings of one folder compare equal even before the first save.
    fs::path shipped = fs::weakly_canonical(fs::path(engine::Engine::instance().config().assetsDir) / "levels", ec);
    fs::path mine = fs::weakly_canonical(folder_, ec);
    if (ec || mine != shipped) return {};
    return engine::fail("The player's levels cannot be kept in the game's own level folder (" + folder_ + ").");
}

engine::Result<void> UserLevels::save(const std::string& name, const EditorDocument& doc) const {
    auto path = pathFor(name);
    if (!path) return engine::fail(path.error());
    if (auto w = writable(); !w) return w;
    return doc.save(*path);
}

engine::Result<EditorDocument> UserLevels::load(const std::string& name) const {
    auto path = pathFor(name);
    if (!path) return engine::fail(path.error());
    return EditorDocument::load(*path);
}

engine::Result<void> UserLevels::remove(const std::string& name) const {
    auto path = pathFor(name);
    if (!path) return engine::fail(path.error());
    if (auto w = writable(); !w) return w;
    std::error_code ec;
    // fs::remove gives false without an error when the file was not there, hence the two texts.
    if (!fs::remove(*path, ec)) return engine::fail("cannot delete '" + *path + "': " + (ec ? ec.message() : "there is no such level"));
    return {};
}

}  // namespace game
