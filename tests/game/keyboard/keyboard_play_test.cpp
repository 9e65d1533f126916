// Keyboard play on the real scenes: where the focus starts on each screen, the order Tab
// walks, and level 1 played from the splash to its win and back with keys alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/GameData.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/frames.hpp"

namespace {

class KeyboardPlay : public gametestsupport::GameEngineTest {
protected:
    void load(const std::string& scene) {
        auto loaded = engine_->scenes().loadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
    }
    // Presses and releases a key in the next frame, then lets a quarter second pass.
    void key(const std::string& name) {
        gametestsupport::queueKey(*engine_, name);
        runFor(0.25);
    }
    engine::FocusNavigator& focus() { return engine::UiModule::get()->focus(); }
    std::string focused() {
        engine::GameObject* g = focus().focused();
        return focus().visible() && g ? g->name() : "<none>";
    }
    std::string scene() const { return engine_->scenes().activeSceneName(); }

};

TEST_F(KeyboardPlay, FirstPressShowsTheFocusOnEachScreensFirstControl) {
    struct Case {
        const char* scene;
        const char* first;
    };
    for (Case c : {Case{"MainMenu", "btnStart"}, Case{"LevelMenu", "confirm"}, Case{"helpMenu", "btnBackMenu"}}) {
        SCOPED_TRACE(c.scene);
        focus().hide();
        load(c.scene);
        runFor(1.2);
        EXPECT_EQ(focused(), "<none>") << "hidden until a key asks for it";
        key("down");
        EXPECT_EQ(focused(), c.first) << "the first press only shows it";
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(KeyboardPlay, TabWalksTheTitleInReadingOrderAndWraps) {
    load("MainMenu");
    runFor(1.2);
    key("tab");
    std::vector<std::string> seen{focused()};
    for (int i = 0; i < 12 && (seen.size() < 2 || seen.back() != seen.front()); ++i) {
        key("tab");
        seen.push_back(focused());
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "btnStart");
    EXPECT_EQ(seen.back(), "btnStart") << "wraps around";
    EXPECT_NE(std::find(seen.begin(), seen.end(), "btnEditor"), seen.end()) << "the editor's button is a stop";
    std::vector<engine::FocusNavigator::Stop> stops = engine::FocusNavigator::stops();
    EXPECT_EQ(seen.size() - 1, stops.size()) << "every stop once";
    for (size_t i = 1; i < stops.size(); ++i)
        EXPECT_GE(stops[i - 1].centre().y + 24.0f, stops[i].centre().y) << "top to bottom";
}

TEST_F(KeyboardPlay, ArrowsMoveToTheNearestStopInThatDirectionAndStopAtTheEdge) {
    load("LevelMenu");
    runFor(1.2);
    key("up");
    ASSERT_EQ(focused(), "confirm");
    key("right");
    EXPECT_EQ(focused(), "confirm") << "nothing further right";
    const float confirmY = engine::FocusNavigator::stops().back().centre().y;
    key("up");
    ASSERT_NE(focused(), "confirm");
    for (const auto& stop : engine::FocusNavigator::stops())
        if (stop.object->name() == focused() && stop.object.get() == focus().focused()) {
            EXPECT_GT(stop.centre().y, confirmY);
        }
}

TEST_F(KeyboardPlay, LevelOneFromAColdStartWithKeysAlone) {
    load("Splash");
    runFor(0.5);
    key("return");  // shows the focus on Play
    EXPECT_EQ(focused(), "btnStart");
    key("return");
    runFor(2.5);  // the fade out of the title and the fade in of level select
    ASSERT_EQ(scene(), "LevelMenu");
    EXPECT_EQ(focused(), "confirm");
    key("return");
    runFor(1.5);
    ASSERT_EQ(scene(), "level1");

    EXPECT_EQ(focused(), "hero") << "a level starts on its first world stop";
    key("right");
    ASSERT_EQ(focused(), "orangerRect");
    key("space");
    for (int i = 0; i < 12 * 60 && !game::MainScript::flags().isWin; ++i) runFor(1.0 / 60.0);
    ASSERT_TRUE(game::MainScript::flags().isWin);
    runFor(3.0);  // the doors shut and the board slides in
    EXPECT_EQ(engine::Prefs::getInt("levelPassed", 0), 1);
    EXPECT_EQ(focused(), "btnNext") << "the win board focuses Next";

    key("escape");
    runFor(1.5);
    EXPECT_EQ(scene(), "LevelMenu");
    key("escape");
    runFor(1.5);
    EXPECT_EQ(scene(), "MainMenu");
}

// The highlight goes dark with the screen it is on: it used to shine on over the black of a
// finished fade until the next scene came in.
TEST_F(KeyboardPlay, HighlightFadesOutWithTheScreen) {
    load("LevelMenu");
    runFor(1.5);
    key("down");
    ASSERT_EQ(focused(), "confirm");
    auto goldPixels = [&] {
        const glm::vec2 c = focus().frameCentre();
        auto pic = engine::Renderer::get()->captureRect(static_cast<int>(c.x) - 160, static_cast<int>(c.y) - 70, 320, 140);
        int n = 0;
        for (int y = 0; pic && y < pic->height(); ++y)
            for (int x = 0; x < pic->width(); ++x) {
                engine::Color p = pic->getPixel(x, y);
                n += std::abs(p.r - 1.0f) < 0.1f && std::abs(p.g - 0.85f) < 0.1f && std::abs(p.b - 0.29f) < 0.12f;
            }
        return n;
    };
    EXPECT_GT(goldPixels(), 100);
    key("return");  // Continue: the screen fades out before level 1 loads
    runFor(0.6);
    ASSERT_EQ(scene(), "LevelMenu");
    EXPECT_EQ(goldPixels(), 0);
}

// The highlight moves with the win panel as it slides in, frame by frame; it used to be drawn
// where the button had been at the frame's presses, a whole frame's slide behind.
TEST_F(KeyboardPlay, HighlightFollowsTheWinPanelWhileItSlidesIn) {
    engine::EngineConfig small = config();  // a small screen: every frame of the slide is drawn
    small.screenWidth = 480;
    small.screenHeight = 270;
    start(small);
    load("level1");
    runFor(1.0);
    gametestsupport::queueTap(*engine_, "orangerRect");
    ASSERT_TRUE(testsupport::runUntil(*engine_, [] { return game::MainScript::flags().isWin; }, 15.0));
    key("down");
    engine::GameObject* board = engine::GameObject::find("UICanvas/scorePanel/panelboard");
    ASSERT_NE(board, nullptr);
    const glm::vec3 waiting = board->transform().localPosition();
    ASSERT_TRUE(testsupport::runUntil(*engine_, [&] { return board->transform().localPosition() != waiting; }, 3.0));
    int moving = 0;
    for (int i = 0; i < 75; ++i) {
        const glm::vec3 before = board->transform().localPosition();
        engine::Renderer::get()->requestFrame();
        engine_->frame(1.0 / 60.0);
        engine::GameObject* f = focus().focused();
        if (!f || !focus().visible()) continue;
        moving += board->transform().localPosition() != before;
        const glm::vec2 at(static_cast<engine::RectTransform&>(f->transform()).worldCenter());
        ASSERT_LT(glm::distance(focus().frameCentre(), at), 1.0f) << "frame " << i << ": the highlight is off " << f->name();
    }
    EXPECT_GT(moving, 10) << "the panel was not seen sliding";
}

TEST_F(KeyboardPlay, TheExitDialogHoldsTheFocusOnNo) {
    load("MainMenu");
    runFor(1.2);
    key("down");
    ASSERT_EQ(focused(), "btnStart");
    key("escape");
    ASSERT_NE(engine::GameObject::find("exitMask"), nullptr);
    EXPECT_EQ(focused(), "btnExitNo");
    key("left");
    EXPECT_EQ(focused(), "btnExitYes");
    key("down");
    EXPECT_EQ(focused(), "btnExitYes") << "what the dialog covers is out of reach";
    key("right");
    key("return");
    EXPECT_EQ(engine::GameObject::find("exitMask"), nullptr);
    EXPECT_EQ(focused(), "btnStart");
}

TEST_F(KeyboardPlay, PPausesAndResumesAndRRetries) {
    load("level1");
    runFor(0.5);
    key("p");
    EXPECT_TRUE(game::MainScript::flags().isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    key("up");  // shows the focus: the menu holds it on Resume
    EXPECT_EQ(focused(), "btnResume");
    key("p");
    EXPECT_FALSE(game::MainScript::flags().isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    key("r");
    EXPECT_EQ(scene(), "level1");
    EXPECT_EQ(engine_->scenes().loadedHistory().size(), 2u) << "loaded again";
}

}  // namespace
