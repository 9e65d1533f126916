#pragma once
// InputModule: collects the frame's input. Windowed runs drain SDL's event queue in
// beginFrame(): quit and window events (focus and minimise for Application's pause state)
// act at once; keys, mouse, wheel, fingers and game controllers (as keys, F11 and Alt+Enter
// for fullscreen) are kept until the frame's Land press stage, where they enter the frame's
// input state together with the input script's due actions (played after the clock has
// advanced, so an action lands in the first frame whose unscaled time reaches it). A device
// press and a scripted one therefore enter at the same point of the frame and go through the
// same stages after it. It only records presses: the later stages take them from here. Components read everything through
// engine::Input. What input cannot do itself (find where an object is on screen, switch the
// window to full screen) is handed to it by the modules that can.
#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/gamepads.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/mouse_touch.hpp"
#include "engine/input/script_player.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class InputModule : public Module {
public:
    explicit InputModule(bool headless);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // The module of the running engine, or none.
    static InputModule* current();

    const char* moduleName() const override { return "input"; }
    void beginFrame() override;
    void presses(PressStage stage) override;

    InputState& state() { return state_; }
    // The real mouse's touch record for this frame (see MouseTouch).
    const std::optional<Touch>& mouseTouch() const { return mouseTouch_.touch(); }
    const InputState& state() const { return state_; }
    bool headless() const { return headless_; }

    void playScript(std::vector<ScriptedAction> actions) { player_.load(std::move(actions)); }
    void addScript(std::vector<ScriptedAction> actions) { player_.merge(std::move(actions)); }
    bool scriptFinished() const { return player_.finished(); }
    int failedScriptActions() const { return player_.failedActions(); }

    // Where a scripted tap on an object lands on screen; without a locator such taps are
    // skipped with an error.
    void setObjectLocator(ScriptPlayer::Locator locate) { player_.setLocator(std::move(locate)); }
    // Called on F11 or Alt+Enter in windowed runs.
    void setFullscreenToggle(std::function<void()> toggle) { fullscreenToggle_ = std::move(toggle); }

    // Windowed runs: drains SDL's queue (window events act now, input waits for Land).
    void pollEvents();
    // Windowed runs while paused: blocks up to timeoutMs for the next event and handles it,
    // so a paused main loop still notices focus coming back. Nothing in headless runs.
    void waitForEvents(int timeoutMs);
    // One event into this frame's state at once (Land plays the kept ones through it).
    void handleEvent(const SDL_Event& e);
    Gamepads& gamepads() { return gamepads_; }

private:
    // Window coordinates to output pixels, origin bottom left (high-DPI aware).
    glm::vec2 toPixels(Uint32 windowId, float x, float y) const;
    glm::vec2 fingerToPixels(float nx, float ny) const;
    double now() const;

    bool headless_;
    bool ownsEvents_ = false;
    std::vector<SDL_Event> arrived_;  // device input since the last Land stage, in order
    InputState state_;
    ScriptPlayer player_;
    Gamepads gamepads_;  // windowed runs
    MouseTouch mouseTouch_;
    std::function<void()> fullscreenToggle_;
};

}  // namespace engine
