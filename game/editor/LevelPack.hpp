#pragma once
// LevelPack: levels that travel together, in their order, with a small index: the pack's
// title and author. A pack is written as one plain-text file (".levelpack", docs/level-format.md,
// "Level packs"): JSON holding the index and each level's file name and document, so it is
// read by the same bounded reader as a level, diffs and mails well, and needs no archive
// library in either build. The same pack as a folder holds "pack.json" (the index, with the
// order of the files) beside the ".level" files; a single ".level" file reads as a pack of one.
// Every level is read by the game's own level reader: a pack with a bad level is refused with
// the level's message at its line.
#include <optional>
#include <string>
#include <vector>

#include "game/editor/EditorDocument.hpp"

namespace game {

class LevelPack {
public:
    static constexpr const char* kExtension = ".levelpack";
    static constexpr const char* kIndexFile = "pack.json";
    // Far beyond a pack anyone plays through; a longer list is a broken file.
    static constexpr size_t kMaxLevels = 100;

    struct Entry {
        std::string file;  // "well-1.level": a name UserLevels accepts, with the extension
        EditorDocument level;
    };
    std::string title;
    std::string author;
    std::vector<Entry> levels;  // in play order

    // Reads a pack file, a pack folder or a single level file (by what the path is); label
    // names it in messages. A failure says where: "deep.levelpack, line 40: level 3
    // (well-3.level): row 2, column 7: unknown character 'Q' (not in the legend)".
    static engine::Result<LevelPack> read(const std::string& path);
    static engine::Result<LevelPack> fromText(const std::string& text, const std::string& label);

    // The single-file form, ending in a newline; save() writes it atomically.
    std::string toText() const;
    engine::Result<void> save(const std::string& path) const;
    // The folder form: pack.json and one file per level (the folder is made when missing).
    engine::Result<void> saveFolder(const std::string& folder) const;
};

}  // namespace game
