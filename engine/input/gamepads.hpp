#pragma once
// Gamepads: game controllers through SDL's game controller API, turned into the keys the
// menus and levels already answer, so a pad needs no code of its own anywhere else:
//   d-pad and left stick -> arrows, A -> Return, B -> Escape (back), Start -> Pause,
//   Y -> F (fast-forward in a level).
// Controllers plugged in while the game runs are opened, pulled ones closed (SDL's device
// events). The stick counts as pressed past half its travel and released below a third,
// so resting near the middle never repeats. Windowed runs only: headless runs stay
// reproducible whatever is plugged in.
#include <SDL.h>

#include <map>

#include "engine/input/input_state.hpp"

namespace engine {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller subsystem; false (and logged) when it is unavailable.
    bool start();
    bool started() const { return started_; }

    // Handles controller events; returns false for every other event.
    bool handleEvent(const SDL_Event& e, InputState& state);

    int count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0, stickY = 0;  // -1, 0 or 1: the arrow the stick holds down
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID id, InputState& state);
    static void stickAxis(int& held, int value, KeyCode negative, KeyCode positive, InputState& state);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
