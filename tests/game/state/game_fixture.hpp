#pragma once
// A headless engine with every module and the game registered, whose build list holds scenes
// written by the test itself (objects as scene-file JSON). Process-wide game state (GameData,
// GameManager, the music object flag, the level flags) is reset around each test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/services/scripted_social_service.hpp"
#include "engine/services/services_module.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/frames.hpp"

namespace gametest {

using nlohmann::json;

class GameFixture : public gametestsupport::GameEngineTest {
protected:
    // Each test adds its scenes, then starts the engine.
    void SetUp() override {}

    // Scenes must be added before start(); desktop gives the local (signed-in at once) social
    // service instead of the scripted one.
    void addScene(const std::string& name, json objects) { scenes_[name] = std::move(objects); }

    void start(bool desktopServices = false) {
        desktopServices_ = desktopServices;
        GameEngineTest::start();
    }
    void install(engine::Engine& e) override {
        gametestsupport::installGame(e, desktopServices_ ? engine::ServicesModule::createDesktop(true)
                                                         : engine::ServicesModule::createScripted());
        std::vector<engine::BuildEntry> list;
        for (const auto& [name, objects] : scenes_) list.push_back({name, name + ".mem"});
        // The shipped levels stay listed (the game counts its levels there) unless the test
        // writes a scene of that name itself.
        for (const engine::BuildEntry& entry : e.scenes().buildList()) {
            int n = 0;
            if (game::GameData::parseLevelNumber(entry.name, n) && !scenes_.count(entry.name)) list.push_back(entry);
        }
        e.scenes().setBuildList(list);
        e.scenes().addLoader(".mem", [this](const std::string& path) -> engine::Result<void> {
            std::string file = path.substr(path.find_last_of('/') + 1);
            std::string name = file.substr(0, file.size() - 4);
            json doc = {{"version", 1}, {"name", name}, {"objects", scenes_.at(name)}};
            return engine::buildFromJson(doc, file);
        });
    }

    void load(const std::string& name) {
        auto loaded = engine_->scenes().loadSceneNow(name);
        ASSERT_TRUE(loaded) << loaded.error();
    }

    void frames(int n = 1) { frame(n); }

    // Presses the back key in the next frame and runs two frames (press, release).
    void pressBack() {
        gametestsupport::queueKey(*engine_, "back");
        frames(2);
    }

    void tap(const std::string& path) {
        gametestsupport::queueTap(*engine_, path);
        frames(3);
    }

    engine::ScriptedSocialService* scriptedSocial() {
        return engine_->module<engine::ServicesModule>()->socialAs<engine::ScriptedSocialService>();
    }

    static const std::vector<engine::TimelineEntry>& timeline() {
        return engine::AudioModule::current()->recording()->entries();
    }
    static int timelineCount(const std::string& clip, engine::VoiceEvent e) {
        int n = 0;
        for (const auto& t : timeline())
            if (t.clip == clip && t.event == e) ++n;
        return n;
    }

    // Common scene parts.
    static json musicObject() { return {{"name", "music"}, {"components", json::array({{{"type", "musicScript"}}})}}; }
    static json localizationObject(const std::vector<std::string>& tables = {"lang/english.txt"}) {
        return {{"name", "Localization"},
                {"components", json::array({{{"type", "Localization"}, {"languages", tables}}})}};
    }

    bool desktopServices_ = false;
    std::map<std::string, json> scenes_;
};

}  // namespace gametest
