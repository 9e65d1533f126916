/*
 * Keeps one frame's record of touches, mouse, keys and typed text, next to what lasts between
 * frames, such as held buttons. newFrame() wipes the one-frame part, and the other calls then add
 * to it until the next newFrame(). slots_ is the master list of touches, and syncTouches() copies
 * it to touches_ after a change. Presses and releases are also queued in pointers_, where
 * claimPress() can mark a press as taken for the rest of the frame.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>

namespace engine {

namespace {
// A new touch continues a series of taps when it starts within both limits, measured from the last
// release; the limits themselves still count.
constexpr double multiTapSeconds = 0.5;
constexpr float multiTapPixels = 40.0f;
}  // namespace

void InputState::newFrame(double now) {
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    for (auto& k : keys_) k.down = k.up = false;
    pointerMouse_.down = pointerMouse_.up = false;
    pointers_.clear();
    motion_ = glm::vec2(0.0f);
    scroll_ = glm::vec2(0.0f);
    typed_.clear();
    // Runs before the phases are reset below, which would turn ended touches back into live ones.
    // An ended touch thus stays visible until the frame after its end.
    std::erase_if(slots_, [](const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    for (auto& s : slots_) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = glm::vec2(0.0f);
        // lastChange is left alone, so the value keeps growing for as long as the finger rests.
        s.touch.deltaTime = static_cast<float>(now - s.lastChange);
    }
    syncTouches();
}

// The pointer goes into slots_, so it must not be kept across a call that adds or erases touches.
InputState::TouchSlot* InputState::slot(std::uint64_t source) {
    for (auto& s : slots_)
        if (s.source == source) return &s;
    return nullptr;
}

bool InputState::hasTouch(std::uint64_t source) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const TouchSlot& s) {
        return s.source == source && s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled;
    });
}

int InputState::freeFingerId() const {
    for (int id = 0;; ++id) {
        // Ended touches still hold their id until they are dropped, so another finger cannot take
        // it in the same frame. With 0 and 2 in use and 1 reserved, the result is 3.
        bool used = std::any_of(slots_.begin(), slots_.end(), [&](const TouchSlot& s) { return s.touch.fingerId == id; });
        if (!used && id != reservedFingerId_) return id;
    }
}

int InputState::touchBegin(std::uint64_t source, glm::vec2 pos, double now) {
    // A source that ended and began again within one frame starts a fresh record.
    std::erase_if(slots_, [&](const TouchSlot& s) { return s.source == source; });
    TouchSlot s{source, {}, now};
    s.touch.fingerId = freeFingerId();
    s.touch.position = s.touch.rawPosition = pos;
    s.touch.phase = TouchPhase::Began;
    // After a release at time 2.0 at (100, 100) with count 1, a touch at 2.4 at (130, 100) is 0.4
    // seconds and 30 pixels away, so its tapCount is 2. The far past start value of lastTapEnd_
    // makes the first touch count 1.
    bool repeat = now - lastTapEnd_ <= multiTapSeconds && glm::distance(pos, lastTapPos_) <= multiTapPixels;
    s.touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
    slots_.push_back(s);
    pointers_.push_back({PointerEvent::Kind::Press, s.touch.fingerId, pos, false, (source & scriptedTouchSource) == 0});
    syncTouches();
    return s.touch.fingerId;
}

void InputState::touchMove(std::uint64_t source, glm::vec2 pos, double now) {
    TouchSlot* s = slot(source);
    if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return;
    glm::vec2 delta = pos - s->touch.position;
    if (delta == glm::vec2(0.0f)) return;  // held still: stays Stationary
    // Several moves in a frame add up: 5 and then 3 pixels give 8.
    s->touch.deltaPosition += delta;
    s->touch.position = s->touch.rawPosition = pos;
    s->touch.deltaTime = static_cast<float>(now - s->lastChange);
    s->lastChange = now;
    // A touch that moves in the frame it began keeps Began, or a reader of touches() would miss
    // its start.
    if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
    syncTouches();
}

void InputState::touchEnd(std::uint64_t source, glm::vec2 pos, double now, bool canceled) {
    TouchSlot* s = slot(source);
    if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return;
    // The step to the release point is counted too, so no movement is lost when the finger lifts
    // elsewhere.
    s->touch.deltaPosition += pos - s->touch.position;
    s->touch.position = s->touch.rawPosition = pos;
    s->touch.deltaTime = static_cast<float>(now - s->lastChange);
    s->lastChange = now;
    s->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    lastTapEnd_ = now;
    lastTapPos_ = pos;
    lastTapCount_ = s->touch.tapCount;
    pointers_.push_back({PointerEvent::Kind::Release, s->touch.fingerId, pos, false});
    syncTouches();
}

void InputState::syncTouches() {
    touches_.clear();
    for (const auto& s : slots_) touches_.push_back(s.touch);
}

void InputState::mouseDown(int button, glm::vec2 pos, bool pointer) {
    if (!valid(button)) return;
    mousePos_ = pos;
    mouseDown_[button] = true;
    mouseHeld_[button] = true;
    if (pointer && button == 0) {
        pointers_.push_back({PointerEvent::Kind::Press, mousePointerId, pos, false});
        pointerMouse_.down = pointerMouse_.held = true;
    }
}

void InputState::mouseUp(int button, glm::vec2 pos, bool pointer) {
    if (!valid(button)) return;
    mousePos_ = pos;
    // Down is tested as well as held because a press and release within one frame leave down set
    // and held cleared.
    if (!mouseHeld_[button] && !mouseDown_[button]) return;  // a release without a press (focus came back)
    mouseUp_[button] = true;
    mouseHeld_[button] = false;
    if (pointer && button == 0) {
        pointers_.push_back({PointerEvent::Kind::Release, mousePointerId, pos, false});
        // Set only if a pointer press came before; a press synthesised from a touch does not
        // count.
        pointerMouse_.up = pointerMouse_.held || pointerMouse_.down;
        pointerMouse_.held = false;
    }
}

void InputState::mouseMove(glm::vec2 pos) {
    // Measured from the last known position, which button events and mouseWarp() also set without
    // adding motion.
    motion_ += pos - mousePos_;
    mousePos_ = pos;
}

void InputState::keyDown(KeyCode k) {
    if (k == KeyCode::None) return;
    auto& s = keys_[index(k)];
    s.down = true;
    s.held = true;
}

void InputState::swallowKeyPresses() {
    // Held is left as it is, so key() stays true for a key that is still down.
    for (auto& k : keys_) k.down = k.up = false;
}

void InputState::keyUp(KeyCode k) {
    if (k == KeyCode::None) return;
    auto& s = keys_[index(k)];
    // A quick tap leaves down and up both set in the same frame, so readers see both edges.
    if (!s.held && !s.down) return;
    s.up = true;
    s.held = false;
}

bool InputState::claimPress(int id) {
    bool found = false;
    // Marks each press with this id, since one pointer can press more than once in a frame. The
    // marks vanish when newFrame() clears the list.
    for (auto& p : pointers_)
        if (p.kind == PointerEvent::Kind::Press && p.id == id) p.claimed = found = true;
    return found;
}

bool InputState::pressClaimed(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const PointerEvent& p) {
        return p.kind == PointerEvent::Kind::Press && p.id == id && p.claimed;
    });
}

}  // namespace engine
