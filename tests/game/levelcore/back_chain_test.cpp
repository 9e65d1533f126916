// The back key inside a level: it never leaves the level running behind a menu.
#include "engine/input/input.hpp"
#include "levelcore_fixture.hpp"

using game::MainScript;
using levelcoretest::LevelCoreTest;

namespace {

class LevelBackKey : public LevelCoreTest {
public:
    using LevelCoreTest::controller;
    using LevelCoreTest::obj;
    using LevelCoreTest::press;
    using LevelCoreTest::runFor;
    // Steps two frames after queuing the key, so both the key handling and a scene load it
    // triggers are done by the time the caller checks.
    void pressBack() {
        gametestsupport::queueKey(*engine_, "back");
        frame(2);
    }
    bool menuUp() const { return obj("UICanvas/menu") != nullptr; }
};

// For rows that stay in level7, menuAfter is the expected value of both the menu's presence and
// isPaused. For rows that end in another scene it is not read.
struct BackCase {
    const char* state;
    void (*setUp)(LevelBackKey&);
    bool menuAfter;
    double timeScaleAfter;
    const char* sceneAfter;
};
const BackCase kBackCases[] = {
    {"running", [](LevelBackKey&) {}, true, 0.0, "level7"},
    {"paused", [](LevelBackKey&) { LevelBackKey::press("UICanvas/btnPause"); }, false, 1.0, "level7"},
    {"failed",
     [](LevelBackKey&) {
         MainScript::flags().isFail = true;
         MainScript::flags().isPaused = true;
         LevelBackKey::obj("Main")->sendMessage("showMenu", 2);
     },
     true, 1.0, "LevelMenu"},
    {"won",
     [](LevelBackKey& t) {
         t.controller().gameWinUI();
         t.runFor(2.5);
     },
     false, 1.0, "LevelMenu"},
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.state; }
// Inheriting the fixture lets each row's setUp take the test object itself and call its public
// helpers.
class LevelBackKeyFrom : public LevelBackKey, public ::testing::WithParamInterface<BackCase> {};

TEST_P(LevelBackKeyFrom, BackPausesResumesAndLeavesFromTheEndPanels) {
    const BackCase& c = GetParam();
    SCOPED_TRACE(c.state);
    startLevel();
    c.setUp(*this);
    pressBack();
    EXPECT_EQ(engine_->scenes().activeSceneName(), c.sceneAfter);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
    if (std::string(c.sceneAfter) == "level7") {
        EXPECT_EQ(menuUp(), c.menuAfter);
        EXPECT_EQ(MainScript::flags().isPaused, c.menuAfter);
    } else {
        // The flags are reached statically, not through a scene object, so leaving the level has
        // to clear all three.
        EXPECT_FALSE(MainScript::flags().isWin || MainScript::flags().isFail || MainScript::flags().isPaused);
    }
    // Back accounts for one click in each row; the paused row adds one from pressing btnPause in
    // setUp, giving 1 + 1 = 2.
    EXPECT_EQ(playTimes("click").size(), 1u + (std::string(c.state) == "paused")) << "the button's own click";
}

// The state strings become part of the test names, so they must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(State, LevelBackKeyFrom, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(LevelBackKey, BackTwiceFromARunningLevelLeavesItRunning) {
    startLevel();
    pressBack();
    pressBack();
    EXPECT_FALSE(menuUp());
    EXPECT_FALSE(MainScript::flags().isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    // Read after the second press, so only time since resuming counts; 2.1 s leaves a small margin
    // for two whole seconds.
    const int before = data().timeElasped;
    runFor(2.1);
    EXPECT_GE(data().timeElasped, before + 2) << "the level clock runs again";
}

}  // namespace
