#pragma once
// UserLevels: the player's own levels, one ".level" file each in the "levels" folder of the
// user data folder. A level's name is its file name without the extension; names that could
// reach outside the folder (separators, "..", a leading dot, control characters) are refused,
// and the extension is always ours, so nothing here can write over the shipped levels.
#include <optional>
#include <string>
#include <vector>

#include "game/editor/EditorDocument.hpp"

namespace game {

class UserLevels {
public:
    static constexpr const char* kExtension = ".level";
    static constexpr size_t kMaxNameLength = 64;

    // folder: where the levels are kept; empty: "levels" in the user data folder.
    explicit UserLevels(std::string folder = {});

    const std::string& folder() const { return folder_; }

    // Whether name can be a level's name; a failure says why not in plain words.
    static engine::Result<void> validName(const std::string& name);
    // The file of a level name; a failure for a refused name.
    engine::Result<std::string> pathFor(const std::string& name) const;

    struct Entry {
        std::string name;  // file name without the extension
        std::string path;
    };
    // The levels in the folder, by name; files with other extensions are skipped.
    std::vector<Entry> list() const;
    bool exists(const std::string& name) const;

    // Saves doc under name (the folder is made when missing), atomically.
    engine::Result<void> save(const std::string& name, const EditorDocument& doc) const;
    // A saved level; a bad file gets the loader's message (file, JSON path).
    engine::Result<EditorDocument> load(const std::string& name) const;
    engine::Result<void> remove(const std::string& name) const;

private:
    engine::Result<void> writable() const;

    std::string folder_;
};

}  // namespace game
