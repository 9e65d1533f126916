/*
 * Turns SDL controller events into key presses and releases on the InputState passed in.
 * handleEvent() is the entry: device events open and close pads, button events map straight to a
 * key, and stick motion goes through stickAxis(), which remembers per pad and axis which arrow is
 * down. Pads are kept by SDL's instance id, and events from a pad that is not open are dropped.
 * start() has to succeed before controllers are reported.
 */
#include "engine/input/gamepads.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// The gap between the two limits stops a stick hovering near one of them from pressing and
// releasing over and over.
constexpr int kPressAt = 16384;    // half the stick's travel
constexpr int kReleaseAt = 10923;  // a third

KeyCode keyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::F;  // fast-forward in a level
        default: return KeyCode::None;
    }
}
}  // namespace

// Controllers are closed before the subsystem they belong to is shut down.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A second call does nothing, so the single SDL_QuitSubSystem in the destructor balances the one
// init. After a failure started_ stays false and the call can be tried again.
bool Gamepads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(std::string("input: game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Controllers present at start arrive as device-added events too.
    return true;
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log::warning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The device index is only good for opening; later events name the pad by its instance id, so
    // that is the key.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // already open; SDL counted the reference twice
        return;
    }
    pads_[id] = Pad{c};
    const char* name = SDL_GameControllerName(c);
    log::info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

void Gamepads::close(SDL_JoystickID id, InputState& state) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Whatever the pad held is let go, so no arrow stays down.
    stickAxis(it->second.stickX, 0, KeyCode::LeftArrow, KeyCode::RightArrow, state);
    // A value of 0 lies in the release band, so a held arrow gets its keyUp. This has to come
    // before the erase, since stickAxis() writes to the Pad.
    stickAxis(it->second.stickY, 0, KeyCode::UpArrow, KeyCode::DownArrow, state);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    log::info("input: game controller disconnected");
}

// Between the two limits the old state stands. From rest, 12000 presses nothing, 17000 presses the
// positive key, 12000 then keeps it down and 10000 lets it go.
void Gamepads::stickAxis(int& held, int value, KeyCode negative, KeyCode positive, InputState& state) {
    int now = held;
    if (value >= kPressAt) now = 1;
    else if (value <= -kPressAt) now = -1;
    else if (value > -kReleaseAt && value < kReleaseAt) now = 0;
    if (now == held) return;
    // A jump from one side to the other in a single event releases the old arrow before pressing
    // the new one.
    if (held != 0) state.keyUp(held < 0 ? negative : positive);
    if (now != 0) state.keyDown(now < 0 ? negative : positive);
    held = now;
}

bool Gamepads::handleEvent(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        // For an added device, which is a device index; for the other controller events it is the
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, state); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pads_.count(e.cbutton.which)) return true;
            KeyCode k = keyForButton(e.cbutton.button);
            // Buttons without a key still count as handled, so the caller does not pass them on.
            if (k == KeyCode::None) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                state.keyDown(k);
            else
                state.keyUp(k);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            // SDL's stick y grows downwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickAxis(it->second.stickX, e.caxis.value, KeyCode::LeftArrow, KeyCode::RightArrow, state);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxis(it->second.stickY, e.caxis.value, KeyCode::UpArrow, KeyCode::DownArrow, state);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
