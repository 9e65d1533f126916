#pragma once
// A full engine (every module, the game's types, an in-memory preference store) with the
// real menu scenes of assets/scenes; every shipped level leads to a stub scene, so a test can
// see which level a menu asked for. Frames are fixed 1/60 s, as in headless runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/state/GameData.hpp"
#include "game/ui/LevelMenu.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace menustest {

// Scene lookups shared by the tests (active objects only, as the game sees them).
inline engine::GameObject* obj(const std::string& path) { return engine::GameObject::find(path); }
inline game::LevelMenu& menu() { return *obj("Canvas")->getComponent<game::LevelMenu>(); }
inline engine::GameObject* pageRow() { return menu().gContainer.at(0)->parent(); }
// A full press and release on a button or a switch.
inline void click(const std::string& path) {
    engine::GameObject* g = obj(path);
    ASSERT_NE(g, nullptr) << path;
    if (auto* b = g->getComponent<engine::Button>())
        b->click();
    else
        g->getComponent<engine::Toggle>()->click();
}

class MenusTest : public gametestsupport::GameEngineTest {
protected:
    void install(engine::Engine& e) override {
        GameEngineTest::install(e);
        const std::string here = std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/menus";
        const std::string stub =
            std::filesystem::relative(here + "/data/level_stub.json", e.assetPath("scenes")).generic_string();
        std::vector<engine::BuildEntry> list = {
            {"Splash", "splash.json"},     {"MainMenu", "main_menu.json"},   {"LevelMenu", "level_menu.json"},
            {"helpMenu", "help_menu.json"}, {"Game", "game.json"},          {"MoreGames", "more_games.json"},
            {"Shop", "shop.json"}};
        // The shipped levels, as the game found them, each leading to the stub.
        for (const engine::BuildEntry& entry : e.scenes().buildList()) {
            int n = 0;
            if (game::GameData::parseLevelNumber(entry.name, n)) list.push_back({entry.name, stub});
        }
        e.scenes().setBuildList(list);
    }

    void load(const std::string& name) {
        auto loaded = engine_->scenes().loadSceneNow(name);
        ASSERT_TRUE(loaded) << loaded.error();
    }
    std::string scene() const { return engine_->scenes().activeSceneName(); }

    // Loads level select and waits out its opening fade.
    void openLevelMenu() {
        load("LevelMenu");
        runFor(1.1);
    }

    // Plays a scripted input line (as an input file would) from this frame on.
    void play(const std::string& line) {
        engine::ScriptedAction a;
        auto parsed = engine::parseInputScript("0 " + line);
        ASSERT_TRUE(parsed) << parsed.error();
        a = parsed->at(0);
        a.time = engine_->clock().unscaledTime;
        engine::Input::playScript({a});
    }

    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine_->module<engine::AudioModule>()->recording()->entries())
            if (e.clip == clip && e.event == engine::VoiceEvent::Play) ++n;
        return n;
    }
};

// The same for a table of cases, each on a fresh engine (TEST_P).
template <class Case>
class MenusCaseTest : public MenusTest, public ::testing::WithParamInterface<Case> {};

}  // namespace menustest
