// The leaderboard button and the desktop leaderboard overlay: signed out it only logs; signed
// in to the local service it shows the total and each level's best score from the store, and
// the player closes it with its button or the back key.
#include <gtest/gtest.h>

#include "engine/prefs/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/services/LeaderboardOverlay.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/state/game_fixture.hpp"

using namespace gametest;
using game::GameManager;
using game::LeaderboardOverlay;

namespace {

// Fixture with a small title scene of its own: a Canvas carrying ButtonClick, and one button whose
// click is routed to that component's "Clicked" operation. Pressing the button therefore runs the
// same path through GameManager that the tests also call directly.
class LeaderboardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        json button = {{"name", "btnGC"},
                       {"rect", {{"anchoredPosition", {0, 0}}, {"sizeDelta", {200, 100}}}},
                       {"components", json::array({{{"type", "Image"}},
                                                   {{"type", "Button"},
                                                    {"onClick", json::array({{{"target", "Canvas"},
                                                                              {"component", "ButtonClick"},
                                                                              {"op", "Clicked"},
                                                                              {"arg", {{"object", "."}}}}})}}})}};
        addScene("MainMenu", json::array({musicObject(), localizationObject(), {{"name", "PanelFade"}},
                                          {{"name", "Canvas"},
                                           {"rect", json::object()},
                                           {"components", json::array({{{"type", "Canvas"}}, {{"type", "ButtonClick"}}})},
                                           {"children", json::array({button})}}}));
    }
    // Brings the title up with scores for levels 1 and 3 only, leaving level 2 as a gap, and
    // presses the button. The order matters: the refusal and the scores are in place before the
    // scene loads, and the log is cleared after start-up so that the tests count only what the
    // press wrote.
    void open(bool desktop) {
        start(desktop);
        if (!desktop) scriptedSocial()->authResult = false;
        engine::Prefs::setInt(game::keys::levelScore(1), 610);
        engine::Prefs::setInt(game::keys::levelScore(3), 590);
        load("MainMenu");
        frames(2);  // start-up and the sign-in's answer
        engine::log::clear();
        tap("Canvas/btnGC");
    }
    // Gives a readable marker for an object that is not found, so a failed comparison names the
    // path instead of dereferencing null. An object that is found must carry a Text.
    static std::string textOf(const std::string& path) {
        engine::GameObject* g = engine::GameObject::find(path);
        return g ? g->getComponent<engine::Text>()->text : "<missing " + path + ">";
    }
};

TEST_F(LeaderboardTest, SignedOutTheButtonOnlyLogs) {
    open(false);
    EXPECT_FALSE(GameManager::getInstance()->isAuthored);
    EXPECT_EQ(engine::log::count("showLeaderboard", engine::log::Level::Info), 1);
    // Every line is compared, not just counted, so an extra warning or error from the press fails
    // the test as well.
    for (const auto& l : engine::log::lines()) EXPECT_EQ(l.text, "showLeaderboard");
    EXPECT_EQ(scriptedSocial()->leaderboardShown, 0);
    EXPECT_FALSE(LeaderboardOverlay::isOpen());
}

TEST_F(LeaderboardTest, SignedInTheOverlayShowsTheStoredScoresAndClosesWithItsButton) {
    open(true);
    EXPECT_TRUE(GameManager::getInstance()->isAuthored);
    EXPECT_EQ(engine::log::count("showLeaderboard"), 1);
    ASSERT_TRUE(LeaderboardOverlay::isOpen());
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/title"), "Best scores");
    // 610 for level 1 plus 590 for level 3; levels without a stored score add nothing and show a
    // dash in the grid.
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/total"), "Total: 1200");
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/grid/level1"), "Level 1:  610");
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/grid/level2"), "Level 2:  -");
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/grid/level35"), "Level 35:  -");
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/btnClose/label"), "Close");

    // A second press while it is open refreshes it rather than stacking another.
    engine::Prefs::setInt(game::keys::levelScore(35), 600);
    // The overlay is still open here, so this call has to reread the store: 1200 plus the new 600
    // gives 1800.
    GameManager::getInstance()->ShowLeaderboard();
    frames(1);
    EXPECT_EQ(textOf("LeaderboardOverlay/panel/total"), "Total: 1800");
    // Rows added a second time by the refresh would raise this count even though the total above
    // is right.
    EXPECT_EQ(engine::GameObject::find("LeaderboardOverlay/panel/grid")->children().size(), 36u);

    tap("LeaderboardOverlay/panel/btnClose");
    EXPECT_FALSE(LeaderboardOverlay::isOpen());
    // The flag alone is not enough: the overlay's object must have left the scene too.
    EXPECT_EQ(engine::GameObject::find("LeaderboardOverlay"), nullptr);
}

// One key press must be used up by one receiver. The first closes the overlay and leaves no trace
// of the title's own handling; only the second reaches the title, which logs "MainMenu" as
// information and "exit" as an error.
TEST_F(LeaderboardTest, BackKeyClosesTheOverlayAndDoesNothingElse) {
    open(true);
    ASSERT_TRUE(LeaderboardOverlay::isOpen());
    engine::log::clear();
    pressBack();
    EXPECT_FALSE(LeaderboardOverlay::isOpen());
    EXPECT_EQ(engine::log::count("exit"), 0) << "the title screen's back key must wait for the next press";
    EXPECT_EQ(engine::log::count("MainMenu"), 0);
    pressBack();
    EXPECT_EQ(engine::log::count("MainMenu", engine::log::Level::Info), 1);
    EXPECT_EQ(engine::log::count("exit", engine::log::Level::Error), 1);
}

// Nothing closes the overlay here; loading a scene, even the same one again, must be enough to
// reset the open state.
TEST_F(LeaderboardTest, OverlayGoesWithItsScene) {
    open(true);
    ASSERT_TRUE(LeaderboardOverlay::isOpen());
    load("MainMenu");
    EXPECT_FALSE(LeaderboardOverlay::isOpen());
}

// Calls the manager directly, without the button. The score attempt is still logged, but the
// scripted service must have recorded no score, no progress and no request to show achievements.
TEST_F(LeaderboardTest, ScoresAndProgressNeverReachTheServiceSignedOut) {
    start();
    scriptedSocial()->authResult = false;
    load("MainMenu");
    frames(1);
    engine::log::clear();
    GameManager* gm = GameManager::getInstance();
    gm->ReportScore("com.Quarnel.bramPike", 600);
    gm->ReportProgress("firstWin", 100.0);
    gm->ShowAchievements();
    frames(1);
    EXPECT_EQ(engine::log::count("submitting score to GC...", engine::log::Level::Info), 1);
    EXPECT_TRUE(scriptedSocial()->reportedScores.empty());
    EXPECT_TRUE(scriptedSocial()->reportedProgress.empty());
    EXPECT_EQ(scriptedSocial()->achievementsShown, 0);
}

}  // namespace
