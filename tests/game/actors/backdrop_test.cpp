// The brain's pulse and fall, the drifting clouds and the following camera.
#include <cmath>
#include <optional>

#include "actors_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/level/CameraFix.hpp"
#include "game/level/brain.hpp"
#include "game/level/cloud.hpp"

namespace actorstest {
namespace {

using game::MainScript;

engine::GameObject* makeBrain(glm::vec3 pos) {
    auto* g = ActorsTest::make("brain", pos);
    g->addComponent<game::brain>();
    return g;
}

// The game time at which the scale first equals target after `after`.
std::optional<double> timeAt(engine::GameObject* g, glm::vec3 target, double after, double limit,
                             const std::function<void()>& frame) {
    // The limit is an absolute game time, not a duration. A frame runs before each check, so the
    // result is the time at the end of a frame and may pass the limit by one frame. A scale that
    // already matches on entry does not count until a frame has moved the clock past `after`.
    for (double now = engine::Time::time(); now < limit; now = engine::Time::time()) {
        frame();
        if (engine::Time::time() > after && glm::length(g->transform().localScale() - target) < 1e-4f)
            return engine::Time::time();
    }
    // Nothing matched in time. Callers assert on the optional before they dereference it.
    return std::nullopt;
}

// One cycle has two legs: up to (2.0, 1.9, 1.0) at 0.15 s, then to (1.8, 1.8, 0.8) at 0.32 s. Each
// search starts from the time the last one found, so a leg cannot be matched out of order.
TEST_F(ActorsTest, BrainPulsesInCyclesOf032Seconds) {
    engine::GameObject* b = nullptr;
    scene("level5", [&] { b = makeBrain({0.0f, 0.0f, 0.0f}); });
    const double start = engine::Time::time();  // the sequence moves from the next frame on
    auto step = [this] { frame(); };
    // Scales are seen at frame ends, so a target may show up to one frame late; the 1e-6 absorbs
    // rounding. For example, 0.32 s is 19.2 frames, first seen at frame 20, or 0.3333 s, which is
    // 0.0133 s late and within the tolerance.
    const double frameTime = 1.0 / 60.0 + 1e-6;
    auto big = timeAt(b, {2.0f, 1.9f, 1.0f}, start, 1.0, step);
    ASSERT_TRUE(big);
    EXPECT_NEAR(*big - start, 0.15, frameTime);
    auto small = timeAt(b, {1.8f, 1.8f, 0.8f}, *big, 1.0, step);
    ASSERT_TRUE(small);
    EXPECT_NEAR(*small - start, 0.32, frameTime);
    // The next cycle starts over (it may lose a frame at the restart).
    auto again = timeAt(b, {2.0f, 1.9f, 1.0f}, *small, 2.0, step);
    ASSERT_TRUE(again);
    EXPECT_NEAR(*again - *small, 0.15, 2 * frameTime);
}

TEST_F(ActorsTest, BrainPulseEndsWithItsCycleAfterAWin) {
    engine::GameObject* b = nullptr;
    scene("level5", [&] { b = makeBrain({0.0f, 0.0f, 0.0f}); });
    runFor(0.1);
    // The win comes at 0.1 s, inside the first leg, and the run goes on to 0.4 s, past the cycle's
    // end at 0.32 s. The scale must rest at the end value 1.8, which shows that the cycle was
    // played out and not cut short.
    MainScript::flags().isWin = true;
    runFor(0.3);
    EXPECT_EQ(engine::tween::count(b), 0);
    EXPECT_NEAR(b->transform().localScale().x, 1.8f, 1e-4f);
}

TEST_F(ActorsTest, BrainFallFailsOnlyBeforeAWinAndStopsThePulse) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "after a win" : "in play");
        makeEngine(1280, 720);
        engine::GameObject* b = nullptr;
        scene("level5", [&] {
            levelBasics();
            // Nothing lies beneath it, so the body falls far enough within the 0.5 s run to count
            // as dead.
            b = makeBrain({0.0f, -14.9f, 0.0f});
            b->addComponent<engine::Rigidbody2D>();
            b->addComponent<engine::BoxCollider2D>();
        });
        MainScript::flags().isWin = won;
        auto& main = *obj("Main")->getComponent<MainScript>();
        runFor(0.5);
        EXPECT_TRUE(b->getComponent<game::brain>()->isDead);
        EXPECT_EQ(MainScript::flags().isFail, !won);
        EXPECT_EQ(MainScript::flags().isPaused, !won);
        // Menu type 2 is what a fail opens; 0 means that no menu came up. The brain is marked dead
        // in both rounds, and the win alone decides whether that fails the level.
        EXPECT_EQ(main.menuType, won ? 0 : 2);
        EXPECT_EQ(engine::tween::count(b), 0);
    }
}

TEST_F(ActorsTest, CloudWrapsAtTheViewBounds) {
    makeEngine(1920, 1080);
    engine::GameObject *small = nullptr, *big = nullptr;
    scene("level5", [&] {
        auto* cam = make("Main Camera");
        cam->addComponent<engine::Camera>()->setOrthographicSize(5.0f);
        // It starts just inside the left bound of -10.667. At 0.025 a step it passes -10.625 and
        // -10.65, and the third step takes it over.
        small = make("cloud", {-10.6f, 3.0f, 2.0f}, cam);
        small->addComponent<game::cloud>();
        big = make("cloud", {0.0f, 2.0f, 0.0f}, cam);
        big->transform().setLocalScale({2.0f, 2.0f, 1.0f});
        big->addComponent<game::cloud>();
    });
    auto& c = *small->getComponent<game::cloud>();
    const float w = 5.0f * 1920.0f / 1080.0f;
    EXPECT_NEAR(c.boundl, -1.2f * w, 1e-4f);
    EXPECT_NEAR(c.boundr, 1.2f * w, 1e-4f);
    EXPECT_NEAR(c.boundr, 10.667f, 1e-3f);
    // The big cloud counts the physics steps: it drifts 0.05 a step.
    const float before = big->transform().localPosition().x;
    // Rounded rather than truncated, because float error could turn two steps into 1.9999 and then
    // into 1.
    auto steps = [&] { return static_cast<int>(std::lround((before - big->transform().localPosition().x) / 0.05f)); };
    while (steps() < 2) frame();
    // A frame that ran two physics steps would overshoot the loop's goal; the assertion stops the
    // test there, since the positions below hold for exactly this step count.
    ASSERT_EQ(steps(), 2);
    EXPECT_NEAR(small->transform().localPosition().x, -10.65f, 1e-4f);
    while (steps() < 3) frame();
    ASSERT_EQ(steps(), 3);
    // -10.675 is past the bound: it reappears on the right at its height, on z 0.
    EXPECT_NEAR(small->transform().localPosition().x, c.boundr, 1e-5f);
    EXPECT_FLOAT_EQ(small->transform().localPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(small->transform().localPosition().z, 0.0f);
}

TEST_F(ActorsTest, CameraFollowsThePlayerAndZoomsBetweenTwoSizes) {
    engine::GameObject* cam = nullptr;
    scene("level5", [&] {
        make("Player", {3.0f, 4.0f, -1.0f});
        cam = make("Main Camera", {0.0f, 0.0f, -10.0f});
        cam->addComponent<engine::Camera>();
        cam->addComponent<game::CameraFix>();
    });
    // The move comes after the scene is built, so the camera has to pick it up in a frame and not
    // just at its start.
    obj("Player")->transform().setPosition({5.0f, 1.0f, -2.0f});
    frame();
    // The z is copied as well: the camera's own -10 is given up for the player's -2.
    EXPECT_EQ(cam->transform().position(), glm::vec3(5.0f, 1.0f, -2.0f));

    auto* camera = cam->getComponent<engine::Camera>();
    auto& fix = *cam->getComponent<game::CameraFix>();
    struct Case {
        float from, first, second;
    };
    // The next size depends on the current one: 5 goes to 10, while 10 and 7 go to 5. The start at
    // 7 shows that a size outside the pair still lands on 5 first.
    for (Case c : {Case{5.0f, 10.0f, 5.0f}, Case{7.0f, 5.0f, 10.0f}}) {
        camera->setOrthographicSize(c.from);
        fix.zoom();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.first);
        fix.zoom();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.second);
    }
}

}  // namespace
}  // namespace actorstest
