// Functions the page's script calls (Module.shamble in web/pre.js): the run report, for tests
// and for anyone looking at a running game from the browser's console, and a level replay.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/runner.hpp"
#include "engine/core/game_object.hpp"
#include "engine/picking/world_picker.hpp"

extern "C" {

// The run report as JSON text, malloc'ed: the caller frees it. Null before the engine runs.
EMSCRIPTEN_KEEPALIVE char* shamble_page_report() {
    if (!engine::Engine::exists()) return nullptr;
    std::string text = engine::buildRunReport(engine::Engine::instance(), false)
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Loads a scene whose level plays its stored solution from then on. 0 when the load was
// asked for, 1 when no engine runs or the scene is not in the build list.
EMSCRIPTEN_KEEPALIVE int shamble_page_play_solution(const char* scene) {
    if (!engine::Engine::exists() || !scene) return 1;
    engine::Engine& e = engine::Engine::instance();
    if (!e.scenes().indexOf(scene)) return 1;
    engine::RunOptions options = engine::runOptions();
    options.playSolution = true;
    engine::setRunOptions(std::move(options));
    e.scenes().loadScene(scene);
    return 0;
}

// Where a tap on the object (a path, "UICanvas/btnStart" or "orangerRect") lands, in screen
// pixels from the bottom left: x * 65536 + y, or -1 when there is no such object or camera.
// Tests that press as a finger does use it.
EMSCRIPTEN_KEEPALIVE double shamble_page_screen_point(const char* path) {
    if (!engine::Engine::exists() || !path) return -1;
    engine::GameObject* g = engine::GameObject::find(path);
    auto p = g ? engine::WorldPicker::screenPointOf(*g) : std::nullopt;
    if (!p) return -1;
    return static_cast<double>(static_cast<long long>(p->x)) * 65536.0 + static_cast<double>(static_cast<long long>(p->y));
}

}  // extern "C"
