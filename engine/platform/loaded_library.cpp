/*
 * Opens a library and looks up its functions by name, keeping the first failure as text.
 */
#include "engine/platform/loaded_library.hpp"

#include <SDL_loadso.h>

namespace engine {

LoadedLibrary::LoadedLibrary(const char* file) : file_(file) {
    handle_ = SDL_LoadObject(file);
    if (!handle_) error_ = std::string("cannot load ") + file + ": " + SDL_GetError();
}

void* LoadedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* f = SDL_LoadFunction(handle_, name);
    // Later misses do not overwrite the first, and ok() stays false after it.
    if (!f && error_.empty()) error_ = std::string("no function ") + name + " in " + file_;
    return f;
}

}  // namespace engine
