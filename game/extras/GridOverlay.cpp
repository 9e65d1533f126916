/*
 * Draws a box-shaped lattice of lines after the camera's picture and lets the keyboard switch and
 * shift it. update() changes only the flags and offsets; onPostRender() reads them and runs each
 * visible grid through drawGrid() and drawLattice(). Both grids draw from one line budget per
 * frame, and the warned flags keep each kind of warning from repeating every frame.
 */
#include "game/extras/GridOverlay.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/lines.hpp"

namespace game {

void GridOverlay::describe(engine::TypeBuilder<GridOverlay>& t) {
    t.passive();  // draws only
    t.field("plane", &GridOverlay::plane);
    t.field("showMain", &GridOverlay::showMain);
    t.field("showSub", &GridOverlay::showSub);
    t.field("gridSizeX", &GridOverlay::gridSizeX);
    t.field("gridSizeY", &GridOverlay::gridSizeY);
    t.field("gridSizeZ", &GridOverlay::gridSizeZ);
    t.field("smallStep", &GridOverlay::smallStep);
    t.field("largeStep", &GridOverlay::largeStep);
    t.field("startX", &GridOverlay::startX);
    t.field("startY", &GridOverlay::startY);
    t.field("startZ", &GridOverlay::startZ);
    t.field("offsetY", &GridOverlay::offsetY);
    t.field("scrollRate", &GridOverlay::scrollRate);
    t.field("lastScroll", &GridOverlay::lastScroll);
    t.field("mainColor", &GridOverlay::mainColor);
    t.field("subColor", &GridOverlay::subColor);
}

void GridOverlay::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::G)) {
        // main only -> both -> none -> main only
        if (showMain && !showSub)
            showSub = true;
        else if (showMain || showSub)
            showMain = showSub = false;
        else
            showMain = true;
    }

    const float now = static_cast<float>(engine::Time::time());
    // Only the keypad steps are held back by this, so the G key has to be handled above it. With
    // lastScroll 2.0 and scrollRate 0.1, a held key steps again once the time is past 2.1.
    if (!(now > lastScroll + scrollRate)) return;
    auto step = [&](float dy) {
        if (engine::GameObject* p = plane.get()) {
            p->transform().setPosition(p->transform().position() + glm::vec3(0.0f, dy, 0.0f));
        } else if (!warnedPlane_) {
            warnedPlane_ = true;
            engine::log::warning("GridOverlay on " + where() + ": no plane set; the keypad moves the grid only");
        }
        // Moves even without a plane, since the lattice takes its height from offsetY alone.
        offsetY += dy;
        lastScroll = now;
    };
    if (engine::Input::getKey(engine::KeyCode::KeypadPlus)) step(smallStep);
    if (engine::Input::getKey(engine::KeyCode::KeypadMinus)) step(-smallStep);
}

// Draws a flat layer of lines along x and along z for each height j, then the upright lines that
// join the layers. With s = 1, sizes 2, 1, 2 and all starts 0, each of the 2 layers has 3 + 3
// lines and there are 3 * 3 uprights: 21 in all.
int GridOverlay::drawLattice(float s, int budget, const LineFn& line) const {
    int n = 0;
    // Loops that draw nothing (negative sizes) or whose counter no longer grows in float
    // precision count against the budget too, so every call ends.
    long long rounds = 0;
    auto next = [&](float& c) {
        float after = c + s;
        if (after == c || ++rounds > 2LL * budget + 2) {
            // Stopping early is reported as a count over the budget, which the caller takes as a
            // cut grid.
            n = budget + 1;
            return false;
        }
        c = after;
        return true;
    };
    auto emit = [&](glm::vec3 a, glm::vec3 b) {
        // The line that goes over the budget is counted but not handed on, so n ends at budget +
        // 1.
        if (++n <= budget) line(a, b);
        return n <= budget;
    };
    const float sx = static_cast<float>(gridSizeX), sy = static_cast<float>(gridSizeY),
                sz = static_cast<float>(gridSizeZ);
    for (float j = 0.0f; j <= sy;) {
        for (float i = 0.0f; i <= sz;) {
            if (!emit({startX, j + offsetY, startZ + i}, {sx, j + offsetY, startZ + i}) || !next(i)) return n;
        }
        for (float i = 0.0f; i <= sx;) {
            if (!emit({startX + i, j + offsetY, startZ}, {startX + i, j + offsetY, sz}) || !next(i)) return n;
        }
        if (!next(j)) return n;
    }
    for (float i = 0.0f; i <= sz;) {
        for (float k = 0.0f; k <= sx;) {
            if (!emit({startX + k, startY + offsetY, startZ + i}, {startX + k, sy + offsetY, startZ + i}) || !next(k))
                return n;
        }
        if (!next(i)) return n;
    }
    return n;
}

void GridOverlay::drawGrid(bool show, float step, engine::Color color, int& budget, bool& warned) {
    if (!show) return;
    // Written as a negated test so that a step that is not a number is skipped as well.
    if (!(step > 0.0f)) {
        if (!warned) {
            warned = true;
            engine::log::warning("GridOverlay on " + where() + ": a grid step of " + std::to_string(step) +
                                 " draws nothing; set a positive smallStep and largeStep");
        }
        return;
    }
    int n = drawLattice(step, budget, [&](glm::vec3 a, glm::vec3 b) { engine::Lines::drawLine(a, b, color); });
    if (n > budget && !warnedCut_) {
        warnedCut_ = true;
        engine::log::warning("GridOverlay on " + where() + ": more than " + std::to_string(maxLines) +
                             " lines a frame; the grid is cut");
    }
    // What is left goes to the next grid: 15000 lines out of 20000 leave 5000. A cut grid leaves
    // 0, never a negative budget.
    budget = n > budget ? 0 : budget - n;
}

void GridOverlay::onPostRender() {
    int budget = maxLines;
    // The sub-grid has first claim on the budget; if it uses up all of it, no line of the main
    // grid is drawn.
    drawGrid(showSub, smallStep, subColor, budget, warnedStep_[0]);
    drawGrid(showMain, largeStep, mainColor, budget, warnedStep_[1]);
}

}  // namespace game
