// The debug grid: how many lines each lattice has (sizes, negative sizes, the float
// counters), steps that would never end, the cap on lines, and keypad scrolling.
#include "game/extras/GridOverlay.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/render/lines.hpp"
#include "tests/game/extras/extras_fixture.hpp"

namespace extrastest {
namespace {

using game::GridOverlay;

// Lines are handed out layer by layer, then as verticals. With X, Y and Z points along each axis,
// the counts fit Y * (Z + X) + X * Z. For 2 by 1 by 0 at step 1 that is 3, 2 and 1 points: 2 * (1
// + 3) + 3 * 1 = 11. A negative size gives no points on its axis, so a negative y leaves just the
// 3 verticals.
TEST(GridLattice, LineCountsForSizesAndSteps) {
    struct Case {
        const char* what;
        int x, y, z;
        float step;
        int lines;
    };
    for (Case c : {Case{"all zero", 0, 0, 0, 1.0f, 3}, Case{"2 by 1 by 0", 2, 1, 0, 1.0f, 11},
                   Case{"half steps", 1, 1, 1, 0.5f, 27}, Case{"negative y: no layers", 2, -1, 0, 1.0f, 3},
                   Case{"negative z: no depth lines", 2, 1, -1, 1.0f, 6}}) {
        SCOPED_TRACE(c.what);
        GridOverlay g;
        g.gridSizeX = c.x;
        g.gridSizeY = c.y;
        g.gridSizeZ = c.z;
        int handed = 0;
        // The returned total and the number of callback calls must agree as long as the cap is not
        // reached.
        EXPECT_EQ(g.drawLattice(c.step, GridOverlay::maxLines, [&](glm::vec3, glm::vec3) { ++handed; }), c.lines);
        EXPECT_EQ(handed, c.lines);
    }

    GridOverlay zero;  // all sizes 0: three lines of no length at the offset height
    zero.offsetY = 2.5f;
    zero.drawLattice(1.0f, 10, [](glm::vec3 a, glm::vec3 b) {
        EXPECT_EQ(a, glm::vec3(0, 2.5f, 0));
        EXPECT_EQ(b, a);
    });
}

TEST(GridLattice, EndlessLatticesAreCut) {
    GridOverlay g;
    g.gridSizeX = g.gridSizeY = g.gridSizeZ = 1000000;
    int handed = 0;
    // Past the cap the callback is no longer called, but the returned number is above the cap,
    // which is how a caller can tell that the lattice was cut.
    EXPECT_GT(g.drawLattice(0.001f, 500, [&](glm::vec3, glm::vec3) { ++handed; }), 500);
    EXPECT_EQ(handed, 500);
    // Nothing to draw in the loops, but a counter that stops growing in float precision.
    g.gridSizeX = g.gridSizeZ = -1;
    g.gridSizeY = 100000000;
    // Above 16777216 a float no longer changes when 1 is added, so a counter on its way to
    // 100000000 would stay there for good. The call must still return, with a number above the
    // cap, and hand out no line: the count stays at the 500 from before.
    EXPECT_GT(g.drawLattice(1.0f, 500, [&](glm::vec3, glm::vec3) { ++handed; }), 500);
    EXPECT_EQ(handed, 500);
}

class GridTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        build(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -10]},
                   "components": [{"type": "Camera"},
                                  {"type": "GridOverlay", "plane": "marker", "gridSizeX": 4, "gridSizeY": 2,
                                   "smallStep": 0.5, "largeStep": 1}]},
                  {"name": "marker", "transform": {"position": [0, 1, 0]}}])");
    }
    GridOverlay& grid() { return *obj("Main Camera")->getComponent<GridOverlay>(); }
    // Lines queued by the grid in one frame (counted right after it drew them).
    int linesDrawn() {
        // Clearing first drops what earlier frames queued, so the number is that of this one call;
        // clearing afterwards leaves nothing for the next count.
        engine::Lines::clear();
        grid().onPostRender();
        int n = engine::Lines::pendingWorldLines();
        engine::Lines::clear();
        return n;
    }
};

TEST_F(GridTest, StepOfZeroSkipsThatGridAndWarnsOnce) {
    EXPECT_EQ(linesDrawn(), 3 * 6 + 5);  // main grid: 3 layers of 1 + 5 lines, then 5 verticals
    grid().showSub = true;
    grid().smallStep = 0.0f;
    EXPECT_EQ(linesDrawn(), 23) << "the sub-grid is skipped, the main grid still draws";
    // Now both grids have a step that cannot advance. The second draw is there for the warnings:
    // the sub-grid is skipped three times and the main grid twice, yet the log holds 2.
    grid().largeStep = -1.0f;
    EXPECT_EQ(linesDrawn(), 0);
    EXPECT_EQ(linesDrawn(), 0);
    EXPECT_EQ(engine::log::count("grid step", engine::log::Level::Warning), 2) << "once for each grid";
}

TEST_F(GridTest, KeypadMovesGridAndPlaneAtMostOneStepPerScrollRate) {
    engine::InputState& in = engine::InputModule::current()->state();
    // No key-up follows, so the key counts as held through all the frames below.
    in.keyDown(engine::KeyCode::KeypadPlus);
    float last = grid().offsetY;
    int steps = 0;
    // A negative time means no step has been seen yet, so the first one is not measured against a
    // gap.
    double lastStepAt = -1.0;
    for (int f = 0; f < 60; ++f) {
        frame();
        if (grid().offsetY != last) {
            EXPECT_FLOAT_EQ(grid().offsetY - last, 0.5f);
            double now = engine_->clock().time;
            if (lastStepAt >= 0) {
                // The 1e-6 allows for rounding in the summed frame times; steps closer than 0.1 s
                // fail.
                EXPECT_GT(now - lastStepAt, 0.1 - 1e-6);
            }
            lastStepAt = now;
            last = grid().offsetY;
            ++steps;
        }
    }
    EXPECT_GE(steps, 8);
    EXPECT_LE(steps, 10);
    // The marker began at height 1, and the grid's offset is added to that height instead of
    // replacing it.
    EXPECT_FLOAT_EQ(obj("marker")->transform().position().y, 1.0f + grid().offsetY);

    in.keyDown(engine::KeyCode::KeypadMinus);  // both held: up and down cancel
    const float held = grid().offsetY;
    frame(30);
    EXPECT_FLOAT_EQ(grid().offsetY, held);
}

TEST_F(GridTest, GKeyCyclesMainBothAndNone) {
    auto press = [&] {
        auto parsed = engine::parseInputScript("0 key g");
        // The script says time 0, but played actions are timed on the engine's unscaled clock, so
        // the action is moved to the present moment before it is handed over.
        parsed->at(0).time = engine_->clock().unscaledTime;
        engine::Input::playScript(*parsed);
        frame(2);
    };
    // The grid starts with the main lattice alone, so three presses go through both, none and back
    // to the start.
    press();
    EXPECT_TRUE(grid().showMain && grid().showSub);
    press();
    EXPECT_FALSE(grid().showMain || grid().showSub);
    press();
    EXPECT_TRUE(grid().showMain && !grid().showSub);
}

}  // namespace
}  // namespace extrastest
