#pragma once
// Input: what components read about this frame's touches, mouse, keys and pointer presses.
// Positions are output pixels with the origin at the bottom left. Mouse buttons count from
// 0 (left), 1 (right), 2 (middle). Without an installed input module every read is empty.
// Not for the interface's own hit testing beyond pointerEvents()/claimPress().
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount();
    static Touch getTouch(int index);  // a zeroed touch for an index out of range
    // The touch a real mouse's primary button makes this frame, apart from touches() (see
    // engine/input/mouse_touch.hpp); none while the button is up.
    static std::optional<Touch> mouseTouch();

    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // "Mouse X" and "Mouse Y": the mouse's movement this frame in pixels x 0.1; other names 0.
    static float getAxis(const std::string& name);
    static glm::vec2 scrollDelta();
    // Text typed this frame (UTF-8): what a text field adds to its value.
    static const std::string& typedText();

    static bool getKeyDown(KeyCode key);
    static bool getKey(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // Escape on desktop; the phone back key arrives as Escape too.
    static bool backKeyDown();
    // See InputState::swallowKeyPresses: for what covers the whole game for a while.
    static void swallowKeyPresses();

    // This frame's presses and releases of the mouse (id -1) and of touches (finger id).
    static const std::vector<PointerEvent>& pointerEvents();
    // The interface takes a press so the world behind it does not get it.
    static void claimPress(int id);
    static bool pressClaimed(int id);
    // The pointer id of a touch's presses: the mouse's (-1) for the real mouse's touch
    // (mouseTouch()), else its finger id.
    static int pointerIdOf(const Touch& touch);

    // Plays scripted actions from the current frame on, as if a player made them.
    static void playScript(std::vector<ScriptedAction> actions);
    // Plays these actions as well as what the current script has still to play.
    static void addScript(std::vector<ScriptedAction> actions);
    static bool scriptFinished();
};

}  // namespace engine
