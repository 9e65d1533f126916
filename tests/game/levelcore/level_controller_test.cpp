// The level controller through a small level scene: start-up, the level clock, the win
// sequence and what a win saves.
#include <glm/glm.hpp>

#include "engine/core/type_registry.hpp"
#include "engine/runtime/run_report.hpp"
#include "levelcore_fixture.hpp"

using game::MainScript;
using levelcoretest::LevelCoreTest;

namespace {

// The object at the path must exist, because the result of find is dereferenced unchecked. The
// position is relative to the parent, so the numbers below stay the same wherever the parent panel
// is.
glm::vec3 localPos(const std::string& path) {
    return engine::GameObject::find(path)->transform().localPosition();
}

// Reaches the controller by message name instead of through controller(). A level must be loaded
// first, since a missing "Main" object would be a null dereference.
void win() { engine::GameObject::find("Main")->sendMessage("gameWinUI"); }

TEST_F(LevelCoreTest, FirstFrameHidesTheMenuStartsMusicAndShowsTheLevel) {
    MainScript::flags().isPaused = true;  // carried over from a paused level
    startLevel("level7");
    EXPECT_EQ(data().cLevel, 7);
    EXPECT_EQ(data().main.get(), &controller());
    EXPECT_EQ(obj("UICanvas/menu"), nullptr) << "the menu is hidden at the end of the first frame";
    EXPECT_FALSE(MainScript::flags().isPaused);
    EXPECT_EQ(text("levelText"), "Level: 7");
    EXPECT_EQ(game::GameManager::getInstance()->musicName, "bgmusic");
}

TEST_F(LevelCoreTest, LastWindowBecomesGameWhenALevelStarts) {
    // Read before any scene load, so this is the starting value that the level start has to
    // replace.
    EXPECT_EQ(game::GameData::getInstance()->lastWindow, "startSplash");
    startLevel("level7");
    EXPECT_EQ(game::GameData::getInstance()->lastWindow, "game");
    // The run report must give the same window as the singleton, under the game section.
    EXPECT_EQ(engine::report::sections()["game"]["GameData"]["lastWindow"], "game");
}

// The constraint set is unread, but scenes set it like the controller's other fields: a list
// of axis names, unknown names refused.
TEST_F(LevelCoreTest, AnimalConstaintsIsASceneField) {
    const engine::TypeInfo& type = engine::TypeRegistry::instance().of<MainScript>();
    const engine::FieldInfo* field = type.field("animalConstaints");
    ASSERT_NE(field, nullptr);
    // A bare instance made from the type description is enough here: the field is saved and loaded
    // without a scene or an engine frame.
    auto c = type.create();
    engine::SaveContext save;
    engine::LoadContext load;
    EXPECT_EQ(field->save(*c, save), nlohmann::json::array());
    // The repeated FreezeRotationZ and the order are deliberate: three names go in and two come
    // out, FreezePositionX first. The field therefore behaves as a set with its own output order,
    // not as a stored list.
    field->load(*c, {"FreezeRotationZ", "FreezePositionX", "FreezeRotationZ"}, load);
    EXPECT_EQ(field->save(*c, save), (nlohmann::json{"FreezePositionX", "FreezeRotationZ"}));
    // The braces build a one-element array and the parentheses a bare value. The second case
    // therefore holds a valid axis name and is refused for its shape alone, while the first has
    // the right shape and an unknown name.
    for (const nlohmann::json& bad : {nlohmann::json{"FreezeScale"}, nlohmann::json("FreezePositionX"),
                                      nlohmann::json(3)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(field->load(*c, bad, load), engine::FieldError);
    }
}

TEST_F(LevelCoreTest, ClockTicksAtOnceThenEverySecondAndWrapsAtSixty) {
    startLevel();
    // startLevel() has run a single frame, so the 1 comes from the tick at 0 s and not from a
    // second having passed.
    EXPECT_EQ(data().timeElasped, 1);
    // The extra half second stops the run midway between two ticks, so frame rounding cannot push
    // one over the edge. The clock goes from 1 to 59 with the ticks at 1 to 58 s.
    runFor(58.5);  // ticks at 0..58 s
    EXPECT_EQ(data().timeElasped, 59);
    // The tick at 59 s would make 60 and gives 0 instead; the one after it counts from there
    // again.
    runFor(1.0);
    EXPECT_EQ(data().timeElasped, 0);
    runFor(1.0);
    EXPECT_EQ(data().timeElasped, 1);
}

TEST_F(LevelCoreTest, ClockSkipsItsFirstTickWhenAPauseCarriesOver) {
    MainScript::flags().isPaused = true;
    // A leftover value that is neither 0 nor 1, so the 0 below shows that the start resets the
    // clock. The pause is still set when the first tick is due and is lifted by the end of that
    // frame, so the next tick counts.
    data().timeElasped = 33;
    startLevel();
    EXPECT_EQ(data().timeElasped, 0);
    runFor(1.0);
    EXPECT_EQ(data().timeElasped, 1);
}

TEST_F(LevelCoreTest, ClockStandsStillWhilePausedOrWon) {
    startLevel();
    MainScript::flags().isPaused = true;
    runFor(3.0);
    EXPECT_EQ(data().timeElasped, 1);
    // The pause is lifted before the win flag is set, so that the second stretch shows the win
    // flag stopping the clock on its own.
    MainScript::flags().isPaused = false;
    MainScript::flags().isWin = true;
    runFor(3.0);
    EXPECT_EQ(data().timeElasped, 1);
}

TEST_F(LevelCoreTest, WinClosesDoorsOnUnscaledTimeAndSlidesTheBoardInAfterItsDelay) {
    startLevel();
    win();
    // With the scale at zero only unscaled tweens advance. The left door still travels from -1000
    // to -357 within 0.55 s, while the board stays at its starting height of 800.
    engine::Time::setTimeScale(0.0);
    runFor(0.55);
    EXPECT_FLOAT_EQ(localPos("leftdoorp").x, -357.0f);
    EXPECT_FLOAT_EQ(localPos("rightdoorp").x, 390.0f);
    EXPECT_FLOAT_EQ(localPos("UICanvas/scorePanel/panelboard").y, 800.0f) << "the board follows the time scale";
}

TEST_F(LevelCoreTest, WinTimelineScoreSaveBoardAndStarSounds) {
    startLevel();
    // Undoes the tick of the first frame. The score is 620 less the clock, so a clock left at 1
    // would give 619.
    data().timeElasped = 0;
    // Taken right before the win and on the unscaled clock, because playTimes() reports unscaled
    // times and the star sounds are measured from this point.
    const double t0 = engine::Time::unscaledTime();
    win();
    EXPECT_TRUE(MainScript::flags().isWin);
    EXPECT_TRUE(MainScript::flags().isPaused) << "gameWin runs in the same step";
    EXPECT_EQ(data().cLevelScore, 620);
    EXPECT_EQ(text("UICanvas/scorePanel/panelboard/TimeScore"), "620");
    EXPECT_EQ(engine::Prefs::getInt("levelScore_7"), 620);
    EXPECT_EQ(engine::Prefs::getInt("levelPassed"), 7);
    EXPECT_TRUE(obj("UICanvas/scorePanel")->getComponent<engine::Image>()->enabled());
    EXPECT_NE(obj("UICanvas/scorePanel/panelboard/btnNext"), nullptr);

    // The board is still on its way at 2.1 s and exactly in place at 2.25 s; the two checks
    // bracket its arrival at about 2.2 s.
    runFor(2.1);
    EXPECT_NE(localPos("UICanvas/scorePanel/panelboard"), glm::vec3(0, 27, 0));
    EXPECT_TRUE(playTimes("star0").empty());
    runFor(0.15);
    EXPECT_EQ(localPos("UICanvas/scorePanel/panelboard"), glm::vec3(0, 27, 0));
    runFor(3.2);  // the last star settles 2 + 1.1 s after the board is in

    ASSERT_EQ(playTimes("applaud").size(), 1u);
    const char* names[] = {"star0", "star1", "star2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        auto times = playTimes(names[i]);
        ASSERT_EQ(times.size(), 1u);
        // The first star sounds 0.1 s after the board is in and the others follow a second apart:
        // 2.3, 3.3 and 4.3 s after the win. The tolerance of 0.05 s is three frames of 1/60 s.
        EXPECT_NEAR(times[0] - t0, 2.2 + 0.1 + i, 0.05);
    }
    EXPECT_EQ(data().cLevelStar, 3);
    // Star keys count levels from 0 and score keys from 1, so level 7 saves levelStar_6 but
    // levelScore_7.
    EXPECT_EQ(engine::Prefs::getInt("levelStar_6"), 3);
    glm::vec3 s = obj("star2")->transform().localScale();
    EXPECT_NEAR(s.x, 0.7f, 1e-4);
    EXPECT_NEAR(s.y, 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
    EXPECT_TRUE(obj("star2")->getComponent<engine::Image>()->enabled());
}

TEST_F(LevelCoreTest, LateWinScoresFiveSixtyOneAndKeepsABetterSavedScore) {
    engine::Prefs::setInt("levelScore_7", 600);
    startLevel();
    // 59 is the highest value the clock shows before it wraps, which gives 620 - 59 = 561. The
    // board shows the score of this run even though the better 600 stays saved.
    data().timeElasped = 59;
    win();
    EXPECT_EQ(text("UICanvas/scorePanel/panelboard/TimeScore"), "561");
    EXPECT_EQ(engine::Prefs::getInt("levelScore_7"), 600);
}

TEST_F(LevelCoreTest, SecondWinChangesNothing) {
    startLevel();
    data().timeElasped = 0;
    win();
    frame();
    // A second win at 40 s would score 580, which would not replace 620 in any case. The single
    // applaud is what shows that the sequence did not start again.
    data().timeElasped = 40;
    win();
    runFor(0.5);
    EXPECT_EQ(engine::Prefs::getInt("levelScore_7"), 620);
    EXPECT_EQ(playTimes("applaud").size(), 1u);
}

TEST_F(LevelCoreTest, WinAfterAFallIsIgnored) {
    startLevel();
    // Sets by hand the state a fall leaves behind. The win message must then change nothing: no
    // flag, no saved score, no sound, and the doors stay at their open position.
    MainScript::flags().isFail = MainScript::flags().isPaused = true;
    win();
    runFor(0.6);
    EXPECT_FALSE(MainScript::flags().isWin);
    EXPECT_FLOAT_EQ(localPos("leftdoorp").x, -1000.0f);
    EXPECT_FALSE(engine::Prefs::hasKey("levelScore_7"));
    EXPECT_TRUE(playTimes("applaud").empty());
}

struct PassedCase {
    const char* level;
    int stored;  // -1: absent
    int expected;
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it has
// to stay in the namespace of PassedCase.
void PrintTo(const PassedCase& c, std::ostream* os) { *os << c.level << " stored " << c.stored; }
class LevelPassed : public LevelCoreTest, public ::testing::WithParamInterface<PassedCase> {};

TEST_P(LevelPassed, LevelPassedRisesButNeverOnTheLastLevel) {
    const PassedCase& c = GetParam();
    SCOPED_TRACE(std::string(c.level) + " stored " + std::to_string(c.stored));
    // A negative value leaves the key unwritten, which makes an absent record a different case
    // from a stored 0.
    if (c.stored >= 0) engine::Prefs::setInt("levelPassed", c.stored);
    startLevel(c.level);
    data().timeElasped = 0;
    win();
    EXPECT_EQ(engine::Prefs::getInt("levelPassed"), c.expected);
    // The last level leaves levelPassed alone but still saves its score.
    if (std::string(c.level) == "level35") {
        EXPECT_EQ(engine::Prefs::getInt("levelScore_35"), 620);
    }
}

// Level 7 raises an absent record or a 3 to 7 and leaves 7 and 9 as they are. Level 35 keeps 34,
// and with nothing stored the key still reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, LevelPassed,
                         ::testing::Values(PassedCase{"level7", -1, 7}, PassedCase{"level7", 3, 7}, PassedCase{"level7", 7, 7},
                                           PassedCase{"level7", 9, 9}, PassedCase{"level35", 34, 34},
                                           PassedCase{"level35", -1, 0}));

TEST_F(LevelCoreTest, NextLevelFromTheLastLevelGoesToTheTitle) {
    startLevel("level35");
    controller().nextLevel();
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "MainMenu");
}

TEST_F(LevelCoreTest, ShowMenuTogglesDuringPlayButOnlyRefreshesAWonLevel) {
    startLevel();
    controller().showMenu(0);
    ASSERT_NE(obj("UICanvas/menu"), nullptr);
    // The game is paused with the menu open, so the next showMenu has both to hide the menu and to
    // lift the pause.
    controller().pauseGame(0);
    controller().showMenu(0);
    EXPECT_EQ(obj("UICanvas/menu"), nullptr);
    EXPECT_FALSE(MainScript::flags().isPaused);

    controller().showMenu(0);
    // With the menu open and the win flag set, the same call no longer hides it. It rewrites the
    // title and leaves the pause on.
    MainScript::flags().isWin = MainScript::flags().isPaused = true;
    controller().showMenu(0);
    ASSERT_NE(obj("UICanvas/menu"), nullptr);
    EXPECT_EQ(text("UICanvas/menu/menuTitle"), "gameWin");
    EXPECT_TRUE(MainScript::flags().isPaused);
}

}  // namespace
