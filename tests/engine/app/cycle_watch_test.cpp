// The cycle watch on a bare 2D world: a box that falls and comes to rest gives its verdict only
// once it sleeps; one that keeps sliding away never does.
#include <gtest/gtest.h>

#include "engine/app/cycle_watch.hpp"
#include "tests/engine/physics2d/physics2d_fixture.hpp"

namespace {

class CycleWatchTest : public enginetest::Physics2DTest {};

TEST_F(CycleWatchTest, FallingBodyIsWatchedUntilItRestsAndASlidingOneForEver) {
    box("ground", {0, 0}, {40, 1});
    engine::GameObject* falling = box("falling", {0, 4}, {1, 1}, true);
    engine::CycleWatch watch;
    int verdictAt = -1;
    for (int f = 0; f < 600 && verdictAt < 0; ++f) {
        frames(1);
        if (watch.observe()) verdictAt = f;
    }
    ASSERT_GT(verdictAt, 30) << "no verdict while the box falls";
    EXPECT_FALSE(falling->getComponent<engine::Rigidbody2D>()->isAwake()) << "the verdict came before the box slept";
    EXPECT_NEAR(pos(falling).y, 1.0f, 0.05f);

    // No gravity, no friction: a slide that never repeats.
    engine::Physics2D::setGravity({0, 0});
    engine::GameObject* slider = box("slider", {-15, 5}, {1, 1}, true);
    frames(1);
    slider->getComponent<engine::Rigidbody2D>()->setVelocity({1.5f, 0.0f});
    for (int f = 0; f < 600; ++f) {
        frames(1);
        ASSERT_FALSE(watch.observe()) << "frame " << f << ": " << watch.reason();
    }
}

}  // namespace
