// Installation of the preference store module.
#include <SDL.h>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/runtime/run_report.hpp"

#include <nlohmann/json.hpp>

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
    // Whether this run's changes reach the file, and why not when they do not.
    report::addSection("store", [] {
        PrefStore* s = PrefStore::current();
        if (!s) return nlohmann::json(nullptr);
        return nlohmann::json{{"saved", s->problem().empty()}, {"problem", s->problem()}};
    });
}
}  // namespace engine
