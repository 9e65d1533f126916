/*
 * Builds one headless engine per process over a temporary assets folder and feeds it inputs. A
 * target writes its bytes with putAsset, then loadAndRun loads the scene that reads them and
 * returns to the empty scene. The folder's path is shared through g_assets, which is set while the
 * world is being built, so the public functions call world() before they use it.
 */
#include "fuzz/fuzz_world.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/register.hpp"

namespace fuzz {
namespace fs = std::filesystem;

namespace {
std::string g_assets;

// Every folder of the shipped assets becomes a real folder whose entries link to the shipped
// files, so writing one file in it replaces only that file.
std::string privateAssets() {
    fs::path shipped = std::string(SHAMBLE_SOURCE_DIR) + "/assets";
    fs::path root = fs::temp_directory_path() / ("shamble-fuzz-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, since creating a link over an
    // existing entry throws.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const auto& top : fs::directory_iterator(shipped)) {
        fs::path here = root / top.path().filename();
        if (!top.is_directory()) {
            fs::create_symlink(top.path(), here);
            continue;
        }
        fs::create_directories(here);
        // Only the first level of folders is real. A folder found here becomes a link itself, so a
        // file put beneath it would land in the shipped assets.
        for (const auto& e : fs::directory_iterator(top.path())) fs::create_symlink(e.path(), here / e.path().filename());
    }
    return root.string();
}

struct World {
    std::unique_ptr<engine::Engine> engine;
    World() {
        // Set before the engine exists, because SDL reads its driver choice when it starts up. The
        // dummy drivers need no display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_assets = privateAssets();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.assetsDir = g_assets;
        cfg.dataDir = ":memory:";
        cfg.screenWidth = 64;
        cfg.screenHeight = 36;
        engine = std::make_unique<engine::Engine>(cfg);
        engine::installModules(*engine);
        engine::registerEngineTypes();
        game::registerGame(*engine);
        auto list = engine->scenes().buildList();
        list.push_back({"__fuzzScene", "__fuzz.json"});
        // Scene files are named relative to the scenes folder, so this path climbs out of it to
        // reach levels.
        list.push_back({"__fuzzLevel", "../levels/__fuzz.level"});
        list.push_back({"__fuzzPrefab", "__fuzz_prefab.json"});
        list.push_back({"__fuzzEmpty", "__empty.json"});
        engine->scenes().setBuildList(list);
        // A scene that places the prefab under test.
        std::ofstream(g_assets + "/scenes/__fuzz_prefab.json")
            << R"({"version": 1, "objects": [{"prefab": "__fuzz.json"}]})";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the load below reads it.
        std::ofstream(g_assets + "/scenes/__empty.json") << R"({"version": 1})";
        if (!engine->scenes().loadSceneNow("__fuzzEmpty")) __builtin_trap();
    }
    // The engine goes first, while its files still exist. The suffixes match the names given to
    // privateFolder, so a new name there needs an entry here to be removed. The error code keeps a
    // failed removal from throwing out of the destructor.
    ~World() {
        engine.reset();
        std::error_code ec;
        for (const char* extra : {"", "-levels", "-recovery", "-no-prover"}) fs::remove_all(g_assets + extra, ec);
    }
};
}  // namespace

engine::Engine& world() {
    static World w;
    return *w.engine;
}

std::string putAsset(const std::string& rel, const uint8_t* data, size_t size) {
    world();
    std::string path = g_assets + "/" + rel;
    fs::remove(path);  // a link to a shipped file must not be written through
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// With name "levels", a root ending in shamble-fuzz-123 gives shamble-fuzz-123-levels beside it.
std::string privateFolder(const std::string& name) {
    world();
    const std::string dir = g_assets + "-" + name;
    fs::create_directories(dir);
    return dir;
}

void loadAndRun(const std::string& sceneName) {
    engine::Engine& e = world();
    engine::log::clear();
    if (e.scenes().loadSceneNow(sceneName)) {  // a refused input builds nothing to run
        e.frame(1.0 / 60.0);
        e.frame(1.0 / 60.0);
    }
    // Runs after a refused load too, so the next input starts from the empty scene. That scene is
    // known to load, so failing here counts as a finding.
    if (!e.scenes().loadSceneNow("__fuzzEmpty")) __builtin_trap();
}

}  // namespace fuzz
