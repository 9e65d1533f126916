/*
 * Runs one SDL virtual joystick from attach to detach. joystick_ is the only state: it is set by a
 * successful plug and cleared by unplug, and the operations on the pad check it first. plug also
 * takes one hold on SDL's joystick subsystem that unplug gives back, so the two must stay paired
 * on each path. Failures are returned as text, not thrown.
 */
#include "engine/input/virtual_pad.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Call this straight after the failing call, because SDL keeps only its latest error message.
std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Clamping first keeps the result within Sint16: 1 gives 32767, -1 gives -32767, 0.5 gives 16384,
// and 3 counts as 1.
Sint16 axisValue(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<Sint16>(std::lround(v * 32767.0f));
}

}  // namespace

VirtualPad::~VirtualPad() {
    if (joystick_) unplug();
}

std::string VirtualPad::plug() {
    if (joystick_) return "a scripted pad is already plugged in";
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return "this run reads no game controllers";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "scripted pad";
    // Its own hold on the joystick subsystem keeps the handle valid whoever quits first.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return sdlError("cannot start joysticks");
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    // Covers both failures: attaching (index is negative) and opening (the device exists and must
    // be detached again). The reason is read before the cleanup, whose SDL calls could replace it.
    if (!joystick_) {
        std::string why = sdlError("cannot attach a virtual controller");
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return why;
    }
    return {};
}

std::string VirtualPad::unplug() {
    if (!joystick_) return "no scripted pad is plugged in";
    // Cleared at once, so the pad counts as unplugged even if detaching fails below. The instance
    // id must be read before the close, which ends the handle.
    SDL_Joystick* j = std::exchange(joystick_, nullptr);
    SDL_JoystickID id = SDL_JoystickInstanceID(j);
    SDL_JoystickClose(j);
    // This message stands if the loop finds no device with the id.
    std::string problem = "the virtual controller had already gone";
    // Device indices shift as devices come and go; the instance id does not.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            problem = SDL_JoystickDetachVirtual(i) == 0 ? "" : sdlError("cannot detach the virtual controller");
            break;
        }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return problem;
}

std::string VirtualPad::setButton(SDL_GameControllerButton button, bool down) {
    if (!joystick_) return "no scripted pad is plugged in (pad plug first)";
    if (SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0) != 0) return sdlError("cannot set a pad button");
    return {};
}

std::string VirtualPad::setStick(float x, float y) {
    if (!joystick_) return "no scripted pad is plugged in (pad plug first)";
    // If setting x fails, y is not tried. A stick pushed fully up (y = 1) is sent as -32767.
    if (SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, axisValue(x)) != 0 ||
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, axisValue(-y)) != 0)
        return sdlError("cannot move the pad's stick");
    return {};
}

// Names must match exactly, including letter case, unlike key names.
std::optional<SDL_GameControllerButton> VirtualPad::buttonFromName(const std::string& name) {
    static const std::pair<const char*, SDL_GameControllerButton> names[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},         {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},         {"y", SDL_CONTROLLER_BUTTON_Y},
        {"start", SDL_CONTROLLER_BUTTON_START}, {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},  {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (const auto& [n, b] : names)
        if (name == n) return b;
    return std::nullopt;
}

}  // namespace engine
