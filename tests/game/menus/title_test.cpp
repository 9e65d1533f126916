// The splash, the title screen and the back-key chain through the menus.
#include <algorithm>

#include "game/ui/PanelMain.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

using Title = MenusTest;

// Drives the splash, title and other menu scenes on the fixture's engine by loading a scene,
// stepping frames and sending clicks or back keys. Results are read from the active scene's name,
// the saved preferences and the recorded sound plays, which add up over a test. The two lookups
// here dereference what they find without a null check, so a scene holding those objects has to be
// loaded first. Clicks act at once, while a scripted key needs frames after it before its effect
// can be checked.
engine::Toggle& toggle(const std::string& name) {
    return *engine::GameObject::find("UICanvas/" + name)->getComponent<engine::Toggle>();
}
game::PanelMain& panel() { return *engine::GameObject::find("Main")->getComponent<game::PanelMain>(); }

TEST_F(Title, SplashMovesOnToTheTitleAfterOneFrame) {
    load("Splash");
    frame();
    EXPECT_EQ(scene(), "MainMenu");
}

// Both numbers are saved preferences in which 1 means muted: sound 1 turns the music switch on and
// keeps the music from starting.
struct Switches {
    int sound, sfx;
};
using TitleSwitches = MenusCaseTest<Switches>;

TEST_P(TitleSwitches, SwitchesStartInTheirSavedPositionsWithoutAClick) {
    const Switches c = GetParam();
    // The preferences are written before the load, because the title sets its switches from them
    // as it starts.
    engine::Prefs::setInt("sound", c.sound);
    engine::Prefs::setInt("sfx", c.sfx);
    load("MainMenu");
    frame(2);
    EXPECT_EQ(toggle("ToggleMusic").isOn(), c.sound == 1);
    EXPECT_EQ(toggle("ToggleSfx").isOn(), c.sfx == 1);
    // Only a switch that moved at start-up has used up its silent first report.
    EXPECT_EQ(panel().firstInited1, c.sound == 1);
    EXPECT_EQ(panel().firstInited2, c.sfx == 1);
    // Moving a switch to its saved position at start-up must not sound like a tap by the player.
    EXPECT_EQ(plays("click"), 0);
    // With sound 0 the scene starts the music once; with sound 1 it does not start at all.
    EXPECT_EQ(plays("bgmusic"), c.sound == 1 ? 0 : 1);
    // The start-up move must not be taken for a tap either, which would flip the saved value.
    EXPECT_EQ(engine::Prefs::getInt("sound"), c.sound);
    EXPECT_EQ(engine::Prefs::getInt("sfx"), c.sfx);
}

INSTANTIATE_TEST_SUITE_P(Saved, TitleSwitches,
                         ::testing::Values(Switches{0, 0}, Switches{1, 0}, Switches{0, 1}, Switches{1, 1}),
                         [](const auto& info) {
                             return "sound" + std::to_string(info.param.sound) + "sfx" + std::to_string(info.param.sfx);
                         });

TEST_F(Title, FirstTapOnASwitchIsSilentAndLaterOnesClickWhileEffectsPlay) {
    load("MainMenu");
    frame(2);

    click("UICanvas/ToggleSfx");  // mute effects: the first report, silent
    EXPECT_EQ(engine::Prefs::getInt("sfx"), 1);
    click("UICanvas/ToggleSfx");  // unmute: the click is asked for while still muted
    EXPECT_EQ(engine::Prefs::getInt("sfx"), 0);
    EXPECT_EQ(plays("click"), 0);
    click("UICanvas/ToggleSfx");  // mute again: clicks, then mutes
    EXPECT_EQ(plays("click"), 1);
    // Despite its name the field follows the preference, so 1 means muted: three taps took it 0,
    // 1, 0, 1.
    EXPECT_EQ(game::GameData::getInstance()->isSfxOn, 1);

    click("UICanvas/ToggleMusic");  // first report of the music switch: silent, music stops
    EXPECT_EQ(engine::Prefs::getInt("sound"), 1);
    EXPECT_EQ(plays("click"), 1);
    click("UICanvas/ToggleMusic");
    EXPECT_EQ(engine::Prefs::getInt("sound"), 0);
    // One play came from the scene's start and the second from switching the music back on.
    EXPECT_EQ(plays("bgmusic"), 2);
}

TEST_F(Title, StartFadesToBlackForOneSecondThenOpensLevelSelect) {
    load("MainMenu");
    frame(3);
    click("UICanvas/btnStart");
    EXPECT_EQ(plays("click"), 1);
    EXPECT_TRUE(obj("UICanvas/PanelFade/fader") != nullptr);
    // The two waits bracket the one-second fade: at 0.9 s the title is still active, at 0.9 + 0.2
    // = 1.1 s level select has opened.
    runFor(0.9);
    EXPECT_EQ(scene(), "MainMenu");
    runFor(0.2);
    EXPECT_EQ(scene(), "LevelMenu");
}

TEST_F(Title, ButtonsActByName) {
    load("MainMenu");
    runFor(1.2);
    EXPECT_EQ(obj("UICanvas/PanelFade/fader"), nullptr);  // hidden after the opening fade

    click("UICanvas/btnMore");
    const auto& urls = engine::Application::openedURLs();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/WebObjects/MZSearch.woa/wa/search?submit=seeAllLockups&media=software&entity=software"
                           "&term=The%20Shamble%20developers"),
              std::string::npos)
        << urls[0];

    // The lookup finds active objects only, so a closed panel reads as null.
    EXPECT_EQ(obj("UICanvas/panelShop"), nullptr);
    click("UICanvas/btnShop");
    EXPECT_NE(obj("UICanvas/panelShop"), nullptr);

    click("UICanvas/btnReview");
    // One click for each of the three buttons pressed so far: more, shop and review.
    EXPECT_EQ(plays("click"), 3);
    // A name the title does not know plays nothing.
    panel().OnClick(obj("UICanvas/title"));
    EXPECT_EQ(plays("click"), 3);
}

TEST_F(Title, BackKeyStepsFromLevelSelectToTitleToTheQuitDialog) {
    openLevelMenu();
    play("key back");
    frame(3);
    EXPECT_EQ(scene(), "MainMenu");

    runFor(1.5);  // the opening fade is over and the fader hidden
    play("key back");
    frame(2);
    ASSERT_NE(obj("UICanvas/exitMask"), nullptr);
    EXPECT_EQ(obj("UICanvas/PanelFade/fader"), nullptr) << "the quit dialog leaves the fader alone";
    EXPECT_EQ(scene(), "MainMenu");

    play("key back");
    frame(2);
    EXPECT_EQ(obj("UICanvas/exitMask"), nullptr) << "back closes the quit dialog as No does";
    EXPECT_EQ(scene(), "MainMenu");
    for (const auto& line : engine::log::lines()) EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
}

TEST_F(Title, BackKeyFromHelpShopAndTheShopPanelReturnsToTheTitle) {
    struct Case {
        const char* scene;
        const char* openPanel;  // a title panel opened before the key, or ""
    };
    for (const Case& c : {Case{"helpMenu", ""}, Case{"Shop", ""}, Case{"MoreGames", ""}, Case{"MainMenu", "UICanvas/btnShop"}}) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        runFor(1.2);
        // An empty string's first character is the terminating zero, so cases without a panel skip
        // the click.
        if (*c.openPanel) click(c.openPanel);
        play("key back");
        frame(3);
        EXPECT_EQ(scene(), "MainMenu");
        EXPECT_EQ(obj("UICanvas/panelShop"), nullptr);
        // One press closes one thing: with the shop panel open, back closes it and must not go on
        // to open the quit dialog as well.
        EXPECT_EQ(obj("UICanvas/exitMask"), nullptr) << "no quit dialog over the shop";
    }
}

}  // namespace
}  // namespace menustest
