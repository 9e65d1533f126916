#pragma once
// The editor scene on a whole engine with the game's types, preferences in memory, and the
// player's levels and crash copy in a folder of the test's own; input-file lines drive it as a
// player would (taps at cells, keys, drags).
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <nlohmann/json.hpp>
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorSession.hpp"
#include "game/level/MainScript.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace editoruitest {

namespace fs = std::filesystem;
using game::EditorSession;

inline const std::string kData = std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/editorui/data/";

using gametestsupport::readAll;

inline engine::GameObject* obj(const std::string& path) { return engine::GameObject::find(path); }

class EditorUi : public gametestsupport::GameEngineTest {
protected:
    // Every engine's editor keeps the player's levels and the crash copy in the test's folder.
    void install(engine::Engine& e) override {
        GameEngineTest::install(e);
        EditorSession& s = EditorSession::get();
        s.levelsFolder = (dir_ / "levels").string();
        s.recoveryFolder = dir_.string();
        // No background proofs from the test program itself; the proof has tests of its own.
        s.proofProgram = (dir_ / "no-prover").string();
    }

    // Opens the editor on a file (as --edit does); an empty name opens a new level.
    void openEditor(const std::string& file = {}) {
        engine::RunOptions o;
        o.headless = true;
        o.editFile = file;
        engine::setRunOptions(o);
        auto loaded = engine_->scenes().loadSceneNow("Editor");
        ASSERT_TRUE(loaded) << loaded.error();
        frame(2);
    }
    std::string scene() const { return engine_->scenes().activeSceneName(); }

    // Plays input-file lines, their times counted from now, and runs until they are done.
    void play(const std::string& script) {
        auto parsed = engine::parseInputScript(script);
        ASSERT_TRUE(parsed) << parsed.error();
        double last = 0.0;
        for (auto& a : *parsed) {
            last = std::max(last, a.time + a.duration);
            a.time += engine_->clock().unscaledTime;
        }
        engine::Input::playScript(*parsed);
        runFor(last + 0.1);
    }
    // The screen point of a cell's centre, as an input line's "x y".
    std::string at(int col, int row) {
        game::EditorGrid* g = obj("UICanvas/grid")->getComponent<game::EditorGrid>();
        engine::ScreenRect c = g->cellRect(col, row);
        return std::to_string(c.x + c.w * 0.5f) + " " + std::to_string(c.y + c.h * 0.5f);
    }
    void click(const std::string& path) {
        engine::GameObject* g = obj(path);
        ASSERT_NE(g, nullptr) << path;
        auto* control = g->getComponent<engine::Selectable>();
        ASSERT_NE(control, nullptr) << path << " takes no presses";
        control->click();
        frame(2);
    }
    const game::EditorDocument& doc() { return EditorSession::get().doc(); }
    std::string text(const std::string& path) {
        engine::GameObject* g = obj(path);
        return g ? g->getComponent<engine::Text>()->text : "<none>";
    }

    testsupport::TempFolder tmp_{"shamble-editor"};
    const fs::path dir_ = tmp_.path();
};

}  // namespace editoruitest
