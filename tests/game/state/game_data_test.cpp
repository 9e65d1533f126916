// The game data record: resetting from the scene name, the per-level tables, the first-run
// state that the start-up loads, and the game section of the run report.
#include <gtest/gtest.h>

#include "engine/prefs/pref_store.hpp"
#include "engine/runtime/run_report.hpp"
#include "engine/ui/text.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/state/game_fixture.hpp"

using namespace gametest;
using game::GameData;

namespace {

// Checks the game data record and what fills it, using small scenes written as JSON in memory.
// Each test adds its scenes first and then starts the engine, because the build list is made from
// them at that moment; loading a scene then sets the name that the level lookups work from. The
// record outlives a scene change, so tests put marker values in it before the call they check.
// Saved progress takes another path: it goes into the preferences, and GameManager copies it into
// the record.
class GameDataTest : public GameFixture {};

// Runs every name through one engine and one record. A good name replaces both the level and the
// timer ("level7" gives 7 and 0), while a refused one leaves both as they were (3 and 42). The
// tutorial step, instant count and score go to 0 either way.
TEST_F(GameDataTest, ResetDataReadsTheLevelNumberOnlyFromLevelScenes) {
    struct Case {
        const char* scene;
        int cLevel;       // after the reset, from cLevel = 3, timeElasped = 42
        int timeElasped;
        // True only for names that begin with lowercase "level" but give no usable number. Menu
        // scenes also keep the old level, but without a warning.
        bool warns;
    };
    const Case cases[] = {
        {"level7", 7, 0, false},
        {"level35", 35, 0, false},
        {"LevelMenu", 3, 42, false},
        {"MainMenu", 3, 42, false},
        {"levelSelect", 3, 42, true},
        {"level", 3, 42, true},
        {"level007", 7, 0, false},
        // Only digits follow "level": no sign, no spaces, nothing after the number.
        {"level-3", 3, 42, true},
        {"level+7", 3, 42, true},
        {"level 7", 3, 42, true},
        {"level7x", 3, 42, true},
        {"level99999999999", 3, 42, true},
    };
    for (const Case& c : cases) addScene(c.scene, json::array());
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        // Cleared after the load, so the count below covers this reset alone.
        engine::log::clear();
        GameData* d = GameData::getInstance();
        // 3 and 42 are results that no parsed name in the table gives, so a kept value cannot be
        // mistaken for a written one.
        d->cLevel = 3;
        d->timeElasped = 42;
        d->tutorStep = d->instantCount = d->score = 9;
        d->resetData();
        EXPECT_EQ(d->cLevel, c.cLevel);
        EXPECT_EQ(d->timeElasped, c.timeElasped);
        EXPECT_EQ(d->tutorStep, 0);
        EXPECT_EQ(d->instantCount, 0);
        EXPECT_EQ(d->score, 0);
        EXPECT_EQ(engine::log::count("no level number", engine::log::Level::Warning), c.warns ? 1 : 0);
    }
}

// The rows sit on both sides of each change: the best score moves from 44 to 45 between levels 4
// and 5, and the second value is 15 at level 20 but 10 at 19 and 21. Level 0 gets the same
// fallback, 40 and 5, as a scene that is no level.
TEST_F(GameDataTest, LevelTablesAtTheirEdges) {
    struct Case {
        const char* scene;
        int best;
        int anum;
    };
    const Case cases[] = {
        {"level1", -999949, 10}, {"level2", 44, 10}, {"level4", 44, 10},  {"level5", 45, 10},
        {"level19", 45, 10},     {"level20", 45, 15}, {"level21", 45, 10}, {"level35", 45, 10},
        {"level0", 40, 5},       {"MainMenu", 40, 5},
    };
    for (const Case& c : cases) addScene(c.scene, json::array());
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        GameData* d = GameData::getInstance();
        EXPECT_EQ(d->getBestScore(), c.best);
        // getBestScore() also leaves its result in this field, which must follow the scene even
        // though the record still holds the previous case's value.
        EXPECT_EQ(d->bestScoreBase, c.best);
        EXPECT_EQ(d->getLevelAnum(), c.anum);
    }
}

// The menu panel's tutorial line reads the level number from the scene name by the same rule
// as the reset: a sign, a space or junk after the number makes no level, and no line.
TEST_F(GameDataTest, InstructionLineRefusesALevelNameTheResetRefuses) {
    // The label starts as "?", so an empty text at the end proves that the panel cleared it and
    // did not just leave it alone.
    const json objects = json::array({
        musicObject(),
        localizationObject(),
        {{"name", "instruction"}, {"rect", json::object()}, {"components", json::array({{{"type", "Text"}, {"text", "?"}}})}},
        {{"name", "menu"}, {"rect", json::object()}, {"components", json::array({{{"type", "PanelMenu"}}})}},
    });
    for (const char* name : {"level1", "level1x", "level 1"}) addScene(name, objects);
    start();
    const std::string line1 = "Tap the cracked block\nto open the way!";
    for (auto [scene, line] : {std::pair{"level1", line1}, std::pair{"level1x", std::string()},
                               std::pair{"level 1", std::string()}}) {
        SCOPED_TRACE(scene);
        load(scene);
        frames(2);
        auto* label = engine::GameObject::find("instruction")->getComponent<engine::Text>();
        EXPECT_EQ(label->text, line);
    }
}

// Compares the address as well as a value: loading the second scene must neither replace the
// record nor reset it.
TEST_F(GameDataTest, GetInstanceKeepsOneRecordAcrossScenes) {
    addScene("level1", json::array());
    addScene("level2", json::array());
    start();
    load("level1");
    GameData* d = GameData::getInstance();
    d->cLevelScore = 600;
    load("level2");
    EXPECT_EQ(GameData::getInstance(), d);
    EXPECT_EQ(GameData::getInstance()->cLevelScore, 600);
}

// Step 1 is the only one of the three with a line; its neighbours 0 and 2 give an empty string,
// not an error.
TEST_F(GameDataTest, TutorTextOnlyForTheFirstLevel) {
    addScene("level1", json::array({localizationObject()}));
    start();
    load("level1");
    GameData* d = GameData::getInstance();
    EXPECT_EQ(d->getTutorText(1), "Tap the cracked block\nto open the way!");
    EXPECT_EQ(d->getTutorText(2), "");
    EXPECT_EQ(d->getTutorText(0), "");
}

TEST_F(GameDataTest, FirstRunStartUpFindsEveryKeyAbsentAndWritesNone) {
    addScene("MainMenu", json::array({musicObject(), localizationObject()}));
    start();
    load("MainMenu");
    GameData* d = GameData::getInstance();
    // Nonzero markers, so the zeros below must come from the load and not from a fresh record.
    d->bestScore = d->levelPassed = d->isSoundOn = d->isSfxOn = 7;
    // Called for its effect: creating the manager runs the start-up load.
    game::GameManager::getInstance();
    EXPECT_EQ(d->bestScore, 0);
    EXPECT_EQ(d->levelPassed, 0);
    EXPECT_EQ(d->isSoundOn, 0);
    EXPECT_EQ(d->isSfxOn, 0);
    EXPECT_EQ(d->lvStar, std::vector<int>(35, 0));
    // Reading an absent key must not store its default; on failure the dump shows which keys
    // appeared.
    EXPECT_TRUE(engine::Prefs::all().empty()) << engine::Prefs::all().dump();
}

// Score keys count from 1 to 35 but star keys from 0 to 34, so each range is seeded at both ends
// and with keys just outside it.
TEST_F(GameDataTest, StartUpLoadsProgressWithScoresFromOneAndStarsFromZero) {
    addScene("MainMenu", json::array({musicObject()}));
    start();
    engine::Prefs::setInt(game::keys::levelScore(1), 610);
    engine::Prefs::setInt(game::keys::levelScore(35), 580);
    engine::Prefs::setInt(game::keys::levelScore(0), 999);   // not a level
    engine::Prefs::setInt(game::keys::levelScore(36), 999);  // not a level
    engine::Prefs::setInt(game::keys::levelStar(0), 3);
    engine::Prefs::setInt(game::keys::levelStar(34), 2);
    engine::Prefs::setInt(game::keys::levelStar(35), 1);  // beyond the last level
    engine::Prefs::setInt(game::keys::levelPassed, 12);
    engine::Prefs::setInt(game::keys::sound, 1);
    engine::Prefs::setInt(game::keys::sfx, 1);
    load("MainMenu");
    game::GameManager::getInstance();
    GameData* d = GameData::getInstance();
    // 610 + 580; counting either stray 999 would raise the sum.
    EXPECT_EQ(d->bestScore, 1190);
    EXPECT_EQ(d->levelPassed, 12);
    EXPECT_EQ(d->isSoundOn, 1);
    EXPECT_EQ(d->isSfxOn, 1);
    ASSERT_EQ(d->lvStar.size(), 35u);
    EXPECT_EQ(d->lvStar[0], 3);
    EXPECT_EQ(d->lvStar[34], 2);

    // A later run of the start-up reads again; the in-memory copy follows the store.
    engine::Prefs::setInt(game::keys::levelScore(2), 600);
    game::GameManager::getInstance()->init();
    // 610 + 600 + 580. The sum starts again from zero on each load; adding to the old total would
    // give 2980.
    EXPECT_EQ(d->bestScore, 1790);
}

TEST_F(GameDataTest, RunReportGameSection) {
    addScene("level7", json::array({musicObject()}));
    start();
    // Asking for the report must not create the record, so the entry is null until something uses
    // it.
    EXPECT_TRUE(engine::report::sections()["game"]["GameData"].is_null());
    load("level7");
    GameData* d = GameData::getInstance();
    d->resetData();
    game::MainScript::flags().isWin = true;
    // A stopped clock alone does not count as a pause: isPaused below stays false.
    engine::Time::setTimeScale(0.0);
    // A copy taken now; later changes need a new call to sections(), as at the end of the test.
    json g = engine::report::sections()["game"];
    EXPECT_EQ(g["isWin"], true);
    EXPECT_EQ(g["isPaused"], false);
    EXPECT_EQ(g["isFail"], false);
    EXPECT_EQ(g["timeScale"], 0.0);
    EXPECT_EQ(g["GameData"]["cLevel"], 7);
    // The star list stays null until the start-up load fills it, which the last check shows with
    // 35 entries.
    EXPECT_TRUE(g["GameData"]["lvStar"].is_null());
    EXPECT_TRUE(g["GameData"]["main"].is_null());
    EXPECT_EQ(g["GameData"]["lastWindow"], "startSplash");
    // Only the presence of these names is checked, so a field whose value is null still passes.
    for (const char* field : {"interval", "timeElasped", "cLevelStar", "cLevelScore", "maing", "totalLevel",
                              "levelPassed", "isSoundOn", "isSfxOn", "bestScore", "bestScoreBase", "tutorStep",
                              "instantCount", "nItem", "nPlayer", "gDir", "starCollected", "score", "nAnmu",
                              "isNotEdit", "nStars", "startArrange", "levelScore", "levelStar", "isAdmob"})
        EXPECT_TRUE(g["GameData"].contains(field)) << field;
    game::GameManager::getInstance();
    EXPECT_EQ(engine::report::sections()["game"]["GameData"]["lvStar"].size(), 35u);
}

}  // namespace
