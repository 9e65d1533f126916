// Headless frame cost of whole game scenes at 1280x720: the title, level select and the
// busiest level, each without drawing (as headless runs go) and with every frame drawn and
// made (a frame like the last is otherwise not made again, which would hide the cost).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/render_module.hpp"
#include "game/register.hpp"

namespace {

std::unique_ptr<engine::Engine> gameAt(const std::string& scene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::log::setEcho(false);
    engine::log::clear();
    engine::EngineConfig config;
    config.dataDir = engine::PrefStore::kInMemory;
    auto e = std::make_unique<engine::Engine>(config);
    engine::RunOptions options;
    options.headless = true;
    engine::setRunOptions(options);
    engine::installModules(*e);
    engine::registerEngineTypes();
    game::registerGame(*e);
    if (!e->scenes().loadSceneNow(scene)) std::abort();
    e->run(1.0);  // past the start-up tweens and the first textures
    return e;
}

void sceneFrame(benchmark::State& state, const char* scene, bool draw) {
    auto e = gameAt(scene);
    auto* renderer = static_cast<engine::RenderModule*>(engine::Renderer::get());
    renderer->setDrawOnDemand(!draw);
    renderer->setSkipUnchanged(false);
    for (auto _ : state) {
        // A frame drawn or not; the benchmark's own CPU clock counts only this thread.
        e->frame(1.0 / 60.0);
        if (e->quitRequested()) state.SkipWithError("the scene quit");
    }
}

void BM_Frame_Title(benchmark::State& s) { sceneFrame(s, "MainMenu", false); }
void BM_Frame_TitleDrawn(benchmark::State& s) { sceneFrame(s, "MainMenu", true); }
void BM_Frame_LevelSelect(benchmark::State& s) { sceneFrame(s, "LevelMenu", false); }
void BM_Frame_LevelSelectDrawn(benchmark::State& s) { sceneFrame(s, "LevelMenu", true); }
void BM_Frame_Level35(benchmark::State& s) { sceneFrame(s, "level35", false); }
void BM_Frame_Level35Drawn(benchmark::State& s) { sceneFrame(s, "level35", true); }
BENCHMARK(BM_Frame_Title)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_TitleDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LevelSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LevelSelectDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Level35)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Level35Drawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
