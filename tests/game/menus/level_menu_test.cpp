// Level select: buttons, locks, stars, pages, the swipe decision, fades and scene changes.
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

using LevelSelect = MenusTest;

// Every level button made by the menu, page by page (the inactive template copies left out).
std::vector<engine::GameObject*> levelButtons() {
    // The menu's objects own the buttons. These plain pointers are good only until the scene
    // changes, so collect them again after a load.
    std::vector<engine::GameObject*> out;
    for (const auto& page : menu().gContainer)
        for (const auto& child : page->children())
            if (child->activeSelf()) out.push_back(child.get());
    return out;
}

engine::Text* label(engine::GameObject* button) { return button->getComponentInChildren<engine::Text>(true); }

// False when the child is missing, its object is inactive or its image is disabled. A child that
// is active must have an image component, since that result is not checked.
bool imageOn(engine::GameObject* button, const std::string& child) {
    engine::Transform* t = button->transform().find(child);
    return t && t->gameObject().activeSelf() && t->gameObject().getComponent<engine::Image>()->enabled();
}

struct Progress {
    // The highest level passed, counted from 1, where 0 means none; lastOpen is one more than
    // this.
    int levelPassed;
    int lastOpen;
    const char* continues;
};
using LevelSelectProgress = MenusCaseTest<Progress>;

TEST_P(LevelSelectProgress, OpensLevelsUpToOnePastTheHighestPassedAndContinuesThere) {
    const Progress c = GetParam();
    engine::Prefs::setInt("levelPassed", c.levelPassed);
    openLevelMenu();

    auto buttons = levelButtons();
    ASSERT_EQ(buttons.size(), 35u);
    for (int n = 1; n <= 35; ++n) {
        engine::GameObject* b = buttons[static_cast<size_t>(n - 1)];
        const bool open = n <= c.lastOpen;
        EXPECT_EQ(label(b)->text, std::to_string(n));
        EXPECT_EQ(label(b)->enabled(), open) << n;
        EXPECT_EQ(b->transform().find("lock")->gameObject().activeSelf(), !open) << n;
        // Only open levels get the name "level" plus their number. Tests that tap or look up a
        // button by that path therefore need the level to be unlocked first.
        EXPECT_EQ(b->name() == "level" + std::to_string(n), open) << n;
    }

    click("Canvas/confirm");
    // The change comes about a second after the click: at 0.9 s the menu is still the active scene
    // and at 1.1 s the level is.
    runFor(0.9);
    EXPECT_EQ(scene(), "LevelMenu");
    runFor(0.2);
    EXPECT_EQ(scene(), c.continues);
    // cLevel counts from 0 here, so continuing at level 4 stores 3.
    EXPECT_EQ(game::GameData::getInstance()->cLevel, c.lastOpen - 1);
}

INSTANTIATE_TEST_SUITE_P(Passed, LevelSelectProgress,
                         ::testing::Values(Progress{0, 1, "level1"}, Progress{3, 4, "level4"}, Progress{34, 35, "level35"}),
                         [](const auto& info) { return std::to_string(info.param.levelPassed); });

using LevelSelectDamaged = MenusCaseTest<int>;

// 35 and 1000 would lead to levels 36 and 1001, which do not exist, and are brought down to level
// 35; -4 is brought up to level 1. Even 35 is out of range, because winning the last level does
// not raise levelPassed.
TEST_P(LevelSelectDamaged, ContinueWithADamagedLevelPassedStillOpensALevel) {
    const int passed = GetParam();
    engine::Prefs::setInt("levelPassed", passed);
    openLevelMenu();
    click("Canvas/confirm");
    runFor(1.1);
    EXPECT_EQ(scene(), passed < 0 ? "level1" : "level35");
}

// GoogleTest accepts only letters, digits and underscores in these names, so -4 has to be written
// as minus4.
INSTANTIATE_TEST_SUITE_P(Passed, LevelSelectDamaged, ::testing::Values(35, 1000, -4),
                         [](const auto& info) { return info.param < 0 ? "minus" + std::to_string(-info.param) : std::to_string(info.param); });

TEST_F(LevelSelect, ShowsSavedStarsAndTheTotalScore) {
    engine::Prefs::setInt("levelPassed", 3);
    // Star keys count from 0 and score keys from 1: levelStar_0 belongs to level 1 and levelStar_2
    // to level 3. Level 2 has a score but no stars. The total is 600 + 581 = 1181.
    engine::Prefs::setInt("levelStar_0", 2);
    engine::Prefs::setInt("levelStar_2", 3);
    engine::Prefs::setInt("levelScore_1", 600);
    engine::Prefs::setInt("levelScore_3", 581);
    openLevelMenu();
    auto buttons = levelButtons();
    const std::vector<std::vector<bool>> expected = {{true, true, false}, {false, false, false}, {true, true, true}};
    for (size_t i = 0; i < expected.size(); ++i)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(imageOn(buttons[i], "star" + std::to_string(k)), expected[i][static_cast<size_t>(k - 1)])
                << "level " << i + 1 << " star" << k;
    EXPECT_EQ(obj("Canvas/txtScore")->getComponent<engine::Text>()->text, "Total Score: 1181");
    EXPECT_EQ(label(obj("Canvas/confirm"))->text, "Continue");
}

TEST_F(LevelSelect, BuildsFourPagesOfTenAndOneDotEach) {
    openLevelMenu();
    game::LevelMenu& m = menu();
    // This is the index of the last page and not their number: 35 levels at ten a page fill pages
    // 0 to 3, the last with five.
    EXPECT_EQ(m.pages, 3);
    ASSERT_EQ(m.gContainer.size(), 4u);
    ASSERT_EQ(m.pageDots.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(m.pageDots[static_cast<size_t>(j)]->name(), "dot_" + std::to_string(j));
        // The dot of the current page is opaque and the others are at half strength.
        const float alpha = m.pageDots[static_cast<size_t>(j)]->getComponentInChildren<engine::Image>()->color.a;
        EXPECT_FLOAT_EQ(alpha, j == 0 ? 1.0f : 0.5f);
    }
    std::vector<std::string> lastPage;
    for (const auto& child : m.gContainer[3]->children())
        if (child->activeSelf()) lastPage.push_back(label(child.get())->text);
    EXPECT_EQ(lastPage, (std::vector<std::string>{"31", "32", "33", "34", "35"}));
    // Pages sit one screen width apart (1280 reference pixels at 1280x720).
    EXPECT_FLOAT_EQ(m.gContainer[2]->transform().localPosition().x, 2560.0f);
}

// Drags the pages by dx screen pixels from a resting page, ends the swipe with force and
// lets the page tween finish.
struct SwipeCase {
    // Pages count from 0, so 3 is the last one.
    int fromPage;
    float dx;
    // In these cases 0.5 counts as a slow drag, while 3 and above, in either direction, counts as
    // a flick.
    float force;
    int toPage;
};

TEST_F(LevelSelect, SwipeTurnsThePageByHowFarAndHowFastItWasDragged) {
    // At rest the current page is centred (x = 640); a slow drag needs x < 320 to go forward
    // and x > 1280 to go back, a flick x < 640 or x > 640.
    const SwipeCase cases[] = {
        {0, -330, 0.5f, 1}, {0, -300, 0.5f, 0},   // slow, forward
        {1, 650, 0.5f, 0},  {1, 600, 0.5f, 1},    // slow, back
        {1, -1, 3.0f, 2},   {1, 1, -3.0f, 0},     // flicks: the side decides, not the sign
        {1, 0, 3.0f, 1},                          // a flick leaving the page centred returns
        {0, 700, 0.5f, 0},  {0, 5, 15.0f, 0},     // nothing before the first page
        {3, -400, 0.5f, 3}, {3, -5, 15.0f, 3},    // nor after the last
    };
    openLevelMenu();
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.fromPage) + " dx " + std::to_string(c.dx) + " force " +
                     std::to_string(c.force));
        game::LevelMenu& m = menu();
        // Setting the page alone moves nothing. returnPage() slides the row to it, and the wait
        // lets that tween end so that each case starts at rest whatever the one before did.
        m.page = c.fromPage;
        m.returnPage();
        runFor(0.4);
        ASSERT_TRUE(m.canmove);
        m.move(c.dx);
        EXPECT_TRUE(m.isMoving);
        // From page 0 a slow drag of -330 puts the page at 640 - 330 = 310, under 320, and turns
        // it, while -300 leaves it at 340 and it returns. Backwards, 650 reaches 1290 and turns,
        // but 600 reaches only 1240.
        m.swipePage(c.force);
        EXPECT_EQ(m.page, c.toPage);
        // The moving flag outlives swipePage() until the end of the frame. A level button released
        // in that same frame can then still tell that a drag was going on.
        frame();
        EXPECT_FALSE(m.isMoving) << "cleared at the end of the frame of the swipe";
        runFor(0.35);
        EXPECT_TRUE(m.canmove);
        // The row moves left by one page width per page, so page 2 rests at -2560.
        EXPECT_FLOAT_EQ(pageRow()->transform().localPosition().x, -1280.0f * static_cast<float>(c.toPage));
    }
}

TEST_F(LevelSelect, DotTapDuringAPageTweenRetargetsAtOnceWhileArrowsWait) {
    openLevelMenu();
    game::LevelMenu& m = menu();
    m.GoRight();
    // Three frames are 0.05 s, well inside the page tween.
    frame(3);
    EXPECT_FALSE(m.canmove);
    m.GoRight();  // refused while the tween runs
    EXPECT_EQ(m.page, 1);
    // Unlike the arrows, a dot replaces the running tween. The page becomes 3 at once and the row
    // ends at -3 * 1280 = -3840, not at the page the arrow was heading for.
    click("Canvas/dots/dot_3/btn");
    EXPECT_EQ(m.page, 3);
    runFor(0.35);
    EXPECT_TRUE(m.canmove);
    EXPECT_FLOAT_EQ(pageRow()->transform().localPosition().x, -3840.0f);
    EXPECT_FLOAT_EQ(m.pageDots[3]->getComponentInChildren<engine::Image>()->color.a, 1.0f);
    EXPECT_EQ(plays("push"), 1);
}

TEST_F(LevelSelect, PageTweensIgnoreTheTimeScale) {
    openLevelMenu();
    // A menu opened while the game is stopped must still turn its pages, so the tween has to
    // finish with the scale at zero.
    engine::Time::setTimeScale(0.0);
    menu().GoRight();
    runFor(0.35);
    EXPECT_FLOAT_EQ(pageRow()->transform().localPosition().x, -1280.0f);
}

TEST_F(LevelSelect, TapDuringTheOpeningFadeOnlyClicks) {
    // Loads the scene directly instead of through openLevelMenu(), so that the tap falls within
    // the opening fade.
    load("LevelMenu");
    frame(5);
    play("tap Canvas/mainContainer/pages/page/level1");
    // Longer than the second or so that leaving takes, so a load that was merely delayed by the
    // fade would show up here.
    runFor(2.0);
    EXPECT_EQ(plays("click"), 1);
    EXPECT_EQ(scene(), "LevelMenu");

    // After the fade the same tap plays the level.
    play("tap Canvas/mainContainer/pages/page/level1");
    runFor(1.2);
    EXPECT_EQ(scene(), "level1");
}

TEST_F(LevelSelect, LevelReleasedAtTheEndOfADragIsIgnoredButClicks) {
    // Opens level 3; a locked button would not have the name used in the path below.
    engine::Prefs::setInt("levelPassed", 5);
    openLevelMenu();
    // The centre is taken from the rectangle, so the drag starts on the button whatever the
    // layout.
    auto* rect = dynamic_cast<engine::RectTransform*>(&obj("Canvas/mainContainer/pages/page/level3")->transform());
    const glm::vec3 c = rect->worldCenter();
    // A short drag that starts and ends on the button: the pages move a little, and the
    // release over the button is the swipe's last frame.
    play("drag " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.x + 6) + " " +
         std::to_string(c.y) + " 0.1");
    // Time enough for a level load to have finished, had the release been taken as a tap.
    runFor(2.0);
    EXPECT_EQ(plays("click"), 1);
    EXPECT_EQ(scene(), "LevelMenu");
    EXPECT_FALSE(menu().isMoving);
    EXPECT_EQ(menu().page, 0);
}

struct Leave {
    const char* name;
    // A member pointer, so that one test body can run each way of leaving the menu.
    void (game::LevelMenu::*op)();
    const char* scene;
    // True when the scene changes only after the fade, false when it has changed by the next
    // frame.
    bool fades;
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.name; }
using LevelSelectLeaves = MenusCaseTest<Leave>;

TEST_P(LevelSelectLeaves, BackAndDirectLoads) {
    const Leave c = GetParam();
    openLevelMenu();
    (menu().*c.op)();
    frame();
    // One frame separates the two kinds: backMain is still fading over the level menu, while the
    // direct loads have already arrived.
    EXPECT_EQ(scene(), c.fades ? "LevelMenu" : c.scene);
    runFor(1.1);
    EXPECT_EQ(scene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(By, LevelSelectLeaves,
                         ::testing::Values(Leave{"backMain", &game::LevelMenu::backMain, "MainMenu", true},
                                           Leave{"loadGameScene", &game::LevelMenu::loadGameScene, "Game", false},
                                           Leave{"loadMainScene", &game::LevelMenu::loadMainScene, "MainMenu", false},
                                           Leave{"loadMoreScene", &game::LevelMenu::loadMoreScene, "MoreGames", false},
                                           Leave{"loadShopScene", &game::LevelMenu::loadShopScene, "Shop", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menustest
