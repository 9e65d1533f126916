#pragma once
// A full engine (every module, the game's types, an in-memory preference store) whose build
// list points the level names used here at the small level scene in data/ and the menu
// screens at an empty scene. Frames are fixed 1/60 s, as in headless runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace levelcoretest {

class LevelCoreTest : public gametestsupport::GameEngineTest {
protected:
    void install(engine::Engine& e) override {
        GameEngineTest::install(e);
        const std::string here = std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/levelcore";
        const std::string scenes = e.assetPath("scenes");
        auto rel = [&](const char* file) {
            return std::filesystem::relative(here + "/data/" + file, scenes).generic_string();
        };
        std::vector<engine::BuildEntry> list = {{"MainMenu", rel("empty.json")}, {"LevelMenu", rel("empty.json")},
                                                {"helpMenu", rel("empty.json")}};
        for (const char* level : {"level7", "level8", "level35"}) list.push_back({level, rel("level_core.json")});
        e.scenes().setBuildList(list);
    }

    // Loads a level and runs its first frame (the menu is hidden at the end of it).
    void startLevel(const std::string& name = "level7") {
        auto loaded = engine_->scenes().loadSceneNow(name);
        ASSERT_TRUE(loaded) << loaded.error();
        frame();
    }

    static engine::GameObject* obj(const std::string& path) { return engine::GameObject::find(path); }
    static std::string text(const std::string& path) {
        engine::GameObject* g = obj(path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static game::GameData& data() { return *game::GameData::getInstance(); }
    static game::MainScript& controller() { return *obj("Main")->getComponent<game::MainScript>(); }

    // Presses a bound scene button through its click event, after giving it a name.
    static void press(engine::GameObject* g, const std::string& rename = {}) {
        ASSERT_NE(g, nullptr);
        if (!rename.empty()) g->setName(rename);
        g->getComponent<engine::Button>()->click();
    }
    static void press(const std::string& path) { press(obj(path)); }

    // Unscaled times at which a clip started playing.
    std::vector<double> playTimes(const std::string& clip) const {
        std::vector<double> out;
        auto* rec = engine_->module<engine::AudioModule>()->recording();
        for (const auto& e : rec->entries())
            if (e.clip == clip && e.event == engine::VoiceEvent::Play) out.push_back(e.time);
        return out;
    }
};

}  // namespace levelcoretest
