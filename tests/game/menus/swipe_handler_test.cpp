// The drag handler's touch rules, fed touches directly and through level select.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/input/input_module.hpp"
#include "engine/runtime/module.hpp"
#include "game/common/InputHelper.hpp"
#include "game/extras/SwipeHandler.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace menustest {
namespace {

using Swipe = MenusTest;

engine::Touch touchAt(engine::TouchPhase phase, float x, float y) {
    engine::Touch t;
    t.phase = phase;
    t.position = {x, y};
    return t;
}

// A real mouse: one step a frame, after the input module has started the frame (modules
// run in the order they were added), as SDL's mouse events would arrive.
class MouseHand : public engine::Module {
public:
    const char* moduleName() const override { return "test mouse"; }
    void beginFrame() override {
        if (steps.empty()) return;
        steps.front()(engine::InputModule::current()->state());
        steps.erase(steps.begin());
    }
    void drag(glm::vec2 from, glm::vec2 to, int frames) {
        steps.push_back([from](engine::InputState& s) { s.mouseDown(0, from, true); });
        for (int i = 1; i <= frames; ++i)
            steps.push_back([=](engine::InputState& s) { s.mouseMove(from + (to - from) * (float(i) / float(frames))); });
        steps.push_back([to](engine::InputState& s) { s.mouseUp(0, to, true); });
    }
    std::vector<std::function<void(engine::InputState&)>> steps;
};

game::SwipeHandler& handler() { return *obj("Canvas")->getComponent<game::SwipeHandler>(); }

TEST(SwipeForce, IsLengthOverDurationBoundedAndZeroWithoutDuration) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float length, duration, force;
    };
    for (Case c : {Case{1.75f, 0.5f, 3.5f}, Case{10.0f, 0.1f, 15.0f}, Case{-10.0f, 0.1f, -15.0f},
                   Case{1.0f, 0.0f, 0.0f}, Case{-1.0f, -0.5f, 0.0f}, Case{inf, 1.0f, 0.0f},
                   Case{std::nanf(""), 1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(game::SwipeHandler::flickForce(c.length, c.duration, 15.0f), c.force)
            << c.length << " over " << c.duration;
}

TEST_F(Swipe, DragMovesThePagesAndItsEndDecides) {
    openLevelMenu();
    game::SwipeHandler& h = handler();
    const float dt = 1.0f / 60.0f;
    h.handleTouch(touchAt(engine::TouchPhase::Began, 900, 360), 2.0f, dt);
    const float before = pageRow()->transform().position().x;
    h.handleTouch(touchAt(engine::TouchPhase::Moved, 600, 360), 2.25f, dt);
    EXPECT_TRUE(h.SW);
    EXPECT_TRUE(h.isSwiping());
    // 40 x distance x frame time, in the finger's direction.
    EXPECT_NEAR(pageRow()->transform().position().x - before, -40.0f * 300.0f * dt, 1e-3f);
    h.handleTouch(touchAt(engine::TouchPhase::Moved, 600, 500), 2.3f, dt);  // straight up: no move
    EXPECT_NEAR(pageRow()->transform().position().x - before, -40.0f * 300.0f * dt, 1e-3f);

    // 300 px to the left over 0.5 s: length -1.75, force -3.5, a flick past the centre.
    h.handleTouch(touchAt(engine::TouchPhase::Began, 900, 360), 3.0f, dt);
    h.handleTouch(touchAt(engine::TouchPhase::Moved, 600, 360), 3.25f, dt);
    h.handleTouch(touchAt(engine::TouchPhase::Ended, 600, 360), 3.5f, dt);
    EXPECT_FLOAT_EQ(h.length, -1.75f);
    EXPECT_TRUE(h.SW) << "a lifted finger leaves the drag flag as it was";
    EXPECT_EQ(menu().page, 1);
}

using SwipeInstant = MenusCaseTest<float>;

TEST_P(SwipeInstant, TouchEndingInTheInstantItBeganHandsNoFlick) {
    // The page rests 200 px left of centre (x = 440): a slow drag returns it, a flick (any
    // force of size 1 or more, or no number at all) would turn it.
    const float endX = GetParam();
    openLevelMenu();
    game::SwipeHandler& h = handler();
    menu().move(-200);
    h.handleTouch(touchAt(engine::TouchPhase::Began, 900, 360), 2.0f, 1.0f / 60.0f);
    h.handleTouch(touchAt(engine::TouchPhase::Ended, endX, 360), 2.0f, 1.0f / 60.0f);
    EXPECT_EQ(menu().page, 0);
    runFor(0.4);
    EXPECT_FLOAT_EQ(pageRow()->transform().localPosition().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Finger, SwipeInstant, ::testing::Values(200.0f, 900.0f),
                         [](const auto& info) { return std::string(info.param == 900.0f ? "DidNotMove" : "Moved"); });

TEST_F(Swipe, CancelledTouchIsAFullFlickAndStationaryClearsTheFlag) {
    openLevelMenu();
    game::SwipeHandler& h = handler();
    h.handleTouch(touchAt(engine::TouchPhase::Began, 600, 360), 2.0f, 1.0f / 60.0f);
    h.handleTouch(touchAt(engine::TouchPhase::Moved, 700, 360), 2.1f, 1.0f / 60.0f);
    h.handleTouch(touchAt(engine::TouchPhase::Stationary, 700, 360), 2.2f, 1.0f / 60.0f);
    EXPECT_FALSE(h.SW);
    h.handleTouch(touchAt(engine::TouchPhase::Canceled, 700, 360), 2.3f, 1.0f / 60.0f);
    // Dragged right, so the page sits right of centre: a flick there goes back, refused on page 0.
    EXPECT_EQ(menu().page, 0);
    EXPECT_FALSE(menu().canmove);
    runFor(0.4);
    EXPECT_FLOAT_EQ(pageRow()->transform().localPosition().x, 0.0f);
}

TEST_F(Swipe, MouseDragTurnsThePageAsAFingerDoes) {
    openLevelMenu();
    MouseHand* hand = engine_->addModule(std::make_unique<MouseHand>());
    hand->drag({900, 360}, {300, 360}, 18);
    frame(2);
    EXPECT_EQ(game::InputHelper::GetTouches().size(), 1u) << "the mouse is one touch";
    EXPECT_TRUE(handler().SW);
    runFor(1.0);
    EXPECT_EQ(menu().page, 1);
    EXPECT_EQ(plays("push"), 1);
    EXPECT_TRUE(game::InputHelper::GetTouches().empty());
    EXPECT_FALSE(game::InputHelper::lastFakeTouch());
}

TEST_F(Swipe, ScriptedDragTurnsThePage) {
    openLevelMenu();
    play("drag 900 360 300 360 0.3");
    runFor(1.0);
    EXPECT_EQ(menu().page, 1);
    EXPECT_EQ(plays("push"), 1);
}

}  // namespace
}  // namespace menustest
