// A level in a window, clicked as a player clicks: the stuck notice's Retry starts the level
// again, and the pause menu takes a click over a block, which stays where it is.
#include "engine/core/clock.hpp"
#include "tests/game/window/window_fixture.hpp"

namespace windowtest {
namespace {

int loads(engine::Engine& e, const std::string& scene) {
    int n = 0;
    for (const std::string& s : e.scenes().loadedHistory()) n += s == scene;
    return n;
}

TEST_F(WindowedGame, ClickingTheStuckNoticesRetryStartsTheLevelAgain) {
    load("level2");
    ASSERT_TRUE(runUntil([] {
        engine::GameObject* n = engine::GameObject::find("UICanvas/stuckNotice");
        return n && n->activeInHierarchy();
    }, 40.0)) << "level 2 left alone gets stuck";
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held over two frames" : "inside one frame");
        const int before = loads(*engine_, "level2");
        auto retry = windowPointOf("UICanvas/stuckNotice/btnRetry");
        ASSERT_TRUE(retry);
        held ? clickHeld(*retry) : click(*retry);
        EXPECT_EQ(loads(*engine_, "level2"), before + 1) << "Retry did not start the level again";
        runUntil([] {
            engine::GameObject* n = engine::GameObject::find("UICanvas/stuckNotice");
            return n && n->activeInHierarchy();
        }, 40.0);
    }
}

TEST_F(WindowedGame, ThePauseMenuTakesAClickOverABlock) {
    load("level1");
    runFor(0.5);
    click("UICanvas/btnPause");
    auto block = windowPointOf("orangerRect");
    ASSERT_TRUE(block);
    ASSERT_EQ(engine::Time::timeScale(), 0.0) << "paused";
    click(*block);
    touch(*block);
    EXPECT_NE(engine::GameObject::find("orangerRect"), nullptr) << "a click on the menu reached the block under it";
}

}  // namespace
}  // namespace windowtest
