// The decorative and link buttons: the two pickers, the star's picture switch, the scene
// button board, the running counters and the tinting switch.
#include "engine/anim/animator.hpp"
#include "engine/render/sprite.hpp"
#include "game/shop/DecorButtons.hpp"
#include "game/shop/Pickers.hpp"
#include "game/state/Settings.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

using DecorButtons = MenusTest;

// Texts of the Info lines from index `from` to the end. Callers take the log's size as a mark
// before an action, so the log must not be cleared in between; with nothing logged since, the
// result is empty.
std::vector<std::string> infoSince(size_t from) {
    std::vector<std::string> out;
    const auto& lines = engine::log::lines();
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].level == engine::log::Level::Info) out.push_back(lines[i].text);
    return out;
}

// The picker's count runs from 1 to 10, while the link list and the animation states count from 0:
// entry 10 goes with links[9] and "monster_9". A step logs the raw number before wrapping it,
// which is why 11 and 0 appear in the log but never as the count.
TEST_F(DecorButtons, MonsterPickerWrapsBothWaysAndOpensEachEntrysLink) {
    load("MoreGames");
    frame();
    auto& picker = *obj("Monster")->getComponent<game::ButtonMonster>();
    const auto& links = game::Settings::get().monsterLinks;
    ASSERT_EQ(links.size(), 10u);

    // Every entry's link, in order, through the scene's own buttons; the step past the last
    // logs 11 and comes back to the first.
    for (int i = 0; i < 10; ++i) {
        // Opening comes before stepping, so ten rounds open entries 1 to 10 and the last step is
        // the one that wraps.
        click("UICanvas/panel/monsterOpen");
        click("UICanvas/panel/monsterRight");
    }
    EXPECT_EQ(engine::Application::openedURLs(), links);
    EXPECT_EQ(engine::log::lines().back().text, "11");
    EXPECT_EQ(game::ButtonMonster::Monster(), 1);
    EXPECT_EQ(picker._actualLink, links[0]);

    const size_t mark = engine::log::lines().size();
    click("UICanvas/panel/monsterLeft");  // 1 -> logs 0, shows the tenth
    EXPECT_EQ(infoSince(mark), (std::vector<std::string>{"0"}));
    EXPECT_EQ(game::ButtonMonster::Monster(), 10);
    EXPECT_EQ(picker._actualLink, links[9]);
    frame();
    EXPECT_TRUE(obj("Monster")->getComponent<engine::Animator>()->isInState("monster_9"));

    // The count is still 10, so emptying link10 and calling SetLink makes the current link empty.
    // The list of opened addresses must stay at the ten from the loop.
    picker.link10.clear();
    picker.SetLink();
    picker.ClickURL();
    EXPECT_EQ(engine::Application::openedURLs().size(), 10u) << "an empty link opens nothing";
}

// Same wrapping as the other picker but with fourteen entries: left from 1 gives 14, shown as
// "Snail_13", and right from there gives 1, shown as "Snail_0". A frame runs after each click
// before the animator's state is read.
TEST_F(DecorButtons, SnailPickerPlaysItsFourteenDances) {
    load("MoreGames");
    frame();
    click("UICanvas/panel/snailLeft");  // 1 -> 14
    frame();
    EXPECT_EQ(game::ButtonSnail::Monster(), 14);
    EXPECT_TRUE(obj("Snail")->getComponent<engine::Animator>()->isInState("Snail_13"));
    click("UICanvas/panel/snailRight");  // 14 -> logs 15, back to 1
    frame();
    EXPECT_EQ(game::ButtonSnail::Monster(), 1);
    EXPECT_TRUE(obj("Snail")->getComponent<engine::Animator>()->isInState("Snail_0"));
    EXPECT_EQ(game::ButtonMonster::Monster(), 1) << "the pickers count apart";
}

// The star shows its press at once: its first press left the picture as it was.
TEST_F(DecorButtons, TitleStarClicksAndSwitchesItsPictureAtEveryPress) {
    load("MainMenu");
    runFor(1.2);
    // Looks the icon up afresh at each call, so it reports the picture at that moment.
    auto icon = [] { return obj("UICanvas/btnReview/icon")->getComponent<engine::Image>()->sprite->path(); };
    EXPECT_EQ(icon(), "sprites/icon_star.svg") << "before any press";
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        click("UICanvas/btnReview");
        shown.push_back(icon());
    }
    // Three presses are needed to tell a switch from a one-time change: the picture goes empty,
    // back to the star, then empty again.
    EXPECT_EQ(shown, (std::vector<std::string>{"sprites/star_empty.svg", "sprites/icon_star.svg", "sprites/star_empty.svg"}));
    EXPECT_EQ(plays("click"), 3);
}

// Each case presses one button, named after its operation, and checks its single Info line and the
// scene it leads to. The scenes follow from the order of the fixture's scene list, so reordering
// that list changes the expected names.
TEST_F(DecorButtons, SceneButtonsLogAndLoadByBuildPosition) {
    struct Case {
        const char* op;
        const char* log;
        const char* scene;  // empty: nothing loads
    };
    const Case cases[] = {
        {"ClickObtions", "Options", "MoreGames"}, {"ClickPlay", "play", "Game"},        {"ClickSound", "Sound", ""},
        {"ClickMenu", "Menu", "LevelMenu"},       {"ClickGame", "Game", "MainMenu"},     {"ClickReturn", "Return", "Splash"},
        {"ClickExit", "Exit", "MainMenu"},        {"ClickRestart", "Restart", "MainMenu"}, {"ClickLoose", "Loose", "helpMenu"},
        // This fixture lists level stubs right after the menus, so positions 7 and 8 are levels.
        {"ClickRewards", "Rewards", "Shop"},      {"ClickLogin", "Login", "level1"},     {"ClickCharacter", "Character", "level2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Most cases leave this scene, so it is loaded again for each one; the mark is taken
        // afterwards to keep the load's own lines out of the comparison.
        load("Game");
        frame();
        const size_t mark = engine::log::lines().size();
        click(std::string("UICanvas/panel/") + c.op);
        EXPECT_EQ(infoSince(mark), (std::vector<std::string>{c.log}));
        frame();
        // An empty name means the button only logs, so the scene must still be "Game".
        EXPECT_EQ(scene(), *c.scene ? c.scene : "Game");
        // This matters for "ClickExit", which logs "Exit" but loads the title and must not end the
        // program.
        EXPECT_FALSE(engine_->quitRequested());
    }
}

// The first frame shows the starting value uncounted, and each later frame adds one: two more
// frames take 989959 to 989961 and 1% to 3%.
TEST_F(DecorButtons, CountersShowTheirValueThenCountOnEachFrame) {
    load("Game");
    frame();
    auto text = [](const char* path) { return obj(path)->getComponent<engine::Text>()->text; };
    EXPECT_EQ(text("UICanvas/panel/score"), "989959");
    EXPECT_EQ(text("UICanvas/panel/rewards"), "1%");
    frame(2);
    EXPECT_EQ(text("UICanvas/panel/score"), "989961");
    EXPECT_EQ(text("UICanvas/panel/rewards"), "3%");
}

// The expected colours are read from the component itself, so the test holds whatever colours the
// scene gives it.
TEST_F(DecorButtons, TintingSwitchTakesItsPressedColourWhileOn) {
    load("Game");
    frame();
    auto* toggle = obj("UICanvas/panel/toggle")->getComponent<game::ToggleButton>();
    ASSERT_NE(toggle, nullptr);
    click("UICanvas/panel/toggle");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->effectiveTarget()->color, toggle->pressedColor);
    click("UICanvas/panel/toggle");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->effectiveTarget()->color, toggle->normalColor);
}

}  // namespace
}  // namespace menustest
