// Frame cost of the engine with every module installed and a small scene of updating objects,
// and the cost of preference writes (each a disk sync) and reads (from memory).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"

namespace fs = std::filesystem;

namespace {

// Each update moves the transform, so every object adds both a component call and a transform
// change to the frame.
class Spinner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spinner>&) {}
    void update() override { transform().translate({0.01f, 0.0f, 0.0f}); }
};

// mkdtemp writes the unique name over the six X's in the string itself, so tmpl must be mutable;
// the caller removes the directory.
std::string tempDir(const char* name) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void BM_EngineFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The last argument, 0, keeps an audio driver already set in the environment, whereas the
    // video driver is forced to dummy.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::log::setEcho(false);
    engine::EngineConfig config;
    config.dataDir = engine::PrefStore::kInMemory;
    engine::Engine e(config);
    engine::installModules(e);
    engine::registerEngineTypes();
    engine::TypeRegistry::instance().add<Spinner>("BenchSpinner");
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::create("spinner" + std::to_string(i))->addComponent<Spinner>();
    for (auto _ : state) e.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PrefSet(benchmark::State& state) {
    std::string dir = tempDir("bench-prefs");
    {
        // The inner scope destroys the store before its directory is removed.
        engine::PrefStore store(dir);
        int i = 0;
        for (auto _ : state) {
            // Cycles through keys 1 to 35: i = 34 writes levelScore_35, then i = 35 returns to
            // levelScore_1 and replaces 0 with 35, so a write never repeats the value stored.
            store.setInt("levelScore_" + std::to_string(i % 35 + 1), i);
            ++i;
        }
    }
    fs::remove_all(dir);
}
// Timed by the wall clock, since CPU time leaves out the wait for the disk.
BENCHMARK(BM_PrefSet)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefGet(benchmark::State& state) {
    engine::PrefStore store(engine::PrefStore::kInMemory);
    for (int i = 1; i <= 35; ++i) store.setInt("levelScore_" + std::to_string(i), 600 + i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("levelScore_" + std::to_string(i++ % 35 + 1), 0));
}
BENCHMARK(BM_PrefGet);

}  // namespace

BENCHMARK_MAIN();
