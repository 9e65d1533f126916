// Game controllers as keys, with SDL's virtual joystick standing in for a real pad: plugged
// in while the module runs, its buttons and stick pressing the menu keys, pulled out again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "engine/core/log.hpp"
#include "engine/input/input_module.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/script_player.hpp"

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
    // The module's part of a frame: SDL's queue is drained, and what arrived lands.
    static void inputFrame(InputModule& input) {
        input.beginFrame();
        input.presses(engine::PressStage::Land);
    }
};

TEST_F(VirtualPad, PluggedInMidRunPressesKeysAndIsDroppedWhenPulled) {
    InputModule input(/*headless=*/false);
    const engine::InputState& state = std::as_const(input).state();
    ASSERT_TRUE(input.gamepads().started());
    inputFrame(input);
    EXPECT_EQ(input.gamepads().count(), 0);

    int index = plugIn();
    ASSERT_GE(index, 0) << SDL_GetError();
    inputFrame(input);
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
        inputFrame(input);
        EXPECT_TRUE(state.keyDown(c.key));
        SDL_JoystickSetVirtualButton(pad, c.button, 0);
        inputFrame(input);
        EXPECT_TRUE(state.keyUp(c.key));
    }

    // The stick presses once past half its travel and not again until it comes back.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    inputFrame(input);
    EXPECT_TRUE(state.keyDown(KeyCode::RightArrow));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 14000);  // between the thresholds
    inputFrame(input);
    EXPECT_TRUE(state.key(KeyCode::RightArrow));
    EXPECT_FALSE(state.keyDown(KeyCode::RightArrow));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up: SDL's y grows down
    inputFrame(input);
    EXPECT_TRUE(state.keyDown(KeyCode::UpArrow));

    SDL_JoystickDetachVirtual(index);
    inputFrame(input);
    EXPECT_EQ(input.gamepads().count(), 0);
    EXPECT_FALSE(state.key(KeyCode::RightArrow)) << "a pulled pad lets go of what it held";
    EXPECT_FALSE(state.key(KeyCode::UpArrow));
}

// A script's pad lines reach the keys only through SDL's controller events, one frame late
// like a real pad's, and a press is released only after SDL has reported it.
TEST_F(VirtualPad, ScriptedPadPlaysThroughControllerEvents) {
    engine::Gamepads pads;
    ASSERT_TRUE(pads.start());
    auto parsed = engine::parseInputScript(
        "0.0 pad a\n"  // nothing plugged in yet: skipped with an error
        "0.1 pad plug\n"
        "0.2 pad a\n"
        "0.4 pad stick 1 0\n"
        "0.5 pad stick 0 -1\n"
        "0.6 pad stick 0 0\n"
        "0.7 pad unplug\n");
    ASSERT_TRUE(parsed) << parsed.error();
    engine::ScriptPlayer player;
    player.load(*parsed);
    engine::InputState state;
    const engine::InputState& seen = state;
    auto frame = [&](double t) {
        state.newFrame(t);
        for (SDL_Event e; SDL_PollEvent(&e);) pads.handleEvent(e, state);
        player.play(t, state);
    };
    engine::log::clear();
    frame(0.0);
    frame(0.1);
    EXPECT_EQ(pads.count(), 0) << "SDL reports the new pad at its next poll";
    frame(0.15);
    EXPECT_EQ(pads.count(), 1);
    frame(0.2);
    EXPECT_FALSE(seen.key(KeyCode::Return));
    frame(0.25);
    EXPECT_TRUE(seen.keyDown(KeyCode::Return));
    frame(0.3);
    EXPECT_TRUE(seen.keyUp(KeyCode::Return));
    frame(0.4);
    frame(0.45);
    EXPECT_TRUE(seen.keyDown(KeyCode::RightArrow));
    frame(0.5);
    frame(0.55);
    EXPECT_TRUE(seen.keyUp(KeyCode::RightArrow));
    EXPECT_TRUE(seen.keyDown(KeyCode::DownArrow)) << "stick y points up in scripts";
    frame(0.6);
    frame(0.65);
    EXPECT_FALSE(seen.key(KeyCode::DownArrow));
    frame(0.7);
    frame(0.75);
    EXPECT_EQ(pads.count(), 0);
    EXPECT_TRUE(player.finished());
    bool skipped = false;
    for (const auto& line : engine::log::lines())
        skipped = skipped || line.text.find("line 1: pad a: no scripted pad is plugged in") != std::string::npos;
    EXPECT_TRUE(skipped);
}

TEST_F(VirtualPad, HeadlessRunsIgnorePads) {
    InputModule input(/*headless=*/true);
    EXPECT_FALSE(input.gamepads().started());
}

}  // namespace
