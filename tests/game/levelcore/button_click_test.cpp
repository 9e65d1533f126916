// The button router: the click on every press, the level buttons with their flags and time
// scale, the stored transparency switch, the rate link and the enable-time fade.
#include "levelcore_fixture.hpp"

using game::MainScript;
using levelcoretest::LevelCoreTest;

namespace {

// The member order paused, won, failed is what the brace lists in the table and in setFlags calls
// rely on. The defaulted comparison lets one EXPECT_EQ check all three.
struct Flags {
    bool paused, won, failed;
    bool operator==(const Flags&) const = default;
};
Flags flags() { return {MainScript::flags().isPaused, MainScript::flags().isWin, MainScript::flags().isFail}; }
void setFlags(Flags f) {
    MainScript::flags().isPaused = f.paused;
    MainScript::flags().isWin = f.won;
    MainScript::flags().isFail = f.failed;
}

// Holds one press: the name handed to the router, the flags before and after, and the state
// expected afterwards. menuShown means a menu opened by the press itself; one that was already
// open is handled in the test body.
struct ButtonCase {
    const char* name;
    Flags before;
    Flags after;
    double timeScale;     // after the press
    const char* scene;    // active after the next frame
    bool menuShown;
};
// Each row starts at time scale 0.5, so 0.5 in the fourth column means the press left it alone.
// btnNext is such a row although it loads level8. Retry and next clear won and failed but keep
// paused, while btnCancel clears paused only. The last two rows show that names must match
// exactly, including case and trailing space.
const ButtonCase kButtonCases[] = {
    {"btnPause", {false, false, false}, {true, false, false}, 0.0, "level7", true},
    {"btnPause", {true, true, false}, {true, true, false}, 0.5, "level7", false},  // after a win: nothing
    {"btnMenu", {false, false, false}, {true, false, false}, 0.0, "level7", true},
    {"btnMenu", {true, false, true}, {true, false, true}, 0.0, "level7", false},   // failed: stays, menu kept
    {"btnMenu", {false, false, true}, {false, false, true}, 0.0, "level7", true},
    {"btnRetry", {true, true, true}, {true, false, false}, 1.0, "level7", false},
    {"btnNext", {true, true, false}, {true, false, false}, 0.5, "level8", false},
    {"btnLevel", {true, false, true}, {false, false, false}, 1.0, "LevelMenu", false},
    {"btnTitle", {true, true, false}, {false, false, false}, 1.0, "MainMenu", false},
    {"btnCancel", {true, true, false}, {false, true, false}, 0.5, "level7", false},
    {"BtnPause", {false, false, false}, {false, false, false}, 0.5, "level7", false},  // case differs
    {"btnRetry ", {false, true, false}, {false, true, false}, 0.5, "level7", false},
};
// Bools print as digits, so the second row reads "btnPause from 110".
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name << " from " << c.before.paused << c.before.won << c.before.failed;
}
class LevelButtons : public LevelCoreTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelButtons, LevelButtonsSetFlagsTimeScaleAndScene) {
    const ButtonCase& c = GetParam();
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.before.paused) + std::to_string(c.before.won) +
                 std::to_string(c.before.failed));
    startLevel();
    // One object serves every row; the name passed to press selects the action.
    engine::GameObject* button = obj("UICanvas/btnPause");
    // The failed and paused btnMenu row needs its menu open beforehand. This runs before setFlags
    // and setTimeScale so that the row's start values replace whatever showMenu changed.
    if (c.name == std::string("btnMenu") && c.before.failed && c.before.paused) controller().showMenu(2);
    setFlags(c.before);
    // Neither 0 nor 1, the two values the buttons set, so an untouched scale can be told from a
    // written one.
    engine::Time::setTimeScale(0.5);
    press(button, c.name);
    EXPECT_EQ(flags(), c.after);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    EXPECT_EQ(playTimes("click").size(), 1u) << "every press clicks";
    // Checked before the next frame, while the level's objects are still there even if a scene
    // load was requested. For btnMenu from 101 menuShown is false, yet the menu opened above must
    // remain.
    EXPECT_EQ(obj("UICanvas/menu") != nullptr,
              c.menuShown || (c.before.failed && c.before.paused && c.name == std::string("btnMenu")));
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), c.scene);
}

// No name generator here: button names repeat across rows and one contains a space, so the default
// index names are used.
INSTANTIATE_TEST_SUITE_P(Cases, LevelButtons, ::testing::ValuesIn(kButtonCases));

TEST_F(LevelCoreTest, PauseThenResumeThroughTheMenuButtons) {
    startLevel();
    engine::GameObject* button = obj("UICanvas/btnPause");
    press(button, "btnPause");
    ASSERT_NE(obj("UICanvas/menu"), nullptr);
    EXPECT_EQ(text("UICanvas/menu/menuTitle"), "gamePause");
    // Taken while paused: 2 s of frames at time scale 0 must add nothing, and the 1 s after
    // resuming must add exactly one.
    const int clock = data().timeElasped;
    runFor(2.0);
    EXPECT_EQ(data().timeElasped, clock);

    press("UICanvas/menu/btnResume");
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_EQ(obj("UICanvas/menu"), nullptr);
    EXPECT_FALSE(MainScript::flags().isPaused);
    runFor(1.0);
    EXPECT_EQ(data().timeElasped, clock + 1);
}

TEST_F(LevelCoreTest, RetryAfterAFailReloadsTheLevelAndClearsThePauseAtItsFirstFrameEnd) {
    startLevel();
    setFlags({true, false, true});
    controller().showMenu(2);
    press("UICanvas/menu/btnRetry");
    frame();  // the reload happens at the end of this frame
    EXPECT_EQ(engine_->scenes().activeSceneName(), "level7");
    // Retry leaves isPaused set, and the flag outlives the reload; the reloaded level clears it
    // during its own first frame, the next one stepped here.
    EXPECT_TRUE(MainScript::flags().isPaused);
    frame();
    EXPECT_FALSE(MainScript::flags().isPaused);
    EXPECT_EQ(obj("UICanvas/menu"), nullptr);
}

TEST_F(LevelCoreTest, TransparencySwitchAlternatesFromEveryStartValue) {
    startLevel();
    engine::GameObject* button = obj("UICanvas/btnPause");
    struct Case {
        float stored;  // negative: absent
        float written;
    };
    // The absent case must come first, because each press stores a value that later cases would
    // find. The outcomes show that 0.2 and 1.0 lead to 0.5, while a missing value, 0.5 and 0.7
    // lead to 0.2.
    for (Case c : {Case{-1.0f, 0.2f}, Case{0.2f, 0.5f}, Case{0.5f, 0.2f}, Case{1.0f, 0.5f}, Case{0.7f, 0.2f}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0.0f) engine::Prefs::setFloat("buttonTran", c.stored);
        press(button, "btnTrans");
        EXPECT_FLOAT_EQ(engine::Prefs::getFloat("buttonTran"), c.written);
    }
    // The loop ends with 0.2 stored, so two more presses go to 0.5 and back to 0.2.
    press(button, "btnTrans");
    press(button, "btnTrans");
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("buttonTran"), 0.2f);
}

TEST_F(LevelCoreTest, RateButtonLogsAndOpensTheStorePage) {
    startLevel();
    engine::GameObject* button = obj("UICanvas/btnPause");
    press(button, "buttonRate");
    EXPECT_EQ(engine::log::count("rateme", engine::log::Level::Info), 1);
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0], "https://play.store.example/details?id=com.Quarnel.bramPike");
}

TEST_F(LevelCoreTest, OtherRoutedButtons) {
    startLevel();
    engine::GameObject* button = obj("UICanvas/btnPause");
    // The dialog is created by hand under the name the router looks up, so the first btnExitNo has
    // something to hide.
    engine::GameObject* mask = engine::GameObject::create("exitMask");
    press(button, "btnExitNo");
    EXPECT_FALSE(mask->activeSelf());
    press(button, "btnExitNo");  // no dialog left to hide: click only
    press(button, "buttonMore");
    // Counted before buttonHelp is pressed, since that press would add a fourth click.
    EXPECT_EQ(playTimes("click").size(), 3u);
    press(button, "buttonHelp");
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "helpMenu");
}

TEST_F(LevelCoreTest, ExitYesQuits) {
    startLevel();
    engine::GameObject* button = obj("UICanvas/btnPause");
    press(button, "btnExitYes");
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(LevelCoreTest, EnableFadesFromBlackThenHidesTheMask) {
    startLevel();
    // The pointer stays usable for the whole test because no scene change happens in it.
    auto* mask = obj("UICanvas/FadeBG")->getComponent<engine::Image>();
    frame();
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(mask->color.r, 0.0f);
    // One frame into the fade the mask is already below full opacity but still mostly black;
    // within another 1.1 s it must be disabled, not just transparent.
    EXPECT_GT(mask->color.a, 0.5f);
    EXPECT_LT(mask->color.a, 1.0f);
    runFor(1.1);
    EXPECT_FALSE(mask->enabled());
}

}  // namespace
