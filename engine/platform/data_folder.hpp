#pragma once
// The user data folder (where the preference store lives) and whole-file writes into it.
// Files the game writes beside its preferences (the player's own levels, the editor's crash
// copy) use these, so they land in the same place as the preferences and, in the browser,
// reach the page's storage the same way.
#include <string>

namespace engine {

// The running engine's preference folder (--data-dir, the browser's folder), else the
// platform's per-user folder. Empty when preferences are kept in memory only (tests) or the
// platform names no folder: nothing should be written then.
std::string userDataFolder();

// Writes text to path through a temporary file in the same folder, flushed to disk and renamed
// over path, so a crash leaves either the old file or the new one, never half of one. Makes
// the folder when missing. False with error set ("cannot write '...': ...") when it fails.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
