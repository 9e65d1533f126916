#pragma once
// InputState: what the pointers, touches, mouse and keys did in the current frame. Both the
// SDL event pump and the input script player write into it through the same calls, so
// scripted input reaches game code exactly as real input does. It knows nothing about SDL
// events, windows or scenes: callers convert positions to bottom-left output pixels first.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class InputState {
public:
    static constexpr int mouseButtonCount = 5;  // 0 left, 1 right, 2 middle, 3 and 4 extra

    // Starts a frame at unscaled time now: clears this frame's downs, ups, pointer events,
    // motion and scroll; drops touches that ended last frame; the rest become Stationary.
    void newFrame(double now);

    // Touches are keyed by the caller's source id (an SDL finger, a scripted pointer); finger
    // ids handed to game code are small numbers, the lowest free one for a new touch.
    int touchBegin(std::uint64_t source, glm::vec2 pos, double now);
    void touchMove(std::uint64_t source, glm::vec2 pos, double now);
    void touchEnd(std::uint64_t source, glm::vec2 pos, double now, bool canceled = false);
    bool hasTouch(std::uint64_t source) const;

    // Mouse buttons numbered from 0 (left). Only a pointer button (the left one, not
    // synthesised from a touch) makes a pointer event.
    void mouseDown(int button, glm::vec2 pos, bool pointer);
    void mouseUp(int button, glm::vec2 pos, bool pointer);
    // Moves the mouse; motion counts toward the "Mouse X"/"Mouse Y" axes.
    void mouseMove(glm::vec2 pos);
    // Places the mouse without counting motion (a jump, not a movement).
    void mouseWarp(glm::vec2 pos) { mousePos_ = pos; }
    void scroll(glm::vec2 delta) { scroll_ += delta; }
    // Text typed this frame (UTF-8), as the keyboard's layout and input method made it.
    void typeText(const std::string& text) { typed_ += text; }
    const std::string& typedText() const { return typed_; }

    void keyDown(KeyCode k);
    void keyUp(KeyCode k);
    // This frame's key presses and releases reach nobody (a full-screen card holds them);
    // keys held stay held.
    void swallowKeyPresses();

    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseButtonDown(int b) const { return valid(b) && mouseDown_[b]; }
    bool mouseButton(int b) const { return valid(b) && mouseHeld_[b]; }
    bool mouseButtonUp(int b) const { return valid(b) && mouseUp_[b]; }
    glm::vec2 mousePosition() const { return mousePos_; }
    glm::vec2 mouseMotion() const { return motion_; }
    glm::vec2 scrollDelta() const { return scroll_; }
    // The primary button of a real mouse (pointer presses only, see mouseDown).
    bool pointerMouseDown() const { return pointerMouse_.down; }
    bool pointerMouseHeld() const { return pointerMouse_.held; }
    bool pointerMouseUp() const { return pointerMouse_.up; }
    // A finger id new touches must not take (the mouse's emulated touch); -1 for none.
    void reserveFingerId(int id) { reservedFingerId_ = id; }
    bool keyDown(KeyCode k) const { return keys_[index(k)].down; }
    // Held now, or pressed in this frame: a chord typed faster than a frame (a modifier
    // pressed and let go around a letter, as key macros and remote desktops deliver it)
    // still has its modifier held while the letter is read. A modifier (Ctrl, Shift) let go
    // in this frame also still counts: a chord whose modifier went down a frame before the
    // letter and came up with it is still that chord. Other keys stop at their release, so a
    // tap held for one frame acts for one frame.
    bool key(KeyCode k) const {
        const KeyState& s = keys_[index(k)];
        return s.held || s.down || (s.up && (k == KeyCode::Ctrl || k == KeyCode::Shift));
    }
    bool keyUp(KeyCode k) const { return keys_[index(k)].up; }

    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    // Marks this frame's presses of that pointer as taken; false when there is none.
    bool claimPress(int id);
    bool pressClaimed(int id) const;

private:
    struct TouchSlot {
        std::uint64_t source;
        Touch touch;
        double lastChange;
    };
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static bool valid(int b) { return b >= 0 && b < mouseButtonCount; }
    static int index(KeyCode k) { return static_cast<int>(k); }
    TouchSlot* slot(std::uint64_t source);
    int freeFingerId() const;

    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;  // mirror of slots_, in begin order
    std::array<bool, mouseButtonCount> mouseDown_{}, mouseHeld_{}, mouseUp_{};
    glm::vec2 mousePos_{0.0f};
    glm::vec2 motion_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::string typed_;
    std::array<KeyState, keyCodeCount> keys_{};
    std::vector<PointerEvent> pointers_;
    KeyState pointerMouse_;
    int reservedFingerId_ = -1;
    // Taps that follow each other closely count up tapCount.
    double lastTapEnd_ = -1e9;
    glm::vec2 lastTapPos_{0.0f};
    int lastTapCount_ = 0;
    void syncTouches();
};

}  // namespace engine
