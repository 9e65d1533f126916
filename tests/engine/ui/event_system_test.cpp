// Presses go to the topmost control; clicks need the release over the same control; a press
// the interface takes is marked so the world does not get it.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// Checks which control a press lands on and when the release turns it into a click, by counting
// calls of onClick listeners. Four tests call press and release on the interface module directly,
// so they run layout() themselves after building the controls and before the first press. The last
// one sends scripted taps through the input module instead, lets frame() do the work, and reads
// the claimed mark on the resulting pointer events.
class EventSystemTest : public uitest::UiTest {
protected:
    // The listener keeps the raw pointer and adds one per click, so the counter must outlive the
    // last click sent to this button.
    Button* button(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size, int* clicks) {
        GameObject* g = box(name, parent, pos, size);
        g->addComponent<Image>();
        auto* b = g->addComponent<Button>();
        b->onClick.addListener([clicks](const Value&) { ++*clicks; });
        return b;
    }
    // No frame or layout pass runs between the two calls, so both points are judged against the
    // same rectangles.
    void tap(glm::vec2 down, glm::vec2 up, int id = -1) {
        ui_->press(id, down);
        ui_->release(id, up);
    }
};

// Canvas centre is (640, 360) on a 1280x720 screen at scale 1.
TEST_F(EventSystemTest, TopmostControlTakesTheClick) {
    start();
    GameObject* c = canvas();
    int under = 0, over = 0;
    button("under", c, {0, 0}, {200, 100}, &under);
    button("over", c, {50, 0}, {200, 100}, &over);  // later sibling: on top
    ui_->layout();

    // The lower button spans x 540 to 740 and the upper one 590 to 790, so 700 lies in both and
    // 560 only in the lower.
    tap({700, 360}, {700, 360});  // where both overlap
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap({560, 360}, {560, 360});  // only the lower one is here
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereDoesNotClickAndPressedTintShowsWhileHeld) {
    start();
    GameObject* c = canvas();
    int a = 0, b = 0;
    Button* ba = button("a", c, {-200, 0}, {100, 100}, &a);
    button("b", c, {200, 0}, {100, 100}, &b);
    ba->pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    ui_->layout();

    // Button a spans x 390 to 490, so 440 is its centre; 840 is the centre of b.
    ui_->press(-1, {440, 360});
    EXPECT_EQ(ba->effectiveTarget()->tint(), ba->pressedColor);
    ui_->release(-1, {840, 360});  // over the other button
    // The sum covers both ways to go wrong: a click for the button pressed and one for the button
    // released over.
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(ba->effectiveTarget()->tint(), ba->normalColor);
    tap({440, 360}, {100, 100});  // over nothing
    EXPECT_EQ(a, 0);
}

TEST_F(EventSystemTest, WhatBlocksAndWhatDoesNot) {
    start();
    GameObject* c = canvas();
    int clicks = 0;
    Button* b = button("b", c, {0, 0}, {200, 100}, &clicks);
    // A label over the button lets presses through; a plain image blocks them.
    box("label", c, {0, 0}, {200, 100})->addComponent<Text>()->text = "Go";
    // Spans x 720 to 740, the right end of the button's 540 to 740, so a press at 600 misses it
    // and one at 730 meets it.
    Image* cover = box("cover", c, {90, 0}, {20, 100})->addComponent<Image>();
    ui_->layout();

    tap({600, 360}, {600, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui_->press(-1, {730, 360})) << "the cover takes the press";
    ui_->release(-1, {730, 360});
    EXPECT_EQ(clicks, 1);

    cover->setEnabled(false);
    tap({730, 360}, {730, 360});
    EXPECT_EQ(clicks, 2) << "a disabled graphic no longer blocks";

    b->setInteractable(false);
    EXPECT_TRUE(ui_->press(-1, {600, 360})) << "a non-interactable button still takes the press";
    ui_->release(-1, {600, 360});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b->effectiveTarget()->tint(), b->disabledColor);

    c->setActive(false);
    EXPECT_FALSE(ui_->press(-1, {600, 360})) << "an inactive canvas takes nothing";
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    start();
    GameObject* front = canvas("front");
    GameObject* back = canvas("back");
    // The front canvas is created first, so a rule that puts later objects on top would give the
    // press to the other one.
    front->getComponent<Canvas>()->sortingOrder = 5;
    int f = 0, bk = 0;
    button("f", front, {0, 0}, {100, 100}, &f);
    button("b", back, {0, 0}, {100, 100}, &bk);
    ui_->layout();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(f, 1);
    EXPECT_EQ(bk, 0);
}

TEST_F(EventSystemTest, ScriptedTapClicksAndIsHiddenFromTheWorld) {
    start(1280, 720, /*withInput=*/true);
    GameObject* c = canvas();
    int clicks = 0;
    button("b", c, {0, 0}, {200, 100}, &clicks);
    ScriptedAction onButton;
    onButton.kind = ScriptedAction::TapPoint;
    onButton.a = {640, 360};
    // Same kind of tap, 0.1 later and at a point outside the button's rectangle, x 540 to 740 and
    // y 310 to 410.
    ScriptedAction offButton = onButton;
    offButton.time = 0.1;
    offButton.a = {100, 100};
    Input::playScript({onButton, offButton});

    frame();  // press
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_TRUE(Input::pointerEvents()[0].claimed);
    EXPECT_TRUE(Input::pressClaimed(Input::pointerEvents()[0].id));
    frame();  // release
    EXPECT_EQ(clicks, 1);

    // The tap beside the button reaches the world unclaimed.
    const PointerEvent* seen = nullptr;
    // Stops at the first press found, so no further frame runs before the event is read; the limit
    // of 20 makes a missing press fail the assertion below instead of looping forever.
    for (int i = 0; i < 20 && !seen; ++i) {
        frame();
        for (const auto& e : Input::pointerEvents())
            if (e.kind == PointerEvent::Kind::Press) seen = &e;
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(seen->claimed);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
