// The zombie walker: sensing geometry, stopping and turning, taps, the win on the brain and
// the fail on a fall.
#include <algorithm>
#include <cmath>

#include "actors_fixture.hpp"
#include "engine/picking/world_picker.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace actorstest {
namespace {

using game::CharactorAction;
using game::MainScript;

TEST_F(ActorsTest, SensingGeometryForBothFacings) {
    // Probes of 0.1 x 0.1 placed just inside or just outside the ray and the ground strip of a
    // zombie at the origin, mirrored for the left facing.
    struct Probe {
        const char* name;
        glm::vec2 centre;  // for the right facing
        bool wall;
        bool ground;
    };
    const Probe probes[] = {
        {"block", {1.1f, 0.5f}, true, false},    // inside the ray's length
        {"block", {1.3f, 0.5f}, false, false},   // 0.05 past the ray's end
        {"block", {0.6f, 0.75f}, false, false},  // above the ray
        {"hero", {0.6f, 0.5f}, false, false},    // other zombies are no walls
        {"brain", {0.6f, 0.5f}, false, false},   // nor is the brain
        {"block", {0.92f, -1.0f}, false, true},  // inside the strip
        {"block", {0.92f, -1.9f}, false, true},  // near its bottom
        {"block", {1.1f, -1.0f}, false, false},  // 0.05 beyond its outer side
        {"block", {0.75f, -1.0f}, false, false}, // 0.05 short of its inner side
        {"block", {0.92f, -2.1f}, false, false}, // 0.05 below it
        {"hero", {0.92f, -1.0f}, false, false},  // a zombie is not ground
        {"brain", {0.92f, -1.0f}, false, true},  // the brain is
    };
    scene("sandbox", [] {});
    for (float dir : {1.0f, -1.0f}) {
        for (const Probe& p : probes) {
            auto* g = block(p.name, {p.centre.x * dir, p.centre.y}, glm::vec2(0.1f));
            frame();
            SCOPED_TRACE(std::string(p.name) + " at x " + std::to_string(p.centre.x * dir) + ", y " +
                         std::to_string(p.centre.y));
            EXPECT_EQ(CharactorAction::wallAhead({0.0f, 0.0f}, dir), p.wall);
            EXPECT_EQ(!CharactorAction::dropAhead({0.0f, 0.0f}, dir), p.ground);
            engine::GameObject::destroy(g);
            frame();
        }
    }
}

TEST_F(ActorsTest, FacingSetsTheWalkingDirection) {
    engine::GameObject *right = nullptr, *left = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-10, 10);
        right = zombie({-4.0f, 0.0f});
        left = zombie({4.0f, 0.0f}, true);
    });
    EXPECT_FLOAT_EQ(walker(right).xspd, 0.03f);
    EXPECT_FLOAT_EQ(walker(left).xspd, -0.03f);
    runFor(1.0);
    // 50 steps of 0.03 in one second, give or take a step.
    EXPECT_NEAR(right->transform().position().x, -4.0f + 1.5f, 0.04f);
    EXPECT_NEAR(left->transform().position().x, 4.0f - 1.5f, 0.04f);
    EXPECT_NEAR(right->transform().position().y, 0.0f, 0.05f);
}

TEST_F(ActorsTest, WallStopsAfterOneStepThenTurnsBack) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-10, 10);
        block("crate", {1.5f, 0.5f});  // its face is 1 unit ahead
        z = zombie({0.0f, 0.0f});
    });
    frame(2);  // the first physics step
    EXPECT_FALSE(walker(z).canMove);
    EXPECT_NE(walker(z).findrop, CharactorAction::noRoutine);
    float stopped = z->transform().position().x;
    EXPECT_NEAR(stopped, 0.03f, 1e-4f);
    runFor(0.15);
    EXPECT_FLOAT_EQ(z->transform().position().x, stopped);
    EXPECT_GT(z->transform().localScale().x, 0.0f);
    runFor(0.1);
    EXPECT_LT(z->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(z->transform().localScale().z, 0.0f);
    EXPECT_FLOAT_EQ(walker(z).xspd, -0.03f);
    EXPECT_TRUE(walker(z).canMove);
    EXPECT_EQ(walker(z).findrop, CharactorAction::noRoutine);
    runFor(1.0);
    // Walking back, still standing on the platform with its mirrored, flattened scale.
    EXPECT_LT(z->transform().position().x, stopped - 1.0f);
    EXPECT_NEAR(z->transform().position().y, 0.0f, 0.05f);
}

// A turn flattens the z scale to 0; the mirrored zombie must still be drawn.
TEST_F(ActorsTest, TurnedZombieIsStillDrawnMirrored) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        make("Main Camera", {0.0f, 0.0f, -10.0f})->addComponent<engine::Camera>();  // size 5: 72 px a unit
        platform(-10, 10);
        z = zombie({0.0f, 0.0f});
        z->addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::load("sprites/zombie_walk_0.svg"));
    });
    // Centred on the zombie where it stands now: it walks between the two pictures.
    auto picture = [&] {
        const glm::vec3 at = engine::Camera::main()->worldToScreenPoint(z->transform().position());
        return engine::Renderer::get()->captureRect(static_cast<int>(std::lround(at.x)) - 40, 360, 80, 120);
    };
    frame();
    auto facingRight = picture();
    engine::WorldPicker::sendMouseDown(*z);
    ASSERT_FLOAT_EQ(z->transform().localScale().z, 0.0f);
    frame();
    auto facingLeft = picture();
    int drawn = 0, mirrored = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 80; ++x) {
            engine::Color a = facingRight->getPixel(x, y), b = facingLeft->getPixel(79 - x, y);
            if (b != facingLeft->getPixel(0, 0)) ++drawn;
            if (glm::length(a - b) < 0.05f) ++mirrored;
        }
    EXPECT_GT(drawn, 500);
    EXPECT_GT(mirrored, 80 * 120 * 9 / 10);
}

TEST_F(ActorsTest, OtherZombiesAndTheBrainAheadDoNotStopIt) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-10, 10);
        block("hero", {1.1f, 0.5f}, {0.2f, 0.2f});
        block("brain", {1.3f, 0.6f}, {0.2f, 0.2f});
        z = zombie({0.0f, 0.0f});
    });
    runFor(0.2);
    EXPECT_TRUE(walker(z).canMove);
    EXPECT_GT(z->transform().position().x, 0.25f);
}

TEST_F(ActorsTest, TurnsAtThePlatformEdge) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-6, 0);  // right edge at x 0.5
        z = zombie({-1.0f, 0.0f});
    });
    float furthest = -1.0f;
    for (int i = 0; i < 90; ++i) {
        frame();
        furthest = std::max(furthest, z->transform().position().x);
    }
    EXPECT_LT(z->transform().localScale().x, 0.0f);
    // The drop shows once the strip's inner side passes the edge at 0.5, one step at most
    // after x -0.35.
    EXPECT_GT(furthest, -0.36f);
    EXPECT_LT(furthest, -0.27f);
    runFor(1.0);
    EXPECT_LT(z->transform().position().x, -1.0f);
    EXPECT_NEAR(z->transform().position().y, 0.0f, 0.05f);
}

TEST_F(ActorsTest, TapDuringPendingTurnTurnsTwice) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-10, 10);
        block("crate", {1.5f, 0.5f});
        z = zombie({0.0f, 0.0f});
    });
    frame(2);
    ASSERT_FALSE(walker(z).canMove);
    engine::WorldPicker::sendMouseDown(*z);
    EXPECT_LT(z->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(walker(z).xspd, -0.03f);
    runFor(0.3);
    // The pending turn reversed it again, back towards the crate.
    EXPECT_GT(z->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(walker(z).xspd, 0.03f);
}

// Disabling the walker alone (its object stays active) must end the pending turn too: a
// zombie re-enabled at a wall before the turn came would otherwise turn twice and face the
// wall again.
TEST_F(ActorsTest, DisabledWalkerDropsItsPendingTurn) {
    engine::GameObject* z = nullptr;
    scene("level5", [&] {
        levelBasics();
        platform(-10, 10);
        block("crate", {1.5f, 0.5f});
        z = zombie({0.0f, 0.0f});
    });
    frame(2);
    ASSERT_NE(walker(z).findrop, CharactorAction::noRoutine);
    walker(z).setEnabled(false);
    EXPECT_EQ(walker(z).findrop, CharactorAction::noRoutine);
    EXPECT_TRUE(walker(z).canMove);
    runFor(0.1);
    walker(z).setEnabled(true);  // still at the wall: a new turn starts in the next step
    runFor(0.25);                // the dropped turn was due at 0.2 s, the new one at about 0.3 s
    EXPECT_LT(z->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(walker(z).xspd, -0.03f);
    runFor(1.0);
    EXPECT_LT(z->transform().position().x, -0.5f) << "walks away from the wall";
}

TEST_F(ActorsTest, FallFailsOnlyBeforeAWinAndOnlyOnce) {
    struct Case {
        bool wonBefore;
        bool fails;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.wonBefore ? "after a win" : "before a win");
        makeEngine(1280, 720);
        engine::GameObject *first = nullptr, *second = nullptr;
        scene("level5", [&] {
            levelBasics();
            first = zombie({0.0f, -14.9f});
            second = zombie({3.0f, -10.0f});
        });
        MainScript::flags().isWin = c.wonBefore;
        auto& main = *obj("Main")->getComponent<MainScript>();
        runFor(0.3);
        EXPECT_TRUE(walker(first).isDead);
        EXPECT_FALSE(walker(second).isDead);
        EXPECT_EQ(MainScript::flags().isFail, c.fails);
        EXPECT_EQ(MainScript::flags().isPaused, c.fails);
        EXPECT_EQ(main.menuType, c.fails ? 2 : 0);
        main.menuType = 0;
        runFor(1.5);
        EXPECT_TRUE(walker(second).isDead);
        EXPECT_EQ(main.menuType, 0);  // the second fall opens nothing
    }
}

TEST_F(ActorsTest, EatingTheBrainWinsUnlessFailed) {
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "after a fail" : "in play");
        makeEngine(1280, 720);
        scene("level5", [&] {
            levelBasics();
            platform(-10, 10);
            zombie({0.0f, 0.0f});
            block("brain", {1.0f, 0.4f}, {0.8f, 0.7f});
        });
        MainScript::flags().isFail = failed;
        runFor(1.0);
        EXPECT_EQ(obj("brain"), nullptr);
        EXPECT_EQ(plays("slurp"), 1);
        EXPECT_EQ(MainScript::flags().isWin, !failed);
        EXPECT_EQ(MainScript::flags().isFail, failed);
    }
}

TEST_F(ActorsTest, ZombieTapTogglesTheFingerOnlyInLevel2) {
    for (const char* level : {"level2", "level3"}) {
        SCOPED_TRACE(level);
        makeEngine(1280, 720);
        engine::GameObject* z = nullptr;
        scene(level, [&] {
            levelBasics();
            platform(-10, 10);
            z = zombie({0.0f, 0.0f}, true);
        });
        bool level2 = std::string(level) == "level2";
        engine::WorldPicker::sendMouseDown(*z);  // now facing right
        EXPECT_EQ(fingerShown(), !level2);
        engine::WorldPicker::sendMouseDown(*z);  // facing left again
        EXPECT_TRUE(fingerShown());
    }
}

}  // namespace
}  // namespace actorstest
