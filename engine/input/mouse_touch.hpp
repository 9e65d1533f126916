#pragma once
// MouseTouch: turns the primary button of a real mouse into one touch record a frame, so
// code written for fingers runs with a mouse. Only pointer presses count: the mouse events
// SDL makes from a touch screen and the mouse half of a scripted tap are already touches,
// and listing them again would double every finger.
//
// The record follows the button: Began in the frame it goes down (also when the first
// frame seen already has it held, so a reader never gets a jump from a stale position),
// Moved while it is held (with a zero delta when the mouse rests), Ended in the frame it
// goes up, then nothing. Its finger id is the lowest one no real touch uses when it
// begins and is kept, and reserved against new real touches, until it ends.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/touch.hpp"

namespace engine {

class InputState;

class MouseTouch {
public:
    // Reads the frame's mouse and touches from state (after all of the frame's input went
    // in) at unscaled time now; reserves or frees the finger id in state.
    void update(InputState& state, double now);

    // This frame's record, or none while the button is up.
    const std::optional<Touch>& touch() const { return touch_; }

private:
    std::optional<Touch> touch_;
    bool live_ = false;  // a press is being followed (Began or Moved last frame)
    double lastChange_ = 0.0;
};

}  // namespace engine
