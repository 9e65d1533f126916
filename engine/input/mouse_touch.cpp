#include "engine/input/mouse_touch.hpp"

#include <algorithm>

#include "engine/input/input_state.hpp"

namespace engine {

namespace {
int lowestFreeId(const std::vector<Touch>& real) {
    for (int id = 0;; ++id)
        if (std::none_of(real.begin(), real.end(), [&](const Touch& t) { return t.fingerId == id; })) return id;
}
}  // namespace

void MouseTouch::update(InputState& state, double now) {
    const glm::vec2 pos = state.mousePosition();
    const bool down = state.pointerMouseDown();
    const bool held = state.pointerMouseHeld();
    const bool up = state.pointerMouseUp();

    // Down first: a press and release inside one frame still begins a touch.
    if (down || (held && !live_)) {
        Touch t;
        t.fingerId = lowestFreeId(state.touches());
        t.position = t.rawPosition = pos;
        t.tapCount = 1;
        t.phase = TouchPhase::Began;
        touch_ = t;
        live_ = true;
        lastChange_ = now;
        state.reserveFingerId(t.fingerId);
        return;
    }
    if (live_ && (up || held)) {
        Touch& t = *touch_;
        t.deltaPosition = pos - t.position;
        t.deltaTime = static_cast<float>(now - lastChange_);
        if (t.deltaPosition != glm::vec2(0.0f) || up) lastChange_ = now;
        t.position = t.rawPosition = pos;
        t.phase = up ? TouchPhase::Ended : TouchPhase::Moved;
        if (up) live_ = false;
        return;
    }
    // The button is not involved (or it was released before a press was ever seen).
    touch_.reset();
    live_ = false;
    state.reserveFingerId(-1);
}

}  // namespace engine
