// Installation of the preference store module.
#include <SDL.h>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"

namespace engine {
void installPrefsModule(Engine& e) {
    std::string dir = e.config().dataDir;
    if (dir.empty()) {
        char* p = SDL_GetPrefPath("Shamble", "shamble");
        if (p) {
            dir = p;
            SDL_free(p);
        } else {
            log::error(std::string("no folder for the preference store: ") + SDL_GetError() +
                       "; settings are kept for this run only");
            dir = PrefStore::kInMemory;
        }
    }
    e.addModule(std::make_unique<PrefStore>(dir));
}
}  // namespace engine
