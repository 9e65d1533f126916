#pragma once
// FocusNavigator: keyboard and gamepad focus over the interface's controls and the world's
// FocusTargets. The arrows move it to the nearest stop in that direction, Tab and Shift+Tab
// step through the stops in reading order (top to bottom, left to right, wrapping), Return
// and Space press the focused stop. A gamepad's d-pad, stick and A button arrive as those
// keys (engine/input/gamepads.hpp).
//
// Stops are what a tap could reach right now: interactable controls and FocusTargets whose
// centre is on screen and not covered by another interface graphic, so a modal panel (a
// menu with its veil) holds the focus until it closes. Until the player moves it, and again
// once the stop they chose goes away, the focus sits on a control marked firstFocus, else
// the world's first stop, else the stop nearest where it was, else the first in reading
// order.
//
// The highlight is hidden until a navigation key is pressed (that first press only shows
// it) and hides again on a mouse or touch press, so pointer players never see it. While it
// is hidden no per-frame work is done. A focused control that keeps a navigation key
// (Selectable::keepsNavigation) gets it instead, Tab excepted.
#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Selectable;

class FocusNavigator {
public:
    struct Stop {
        Ref<GameObject> object;
        bool control = false;     // an interface control, else a world FocusTarget
        bool firstFocus = false;  // the control asks to be focused first
        ScreenRect rect;          // screen pixels, bottom-left origin
        glm::vec2 centre() const { return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}; }
    };

    // Reads this frame's navigation keys and pointer presses; the ui module calls it after
    // routing pointer presses.
    void update();
    // Puts the highlight where the focused stop is now: the interface calls it before
    // drawing, after tweens and layout moved things since the presses (a panel sliding in).
    void follow();
    // Draws the highlight around the focused stop when it is shown.
    // opacity: how much of the highlight shows (what is drawn over the control dims it).
    void draw(Renderer& r, float opacity = 1.0f) const;

    bool visible() const { return visible_; }
    GameObject* focused() const { return focused_.get(); }
    // The middle of the highlighted stop on screen (pixels, origin bottom left).
    glm::vec2 frameCentre() const { return {rect_.x + rect_.w * 0.5f, rect_.y + rect_.h * 0.5f}; }
    // Every stop on screen now, in reading order.
    static std::vector<Stop> stops();

    // Moves the focus directly (tests, and code that opens a panel).
    void focus(GameObject* g);
    void hide() { visible_ = false; }

private:
    void refresh(const std::vector<Stop>& stops);
    void move(const std::vector<Stop>& stops, glm::vec2 dir);
    void step(const std::vector<Stop>& stops, int delta);
    void press();
    const Stop* defaultStop(const std::vector<Stop>& stops) const;

    bool visible_ = false;
    Ref<GameObject> focused_;
    bool autoPicked_ = true;  // not chosen by the player: re-picked each frame
    std::optional<glm::vec2> lastCentre_;
    ScreenRect rect_;
};

}  // namespace engine
