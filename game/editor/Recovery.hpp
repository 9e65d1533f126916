#pragma once
// Recovery: the editor's crash copy. After each finished action the document is written to
// one file in the user data folder (through a temporary file and a rename, so a crash mid-write
// leaves the previous copy whole); a clean close deletes it. A copy found at start-up is
// therefore one a run left behind without closing: pending() says so and restore() brings the
// exact document back, with the file it was loaded from.
#include <optional>
#include <string>

#include "engine/core/result.hpp"
#include "game/editor/EditorDocument.hpp"

namespace game {

class Recovery {
public:
    static constexpr const char* kFileName = "editor-recovery.json";

    // folder: where the copy lives; empty: the user data folder.
    explicit Recovery(std::string folder = {});

    const std::string& path() const { return path_; }

    // Writes the copy; source is the level file being edited (empty for a new level).
    engine::Result<void> write(const EditorDocument& doc, const std::string& source);
    // A copy exists that no clean close removed.
    bool pending() const;
    struct Restored {
        EditorDocument document;
        std::string source;
    };
    // The copy, or why not (a damaged copy is named, never deleted).
    engine::Result<Restored> restore() const;
    // The editor closed cleanly, the player declined the copy, or the level was just saved (the
    // file holds what the copy held): the copy goes.
    void cleanClose();

private:
    std::string path_;
};

}  // namespace game
