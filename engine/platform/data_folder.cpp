/*
 * Returns the running engine's configured folder as it is given, or else SDL's preference path
 * without its trailing slashes.
 */
#include "engine/platform/data_folder.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/runtime/runtime.hpp"

namespace engine {


std::string userDataFolder() {
    if (Runtime::exists()) {
        const std::string& dir = Runtime::get().config().dataDir;
        if (dir == EngineConfig::kInMemory) return {};
        if (!dir.empty()) return dir;
    }
    // SDL allocates this string, so it is copied before being freed.
    char* p = SDL_GetPrefPath("Shamble", "shamble");
    if (!p) return {};
    std::string dir = p;
    SDL_free(p);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}


}  // namespace engine
