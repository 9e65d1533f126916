#pragma once
// The user data folder (where the preference store lives). Files the game writes beside its
// preferences (the player's own levels, the editor's crash copy) go there through
// writeFileAtomically (engine/core/files.hpp), so they land in the same place as the
// preferences and, in the browser, reach the page's storage the same way.
#include <string>

namespace engine {

// The running engine's preference folder (--data-dir, the browser's folder), else the
// platform's per-user folder. Empty when preferences are kept in memory only (tests) or the
// platform names no folder: nothing should be written then.
std::string userDataFolder();


}  // namespace engine
