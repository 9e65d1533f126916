#pragma once
// Touch and PointerEvent: the plain records that the input module hands out each frame.
// Positions are output pixels with the origin at the bottom left, like the interface.
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 rawPosition{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
    float deltaTime = 0.0f;         // seconds since the touch last changed
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

// A press or release of a pointer this frame: the primary mouse button (id -1) or a touch
// (its finger id). Mouse events that SDL synthesises from touches are not pointers, so one
// finger never counts twice.
struct PointerEvent {
    enum class Kind { Press, Release };
    Kind kind = Kind::Press;
    int id = -1;
    glm::vec2 position{0.0f};
    bool claimed = false;  // a press the interface took; the world does not see it
    bool finger = false;   // a finger on a touch screen: not the mouse, not a script
};

constexpr int mousePointerId = -1;
// Scripted touches use source ids with this bit, apart from the device's finger ids.
constexpr unsigned long long scriptedTouchSource = 1ull << 63;

}  // namespace engine
