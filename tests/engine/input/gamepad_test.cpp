// Game controllers as keys, with SDL's virtual joystick standing in for a real pad: plugged
// in while the module runs, its buttons and stick pressing the menu keys, pulled out again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "engine/input/input_module.hpp"

namespace {

using engine::InputModule;
using engine::KeyCode;

class VirtualPad : public ::testing::Test {
protected:
    // Attaches a pad shaped like a standard controller; returns its device index.
    static int plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    static SDL_Joystick* joystickAt(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }
};

TEST_F(VirtualPad, PluggedInMidRunPressesKeysAndIsDroppedWhenPulled) {
    InputModule input(/*headless=*/false);
    const engine::InputState& state = std::as_const(input).state();
    ASSERT_TRUE(input.gamepads().started());
    input.beginFrame();
    EXPECT_EQ(input.gamepads().count(), 0);

    int index = plugIn();
    ASSERT_GE(index, 0) << SDL_GetError();
    input.beginFrame();
    ASSERT_EQ(input.gamepads().count(), 1) << "picked up without a restart";
    SDL_Joystick* pad = joystickAt(index);
    ASSERT_NE(pad, nullptr);

    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, KeyCode::Return}, Case{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                   Case{SDL_CONTROLLER_BUTTON_START, KeyCode::Pause},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow}}) {
        SCOPED_TRACE(static_cast<int>(c.button));
        SDL_JoystickSetVirtualButton(pad, c.button, 1);
        input.beginFrame();
        EXPECT_TRUE(state.keyDown(c.key));
        SDL_JoystickSetVirtualButton(pad, c.button, 0);
        input.beginFrame();
        EXPECT_TRUE(state.keyUp(c.key));
    }

    // The stick presses once past half its travel and not again until it comes back.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    input.beginFrame();
    EXPECT_TRUE(state.keyDown(KeyCode::RightArrow));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 14000);  // between the thresholds
    input.beginFrame();
    EXPECT_TRUE(state.key(KeyCode::RightArrow));
    EXPECT_FALSE(state.keyDown(KeyCode::RightArrow));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up: SDL's y grows down
    input.beginFrame();
    EXPECT_TRUE(state.keyDown(KeyCode::UpArrow));

    SDL_JoystickDetachVirtual(index);
    input.beginFrame();
    EXPECT_EQ(input.gamepads().count(), 0);
    EXPECT_FALSE(state.key(KeyCode::RightArrow)) << "a pulled pad lets go of what it held";
    EXPECT_FALSE(state.key(KeyCode::UpArrow));
}

TEST_F(VirtualPad, HeadlessRunsIgnorePads) {
    InputModule input(/*headless=*/true);
    EXPECT_FALSE(input.gamepads().started());
}

}  // namespace
