/*
 * Drives scripted input through a headless engine and checks what the game sees of it: touches,
 * mouse state, keys, pointer events and taps on colliders. A test builds its objects, hands a
 * script to play(), then steps with frame(), which returns a copy of the input state after that
 * step. World points and screen pixels are tied together by the camera made in SetUp(), so the
 * pixel numbers in the scripts depend on it. The engine and its input state are shared by the
 * helpers, and a script has to be playing before the frame that should act on it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/frames.hpp"
#include "tests/support/fresh_engine.hpp"

using namespace engine;

namespace {

// Counts the presses that get as far as its object, which tells a tap that landed from one that
// was claimed or missed.
struct TapCounter : Component {
    static void describe(TypeBuilder<TapCounter>&) {}
    int taps = 0;
    void onMouseDown() override { ++taps; }
};

// Claims the first press it sees at the Interface stage and then lets the world have the
// rest, as the interface's event system does.
struct ClaimingModule : Module {
    const char* moduleName() const override { return "claimer"; }
    // Called for more than one stage, so the others are turned away; claiming at Interface comes
    // ahead of the world's turn. Releases share the event list with presses, hence the check of
    // the kind.
    void presses(PressStage stage) override {
        if (stage != PressStage::Interface) return;
        for (const auto& p : Input::pointerEvents())
            if (p.kind == PointerEvent::Kind::Press && claims > 0) {
                Input::claimPress(p.id);
                --claims;
            }
    }
    // Presses still to be claimed. At 1, the first tap is swallowed and the second passes through.
    int claims = 1;
};

// One frame's input, held by value so that frames can be compared after later ones have run.
// frame() fills it by position: the three bools must stay in the order down, held, up, or they
// would swap without a compile error.
struct Snapshot {
    std::vector<Touch> touches;
    bool down, held, up;
    glm::vec2 mouse;
    std::vector<PointerEvent> pointers;
};

class InputTest : public testsupport::FreshEngineTest {
protected:
    // Headless, 1280 x 720.
    void install(Engine& e) override {
        registerCoreTypes();
        registerRenderTypes();
        registerPhysics2DTypes();
        TypeRegistry::instance().add<TapCounter>("TapCounter");
        installInputModule(e);
        installPickerModule(e);
        installPhysics2DModule(e);
    }
    // The camera puts the world origin at the screen's centre, so a point (x, y) shows at (640 +
    // 72x, 360 + 72y), with y growing upwards. Moving the camera or changing its size breaks the
    // pixel positions used in the tests.
    void SetUp() override {
        FreshEngineTest::SetUp();
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();  // orthographic size 5: 72 pixels a unit at 720 high
    }

    // A 1 x 1 box at (2, 1): on screen around (784, 432).
    TapCounter* block(const std::string& name = "Block") {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition({2, 1, 0});
        g->addComponent<BoxCollider2D>();
        return g->addComponent<TapCounter>();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on without a script.
    void play(const std::string& text) {
        auto r = parseInputScript(text);
        ASSERT_TRUE(r) << r.error();
        Input::playScript(*r);
    }
    Snapshot frame() {
        testsupport::stepFrames(*engine_);
        return {Input::touches(), Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::getMouseButtonUp(0),
                Input::mousePosition(), Input::pointerEvents()};
    }

};

// Block is tapped once by name and once by its pixel. The tap at 10 10 is about (-8.75, -4.86) in
// the world, clear of both blocks.
TEST_F(InputTest, ScriptedTapByNameOrPointReachesTheColliderOnce) {
    TapCounter* hit = block();
    TapCounter* elsewhere = block("Far");
    elsewhere->transform().setPosition({-4, -3, 0});

    play("0 tap Block\n0.5 tap 784 432\n0.5 tap 10 10\n");
    Snapshot first = frame();
    EXPECT_EQ(hit->taps, 1);
    EXPECT_TRUE(first.down);
    ASSERT_EQ(first.pointers.size(), 1u);  // the mouse copy of a scripted tap is no second pointer
    EXPECT_NEAR(first.pointers[0].position.x, 784.0f, 0.01f);
    EXPECT_NEAR(first.pointers[0].position.y, 432.0f, 0.01f);

    // A tap lasts two frames: pressed in the first, released in the second. The touch is still
    // listed in its last frame, with the phase Ended.
    Snapshot second = frame();
    EXPECT_TRUE(second.up);
    ASSERT_EQ(second.touches.size(), 1u);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
    // 42 frames in all, about 0.7 seconds, carry the script past the taps at 0.5.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(hit->taps, 2);
    EXPECT_EQ(elsewhere->taps, 0);
    EXPECT_TRUE(Input::scriptFinished());
}

// All three blocks share one place. The sorting layer outranks the order within a layer, so
// "Foreground" wins over order 5, and a collider without a sprite loses to both.
TEST_F(InputTest, OverlappingCollidersOnlyTheOneDrawnOnTopIsTapped) {
    TapCounter* under = block("Under");
    TapCounter* over = block("Over");
    TapCounter* bare = block("NoSprite");
    under->gameObject().addComponent<SpriteRenderer>()->setOrderInLayer(5);
    over->gameObject().addComponent<SpriteRenderer>()->setSortingLayer("Foreground");
    play("0 tap 784 432\n");
    frame();
    EXPECT_EQ(over->taps, 1);
    EXPECT_EQ(under->taps, 0);
    EXPECT_EQ(bare->taps, 0);
}

// The 3D module is added here because install() sets up 2D physics alone.
TEST_F(InputTest, TapReachesA3DColliderTooByNameAndByPoint) {
    registerPhysics3DTypes();
    installPhysics3DModule(*engine_);
    GameObject* coin = GameObject::create("Coin");
    coin->transform().setPosition({-2, -1, 0});
    // The offset parts the two aims: the collider's centre is at x = -1.5, pixel 532, while the
    // object's position is at x = -2, pixel 640 - 144 = 496.
    coin->addComponent<BoxCollider>()->center = {0.5f, 0, 0};
    TapCounter* taps = coin->addComponent<TapCounter>();
    play("0 tap Coin\n0.5 tap 496 288\n");  // the collider's centre, then the object's position
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(taps->taps, 2);
}

TEST_F(InputTest, TapOnInterfaceObjectLandsOnItsRectCentre) {
    registerUiTypes();
    GameObject* canvas = GameObject::create("UICanvas", nullptr, true);
    canvas->addComponent<Canvas>();
    GameObject* button = GameObject::create("btn Next", &canvas->transform(), true);
    // Anchored to the canvas centre with its pivot in the lower left corner, the rect has its own
    // centre half its size further on: (640 + 100 + 20, 360 + 50 + 10) = (760, 420). Aiming at the
    // pivot would give (740, 410).
    static_cast<RectTransform&>(button->transform()).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100, 50}, {40, 20});
    play("0 tap UICanvas/btn Next\n");
    Snapshot s = frame();
    ASSERT_EQ(s.pointers.size(), 1u);
    EXPECT_NEAR(s.pointers[0].position.x, 640 + 100 + 20, 0.01f);
    EXPECT_NEAR(s.pointers[0].position.y, 360 + 50 + 10, 0.01f);
}

// The parser accepts any object name, so play() succeeds and the name fails only when the tap is
// due. No press is made then, and the error gives the script's line.
TEST_F(InputTest, TapOnUnknownObjectLogsAndSkips) {
    play("0 tap Nobody\n");
    frame();
    EXPECT_EQ(log::count("line 1: no object 'Nobody'", log::Level::Error), 1);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, ClaimedPressDoesNotReachTheCollider) {
    TapCounter* hit = block();
    engine_->addModule(std::make_unique<ClaimingModule>());
    play("0 tap Block\n0.5 tap Block\n");
    frame();
    EXPECT_TRUE(Input::pressClaimed(0));
    EXPECT_EQ(hit->taps, 0);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(hit->taps, 1);  // the second press was left to the world
}

TEST_F(InputTest, ScriptedDragMovesAlongTheLineAsTouchAndMouse) {
    play("0 drag 100 200 400 500 0.1\n");  // 6 frames at 60 a second
    std::vector<Snapshot> frames;
    // Nine frames cover the whole drag: press in frame 0, movement in 1 to 5, release in 6 and an
    // empty list from 7.
    for (int i = 0; i < 9; ++i) frames.push_back(frame());

    ASSERT_EQ(frames[0].touches.size(), 1u);
    EXPECT_EQ(frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[0].touches[0].fingerId, 0);
    EXPECT_EQ(frames[0].touches[0].position, glm::vec2(100, 200));
    EXPECT_TRUE(frames[0].down && frames[0].held);

    float lastX = 100;
    for (int i = 1; i < 6; ++i) {
        ASSERT_EQ(frames[i].touches.size(), 1u) << i;
        const Touch& t = frames[i].touches[0];
        EXPECT_EQ(t.phase, TouchPhase::Moved) << i;
        EXPECT_GT(t.position.x, lastX) << i;
        // Both ends have y - x = 100, so every point on the straight line between them has it too.
        EXPECT_NEAR(t.position.y - t.position.x, 100.0f, 0.01f) << "off the line at frame " << i;
        EXPECT_NEAR(t.deltaPosition.x, t.position.x - lastX, 0.01f);
        EXPECT_EQ(frames[i].mouse, t.position);
        EXPECT_TRUE(frames[i].held && !frames[i].down);
        lastX = t.position.x;
    }
    const Touch& end = frames[6].touches.at(0);
    EXPECT_EQ(end.phase, TouchPhase::Ended);
    EXPECT_EQ(end.position, glm::vec2(400, 500));
    EXPECT_TRUE(frames[6].up && !frames[6].held);
    EXPECT_TRUE(frames[7].touches.empty());

    // Counted over all frames, the touch and its mouse copy must add up to one press and one
    // release.
    int presses = 0, releases = 0;
    for (const auto& f : frames)
        for (const auto& p : f.pointers) (p.kind == PointerEvent::Kind::Press ? presses : releases)++;
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// A drag with equal ends serves as a long press. Its second frame has a finger down that has not
// moved.
TEST_F(InputTest, TouchHeldStillIsStationary) {
    play("0 drag 300 300 300 300 0.5\n");
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Began);
    Snapshot still = frame();
    EXPECT_EQ(still.touches.at(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(still.touches.at(0).deltaPosition, glm::vec2(0));
}

// Two actions with the same time play in the same frame. "back" arrives as Escape, which is why
// its release is looked up under that key.
TEST_F(InputTest, ScriptedKeyIsDownForOneFrameAndUpTheNext) {
    play("0 key back\n0 key kp_minus\n");
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKeyDown(KeyCode::KeypadMinus));
    EXPECT_TRUE(Input::getKey(KeyCode::KeypadMinus));
    frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::KeypadMinus));
}

TEST_F(InputTest, ScriptedChordHoldsEveryKeyInTheSameFrame) {
    play("0 key ctrl+shift+z\n");
    frame();
    for (KeyCode k : {KeyCode::Ctrl, KeyCode::Shift, KeyCode::Z}) {
        EXPECT_TRUE(Input::getKeyDown(k));
        EXPECT_TRUE(Input::getKey(k));
    }
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Ctrl));
    EXPECT_FALSE(Input::getKey(KeyCode::Z));
}

}  // namespace
