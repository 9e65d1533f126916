/*
 * Holds the editor's state in one session per running engine, created when first asked for, so it
 * outlasts the scene that uses it. The level store and the crash copy are made later still, from
 * the folder names the session has at that moment, so those must be set before the first use.
 * Replacing the session drops the document and its history but carries the folders over.
 */
#include "game/editorui/EditorSession.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/context.hpp"
#include "engine/platform/data_folder.hpp"

namespace game {

namespace {
struct Held {
    std::unique_ptr<EditorSession> session;
};
}  // namespace

EditorSession& EditorSession::get() {
    Held& h = engine::CoreContext::running<Held>();
    if (!h.session) h.session = std::make_unique<EditorSession>();
    return *h.session;
}

// A reference from an earlier get() is dead after this, as the old session is destroyed.
void EditorSession::forget() {
    Held& h = engine::CoreContext::running<Held>();
    auto fresh = std::make_unique<EditorSession>();
    if (h.session) {
        fresh->levelsFolder = h.session->levelsFolder;
        fresh->recoveryFolder = h.session->recoveryFolder;
        fresh->packsFolder = h.session->packsFolder;
        fresh->exportsFolder = h.session->exportsFolder;
        fresh->proofProgram = h.session->proofProgram;
    }
    h.session = std::move(fresh);
}

const std::string& EditorSession::row(int r) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    const auto& g = doc().grid;
    return r >= 0 && r < static_cast<int>(g.size()) ? g[static_cast<size_t>(r)] : none;
}

void EditorSession::clampCursor() {
    // The inner max covers an empty grid: width 0 would give an upper bound of -1, below the lower
    // one, which std::clamp does not allow.
    cursor.x = std::clamp(cursor.x, 0, std::max(0, width() - 1));
    cursor.y = std::clamp(cursor.y, 0, std::max(0, height() - 1));
}

UserLevels& EditorSession::userLevels() {
    if (!userLevels_) userLevels_ = std::make_unique<UserLevels>(levelsFolder);
    return *userLevels_;
}

Recovery& EditorSession::recovery() {
    if (!recovery_) recovery_ = std::make_unique<Recovery>(recoveryFolder);
    return *recovery_;
}

std::string EditorSession::playFile() {
    // A scene loaded from a file is none of the numbered levels, whatever its name: its win
    // saves no progress.
    std::string folder = engine::userDataFolder();
    std::error_code ec;
    if (folder.empty()) folder = std::filesystem::temp_directory_path(ec).string();
    return (std::filesystem::path(folder) / "test-play.level").string();
}

}  // namespace game
