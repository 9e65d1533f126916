#pragma once
// What every game test that runs a whole engine shares: putting the process-wide state back
// to its start (the log and the run options) and building a full engine with the game registered and preferences in memory; GameEngineTest
// is the fresh-engine fixture (tests/support/fresh_engine.hpp) that does both.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/services/services_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/audio/musicScript.hpp"
#include "game/level/MainScript.hpp"
#include "game/register.hpp"
#include "game/services/AdmobAdsManager.hpp"
#include "game/shop/CoinText.hpp"
#include "game/state/GameData.hpp"
#include "tests/support/fresh_engine.hpp"

namespace gametestsupport {

// A whole file's bytes; empty when it cannot be read.
inline std::string readAll(const std::string& path) { return engine::readFile(path).value_or(""); }

// What a test run leaves behind in the process: the log lines. The game's own state (saved
// data, the sound manager, the level flags, the coins), the run options and the
// application's belong to the engine and go with it.
inline void resetGameProcessState() { engine::log::clear(); }

// Every module, the engine's types and the game's on e. services, when given, takes the place
// of the services module that the config would choose (the other modules keep their usual
// order).
inline void installGame(engine::Engine& e, std::unique_ptr<engine::ServicesModule> services = nullptr) {
    if (!services) {
        engine::installModules(e);
    } else {
        engine::installInputModule(e);
        engine::installPickerModule(e);
        engine::installUiModule(e);
        engine::installPhysics2DModule(e);
        engine::installPhysics3DModule(e);
        engine::installTweenModule(e);
        engine::installAnimModule(e);
        engine::installRenderModule(e);
        engine::installAudioModule(e);
        engine::installPrefsModule(e);
        e.addModule(std::move(services));
        engine::installSceneLoaders(e);
    }
    engine::registerEngineTypes();
    game::registerGame(e);
}

// An engine on config (preferences in memory) with the whole game installed.
inline std::unique_ptr<engine::Engine> makeGameEngine(engine::EngineConfig config = {},
                                                      std::unique_ptr<engine::ServicesModule> services = nullptr) {
    config.dataDir = engine::PrefStore::kInMemory;
    auto e = std::make_unique<engine::Engine>(config);
    installGame(*e, std::move(services));
    return e;
}

// A fresh engine for every test with the whole game on it and preferences in memory; the
// process-wide state is put back before each engine and after the last.
class GameEngineTest : public testsupport::FreshEngineTest {
protected:
    engine::EngineConfig config() const override {
        engine::EngineConfig c;
        c.dataDir = engine::PrefStore::kInMemory;
        return c;
    }
    void install(engine::Engine& e) override { installGame(e); }
    void resetState() override { resetGameProcessState(); }
};

// Queues a key press (released in the frame after) or a tap on an object by path, to happen in
// the next frame of e.
inline void queueKey(engine::Engine& e, const std::string& name) {
    engine::ScriptedAction a;
    a.time = e.clock().unscaledTime;
    a.kind = engine::ScriptedAction::Key;
    a.key = name;
    engine::Input::playScript({a});
}
inline void queueTap(engine::Engine& e, const std::string& path) {
    engine::ScriptedAction a;
    a.time = e.clock().unscaledTime;
    a.kind = engine::ScriptedAction::TapObject;
    a.object = path;
    engine::Input::playScript({a});
}

}  // namespace gametestsupport
