// Anchors, pivot and the canvas scale give screen rectangles; position writes stay in step
// with anchoredPosition.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/horizontal_layout_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

void expectNear(glm::vec3 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

struct ScreenCase {
    int w, h;
};

class RectLayoutTest : public uitest::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectLayoutTest, AnchorsAndPivotGiveScreenRectangles) {
    const ScreenCase sc = GetParam();
    start(sc.w, sc.h);
    GameObject* c = canvas();
    // Corner-anchored box: upper right corner 10 x 20 reference pixels in from the screen's.
    GameObject* corner = rect("corner", c, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100});
    // Stretched panel with a 20 reference pixel margin, and a box inside it.
    GameObject* panel = rect("panel", c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    GameObject* inner = rect("inner", panel, {0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 10});
    ui_->layout();

    const float W = static_cast<float>(sc.w), H = static_cast<float>(sc.h);
    const float s = std::exp2(0.5f * std::log2(W / 1280.0f) + 0.5f * std::log2(H / 720.0f));
    EXPECT_NEAR(c->getComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    expectNear(c->transform().position(), {W / 2, H / 2}, "canvas at screen centre");
    EXPECT_NEAR(rt(c).rect().width, W / s, 0.01f);

    auto k = rt(corner).worldCorners();
    expectNear(k[0], {W - 210 * s, H - 120 * s}, "corner lower-left");
    expectNear(k[2], {W - 10 * s, H - 20 * s}, "corner upper-right");

    auto p = rt(panel).worldCorners();
    expectNear(p[0], {20 * s, 20 * s}, "panel lower-left");
    expectNear(p[2], {W - 20 * s, H - 20 * s}, "panel upper-right");
    EXPECT_NEAR(rt(panel).rect().width, W / s - 40, 0.01f);

    auto i = rt(inner).worldCorners();
    expectNear(i[0], {50 * s, 60 * s}, "inner lower-left");
    expectNear(i[2], {100 * s, 70 * s}, "inner upper-right");
    EXPECT_TRUE(rt(inner).containsScreenPoint({75 * s, 65 * s}));
    EXPECT_FALSE(rt(inner).containsScreenPoint({75 * s, 75 * s}));
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

class RectWriteTest : public uitest::UiTest {};

TEST_F(RectWriteTest, PositionWritesBecomeAnchoredPositionAndSurviveLayout) {
    start(1280, 720);
    GameObject* c = canvas();
    GameObject* b = rect("b", c, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    ui_->layout();
    expectNear(b->transform().position(), {100, 100}, "placed from the lower-left anchor");

    // A tween writes the local position (relative to the canvas centre).
    b->transform().setLocalPosition({0, 0, 5});
    EXPECT_EQ(rt(b).anchoredPosition(), glm::vec2(640, 360));
    ui_->layout();
    expectNear(b->transform().position(), {640, 360}, "local write kept by the layout pass");
    EXPECT_EQ(b->transform().localPosition().z, 5.0f);

    b->transform().setPosition({300, 200, 0});
    ui_->layout();
    expectNear(b->transform().position(), {300, 200}, "world write kept by the layout pass");

}

// The frame's pass lays out only what its setters marked, and what hangs on it: children of a
// resized rectangle, the groups above a child that changed size, objects switched on or off.
TEST_F(RectWriteTest, FramePassFollowsWhatChanged) {
    start(1280, 720);
    GameObject* c = canvas();
    GameObject* panel = rect("panel", c, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    GameObject* pin = rect("pin", panel, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* deep = rect("deep", pin, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4, 4});
    ui_->layoutChanged();
    expectNear(pin->transform().position(), {100, 100}, "pinned to the panel's upper right");

    // The resized rectangle is placed at once and reads its new size; its children follow at
    // the pass, down to the grandchildren.
    rt(panel).setSizeDelta({200, 150});
    EXPECT_EQ(rt(panel).rect().size(), glm::vec2(200, 150));
    EXPECT_EQ(rt(pin).rect().size(), glm::vec2(10, 10));
    ui_->layoutChanged();
    expectNear(pin->transform().position(), {200, 150}, "follows the resized panel");
    expectNear(deep->transform().position(), {205, 155}, "and so does its child");

    // A child that grows inside a row moves its neighbours, with no change of the tree.
    GameObject* row = rect("row", c, {0, 0}, {0, 0}, {0, 0}, {300, 300}, {400, 100});
    auto* h = row->addComponent<HorizontalLayoutGroup>();
    GameObject* a = rect("a", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 20});
    GameObject* b = rect("b", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 20});
    ui_->layoutChanged();
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 350, 0.01f);
    rt(a).setSizeDelta({80, 20});
    ui_->layoutChanged();
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 380, 0.01f) << "the row arranged again";

    // Switching a child off closes the row up; a changed field needs markDirty.
    a->setActive(false);
    ui_->layoutChanged();
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 300, 0.01f);
    h->padding = {25, 0, 0, 0};
    ui_->layoutChanged();
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 300, 0.01f) << "a plain field write is not watched";
    rt(row).markDirty();
    ui_->layoutChanged();
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 325, 0.01f);

    // A new canvas scale (as a new screen size gives) lays the whole canvas out again.
    GameObject* corner = rect("corner", c, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {10, 10});
    ui_->layoutChanged();
    expectNear(corner->transform().position(), {1270, 710}, "near the upper right corner");
    c->getComponent<Canvas>()->referenceResolution = {640, 360};
    ui_->layoutChanged();
    expectNear(corner->transform().position(), {1260, 700}, "ten reference pixels are twenty now");
}

}  // namespace
