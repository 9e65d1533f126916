// The real mouse's touch: its phases and deltas, its finger id next to real touches, and
// the mouse events that are touches already (a touch screen's, a script's) never doubling.
#include "engine/input/mouse_touch.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/input/input_state.hpp"
#include "tests/support/frames.hpp"

using namespace engine;

namespace {

struct Frame {
    InputState state;
    MouseTouch mouse;
    double now = 0.0;
    const std::optional<Touch>& next() {
        mouse.update(state, now);
        return mouse.touch();
    }
    void begin() {
        now += 1.0 / 60.0;
        state.newFrame(now);
    }
};

TEST(MouseTouch, FollowsTheButtonFromBeganToEnded) {
    Frame f;
    f.begin();
    EXPECT_FALSE(f.next()) << "no button, no touch";

    f.state.mouseWarp({100, 200});
    f.state.mouseDown(0, {100, 200}, true);
    auto t = f.next();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, glm::vec2(100, 200));
    EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));

    f.begin();
    f.state.mouseMove({130, 190});
    t = f.next();
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, glm::vec2(30, -10));
    EXPECT_NEAR(t->deltaTime, 1.0 / 60.0, 1e-6);

    f.begin();  // held still: Moved with no movement; the time since the last change grows
    f.next();
    f.begin();
    t = f.next();
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));
    EXPECT_NEAR(t->deltaTime, 2.0 / 60.0, 1e-6);

    f.begin();
    f.state.mouseUp(0, {150, 190}, true);
    t = f.next();
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(t->deltaPosition, glm::vec2(20, 0));

    f.begin();
    EXPECT_FALSE(f.next());
}

TEST(MouseTouch, FirstHeldFrameWithoutADownBeginsWithoutADeltaJump) {
    Frame f;
    f.begin();
    f.state.mouseDown(0, {400, 300}, true);
    f.begin();  // the reader starts here: the press itself was never seen
    MouseTouch late;
    late.update(f.state, f.now);
    ASSERT_TRUE(late.touch());
    EXPECT_EQ(late.touch()->phase, TouchPhase::Began);
    EXPECT_EQ(late.touch()->deltaPosition, glm::vec2(0, 0));
}

TEST(MouseTouch, PressAndReleaseInOneFrameBegins) {
    Frame f;
    f.begin();
    f.state.mouseDown(0, {10, 10}, true);
    f.state.mouseUp(0, {10, 10}, true);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.mouse.touch()->phase, TouchPhase::Began);
    f.begin();
    EXPECT_FALSE(f.next());
}

TEST(MouseTouch, FingerIdsStayUniqueWhileHeld) {
    Frame f;
    f.begin();
    f.state.touchBegin(1, {50, 50}, f.now);  // finger 0
    f.state.mouseDown(0, {10, 10}, true);
    EXPECT_EQ(f.next()->fingerId, 1);

    f.begin();
    f.state.touchEnd(1, {50, 50}, f.now);
    f.next();
    f.begin();
    // Finger 0 is free again, but the mouse keeps 1; a new finger must not take 1 either.
    EXPECT_EQ(f.state.touchBegin(2, {60, 60}, f.now), 0);
    EXPECT_EQ(f.state.touchBegin(3, {70, 70}, f.now), 2);
    EXPECT_EQ(f.next()->fingerId, 1);

    f.begin();
    f.state.mouseUp(0, {10, 10}, true);
    f.next();
    f.begin();
    f.next();  // released: the id is free for touches again
    EXPECT_EQ(f.state.touchBegin(4, {80, 80}, f.now), 1);
}

TEST(MouseTouch, MouseEventsThatAreTouchesMakeNone) {
    Frame f;
    f.begin();
    f.state.mouseDown(0, {10, 10}, false);  // a touch screen's or a script's copy
    EXPECT_FALSE(f.next());
    f.state.mouseDown(1, {10, 10}, true);  // not the primary button
    EXPECT_FALSE(f.next());
}

TEST(MouseTouch, TouchScreenFingerAndItsMouseCopyListOneTouch) {
    Engine engine{EngineConfig{}};
    engine.addModule(std::make_unique<InputModule>(false));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.which = SDL_TOUCH_MOUSEID;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
    testsupport::stepFrames(engine);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::mouseTouch());

    SDL_Event mouse = copy;  // a real mouse pressed at the same time does count
    mouse.button.which = 0;
    ASSERT_EQ(SDL_PushEvent(&mouse), 1);
    testsupport::stepFrames(engine);
    ASSERT_TRUE(Input::mouseTouch());
    EXPECT_EQ(Input::mouseTouch()->fingerId, 1);
}


// Only a finger on the screen gets a finger's reach in the world (WorldPicker): scripted
// touches and the mouse stay exact.
TEST(MouseTouch, OnlyADeviceFingerIsMarkedAsAFinger) {
    Frame f;
    f.begin();
    f.state.touchBegin(7, {10, 10}, f.now);
    f.state.touchBegin(scriptedTouchSource | 1, {20, 20}, f.now);
    f.state.mouseWarp({30, 30});
    f.state.mouseDown(0, {30, 30}, true);
    const auto& p = f.state.pointerEvents();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0].finger);
    EXPECT_FALSE(p[1].finger);
    EXPECT_FALSE(p[2].finger);
}

}  // namespace
