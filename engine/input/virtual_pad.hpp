#pragma once
// VirtualPad: a game controller that input scripts plug in, press and pull out. It is one of
// SDL's virtual joysticks shaped like a standard controller, so what it does reaches the game
// the way a real pad does: SDL turns each change into controller events at its next event
// poll, and Gamepads picks them up from there. It needs SDL's game controller subsystem
// (windowed runs); without it every operation fails with a reason.
//
// Because SDL reports a change only at its next poll, a press set and released before that
// poll would never be seen: callers release a button one frame after pressing it.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Each returns empty on success, else what went wrong.
    std::string plug();
    std::string unplug();
    std::string setButton(SDL_GameControllerButton button, bool down);
    // Left stick, each axis -1..1 with y pointing up (SDL's own y points down).
    std::string setStick(float x, float y);

    bool plugged() const { return joystick_ != nullptr; }

    // Script names of the buttons: a, b, x, y, start, back, and up/down/left/right for the d-pad.
    static std::optional<SDL_GameControllerButton> buttonFromName(const std::string& name);

private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace engine
