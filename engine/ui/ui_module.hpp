#pragma once
// UiModule: the interface's event system, layout pass and drawing. Each frame, at the
// Interface press stage, it lays out what changed (engine/ui/canvas_tree.hpp: the whole canvas
// after a change of the screen or of its objects, else only the rectangles marked dirty and
// what hangs on them), then gives every press nobody claimed before (a full-screen card) to
// the topmost interface graphic under it, claiming it, so the world stage after it leaves it
// alone; at the Focus stage it moves the keyboard focus. In a drawn frame, drawInterface()
// lays out what changed since (tweens and updates) and draws every canvas in tree order; an
// undrawn frame does neither. Hit tests and drawing walk each canvas's flattened tree.
//
// Topmost: later canvases (by sortingOrder, then enable order) and, within a canvas, later
// objects in tree order. Only enabled graphics with raycastTarget on active objects count; a
// graphic that is not part of a control still takes the press (it blocks what is behind).
// The control that receives it is the first enabled Selectable on the hit object or above it.
// A click fires on release over the same control that was pressed. Keyboard and gamepad
// focus (FocusNavigator) moves after the presses and draws its highlight over everything.
#include <map>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/runtime/module.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Canvas;
class GameObject;

class UiModule : public Module {
public:
    const char* moduleName() const override { return "ui"; }
    // The engine's ui module, or none.
    static UiModule* get();

    void presses(PressStage stage) override;
    void drawInterface() override;
    void sceneUnloading(Scene&) override;

    // Places canvases for the screen size, runs every layout group and anchor, applies tints:
    // all of it, whatever changed (tests, and code that changed fields no setter watches).
    void layout();
    // The frame's pass: only what changed since the last one.
    void layoutChanged();
    // The topmost graphic that takes presses at a screen point, or none.
    Graphic* raycast(glm::vec2 screenPoint);
    // The control a press on this graphic goes to, or none.
    static Selectable* controlFor(Graphic* hit);

    // Pointer routing (the Interface stage feeds it from the input module). press() returns
    // true when the interface took the press.
    bool press(int pointerId, glm::vec2 screenPoint);
    void release(int pointerId, glm::vec2 screenPoint);
    // The graphic that took this frame's press of a pointer (Input::pointerIdOf for a touch),
    // or none: a graphic that reads touches itself starts a gesture only on a press it was
    // given, never on one a dialog over it took, even when that dialog has gone by the time
    // the graphic looks (a press and release inside one frame).
    Graphic* pressedGraphic(int pointerId) const;

    // Keyboard and gamepad focus, moved after the pointer presses of each frame.
    FocusNavigator& focus() { return focus_; }

private:
    // Enabled canvases in draw order, sorted again only when the tree or an order changed.
    const std::vector<Canvas*>& canvases();

    FocusNavigator focus_;
    std::vector<Canvas*> canvases_;
    std::vector<int> orders_;
    unsigned long long canvasesAt_ = ~0ull;
    std::map<int, Ref<Selectable>> held_;
    std::map<int, Ref<Graphic>> pressedOn_;  // this frame's presses the interface took
};

}  // namespace engine
