// The in-game menu panel: menu layouts per type, the time score, the star rule and its save,
// and the last level's win menu.
#include "game/ui/PanelMenu.hpp"
#include "levelcore_fixture.hpp"

using game::MainScript;
using levelcoretest::LevelCoreTest;

namespace {

const std::string kMenu = "UICanvas/menu";
const std::string kBoard = "UICanvas/scorePanel/panelboard";

// Names come in child order, which is the order of the buttons in the menu. The title is left out
// so that the list holds buttons only. The path must exist, as find is not checked.
std::vector<std::string> childNames(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& c : engine::GameObject::find(path)->children())
        if (c->name() != "menuTitle") out.push_back(c->name());
    return out;
}

TEST_F(LevelCoreTest, MenuTypesNameAndLabelTheButtons) {
    startLevel();
    struct Case {
        int type;
        std::vector<std::string> names;
        std::vector<std::string> labels;
        const char* sound;
    };
    // In type 2 the third button is named buttonMore but labelled btnMore, so names and labels are
    // listed separately and must not be derived from each other.
    for (const Case& c : {Case{0, {"btnResume", "btnRetry", "btnLevel"}, {"btnResume", "btnRetry", "btnLevel"}, ""},
                          Case{2, {"btnRetry", "btnLevel", "buttonMore"}, {"btnRetry", "btnLevel", "btnMore"}, "gameover"}}) {
        SCOPED_TRACE(c.type);
        obj("Main")->sendMessage("showMenu", c.type);
        ASSERT_NE(obj(kMenu), nullptr);
        EXPECT_EQ(childNames(kMenu), c.names);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(text(kMenu + "/" + c.names[i] + "/Text"), c.labels[i]);
        if (*c.sound) {
            EXPECT_EQ(playTimes(c.sound).size(), 1u);
        }
        // Type 0 also closes a menu opened with type 2. Without this the next pass would find the
        // menu open, and its showMenu would hide it instead of building it.
        controller().showMenu(0);  // hides it again
    }
    EXPECT_TRUE(playTimes("applaud").empty());
}

TEST_F(LevelCoreTest, TitleFollowsTheFlagsWithWinFirst) {
    startLevel();
    controller().showMenu(0);
    auto* panel = obj(kMenu)->getComponent<game::PanelMenu>();
    struct Case {
        bool paused, won, failed;
        const char* title;
    };
    // The order is win, then fail, then pause: paused and failed together give gameFail, and all
    // three give gameWin. With no flag set the title is gameFail too, so gamePause needs the pause
    // flag and neither of the others.
    for (Case c : {Case{true, false, false, "gamePause"}, Case{true, true, true, "gameWin"}, Case{true, false, true, "gameFail"},
                   Case{false, false, true, "gameFail"}, Case{false, false, false, "gameFail"}}) {
        MainScript::flags().isPaused = c.paused;
        MainScript::flags().isWin = c.won;
        MainScript::flags().isFail = c.failed;
        // The same type is passed each time, so the differences between the titles come from the
        // flags alone.
        panel->showMenuTitle(3);
        EXPECT_EQ(text(kMenu + "/menuTitle"), c.title) << c.paused << c.won << c.failed;
    }
}

TEST_F(LevelCoreTest, PauseMenuAlsoWritesTheTimeScoreClampedAtZero) {
    startLevel();
    // 620 - 700 is -80, which must be written as 0.
    data().timeElasped = 700;
    controller().showMenu(0);
    EXPECT_EQ(data().cLevelScore, 0);
    EXPECT_EQ(text(kBoard + "/TimeScore"), "0");
    data().timeElasped = 12;
    // The first call hides the open menu and the second opens it again, which recomputes the
    // score: 620 - 12 = 608.
    controller().showMenu(0);
    controller().showMenu(0);
    EXPECT_EQ(data().cLevelScore, 608);
}

// Level 7's target is 45.
struct StarsCase {
    int score;
    int stars;
};
class LevelStars : public LevelCoreTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(LevelStars, StarRuleSavesAndRevealsThatManyStars) {
    const StarsCase& c = GetParam();
    SCOPED_TRACE(c.score);
    startLevel();
    // Set directly because a win could not give these scores: with the clock between 0 and 59 they
    // run from 561 to 620, far above the target.
    data().cLevelScore = c.score;
    obj("UICanvas/scorePanel")->broadcastMessage("showStars");
    // Long enough for three stars: the last one starts 2.1 s after the message and settles a
    // second later.
    runFor(3.5);
    EXPECT_EQ(data().cLevelStar, c.stars);
    // The default of -1 tells a missing key from a saved 0, so the case without stars must still
    // write its result.
    EXPECT_EQ(engine::Prefs::getInt("levelStar_6", -1), c.stars);
    EXPECT_EQ(data().lvStar.at(6), c.stars);
    for (int i = 0; i < 3; ++i) {
        const std::string star = "star" + std::to_string(i);
        EXPECT_EQ(playTimes(star).size(), i < c.stars ? 1u : 0u) << star;
        EXPECT_EQ(obj(star)->getComponent<engine::Image>()->enabled(), i < c.stars) << star;
    }
}

// Reaching the target of 45 gives three stars, 35 (ten below) gives two and 30 (fifteen below)
// gives one. 29 is one point short of a star.
INSTANTIATE_TEST_SUITE_P(Cases, LevelStars,
                         ::testing::Values(StarsCase{45, 3}, StarsCase{46, 3}, StarsCase{35, 2}, StarsCase{30, 1},
                                           StarsCase{29, 0}));

TEST_F(LevelCoreTest, SavedStarsAreNeverLowered) {
    // Stored before the level starts, so that the list in memory already holds 3 when the weaker
    // run is rated.
    engine::Prefs::setInt("levelStar_6", 3);
    startLevel();
    ASSERT_EQ(data().lvStar.at(6), 3);
    data().cLevelScore = 35;
    obj("UICanvas/scorePanel")->broadcastMessage("showStars");
    // The rating of this run is kept apart from the best one: it drops to 2 while the saved value
    // and the list stay at 3.
    EXPECT_EQ(data().cLevelStar, 2);
    EXPECT_EQ(engine::Prefs::getInt("levelStar_6"), 3);
    EXPECT_EQ(data().lvStar.at(6), 3);
}

TEST_F(LevelCoreTest, LastLevelWinMenuDisablesNextAndLeadsToTheTitle) {
    startLevel("level35");
    obj("Main")->sendMessage("gameWinUI");
    ASSERT_NE(obj(kBoard + "/btnNext"), nullptr);
    auto* next = obj(kBoard + "/btnNext")->getComponent<engine::Button>();
    EXPECT_FALSE(next->isInteractable());
    EXPECT_EQ(obj(kBoard + "/btnNext/Text")->getComponent<engine::Text>()->color,
              engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(text(kBoard + "/btnTitle/Text"), "btnTitle");

    // press() calls the click of the button component directly, with no pointer involved, so it is
    // the button itself that has to refuse while it is not interactable.
    press(kBoard + "/btnNext");
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "level35") << "the disabled button does nothing";
    press(kBoard + "/btnTitle");
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "MainMenu");
    // The flags are reached without a controller instance and carry over from one level to the
    // next, so leaving for the title has to clear them.
    EXPECT_FALSE(MainScript::flags().isWin || MainScript::flags().isPaused || MainScript::flags().isFail);
}

TEST_F(LevelCoreTest, PanelupLeavesTheLevelPaused) {
    startLevel();
    obj(kBoard)->sendMessage("panelup");
    EXPECT_TRUE(MainScript::flags().isPaused);
}

}  // namespace
