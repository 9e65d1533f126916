#pragma once
// InputHelper: the touch list for touch-driven code that must also work with a mouse:
// the frame's real touches, in the engine's order, then the touch that a real mouse's
// primary button makes (engine::Input::mouseTouch). A touch screen's own events and
// scripted taps are touches already and are never listed twice. Placed in a scene it does
// nothing; everything is class-wide.
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/touch.hpp"
#include "game/common/TouchCreator.hpp"

namespace game {

class InputHelper : public engine::Component {
public:
    static constexpr const char* kTypeName = "InputHelper";
    static void describe(engine::TypeBuilder<InputHelper>&) {}

    // The running engine's creator of the current mouse touch; none while the button is up.
    static std::optional<TouchCreator>& lastFakeTouch();

    static std::vector<engine::Touch> GetTouches();
};

enum class MouseAxis { x = 0, y = 1 };

// Helper: reads the mouse's movement on one axis ("Mouse X" or "Mouse Y": this frame's
// movement in pixels, scaled as engine::Input::getAxis scales it); any other axis gives 0.
class Helper {
public:
    Helper() = delete;
    static float GetMouseAxis(MouseAxis axis);
};

}  // namespace game
