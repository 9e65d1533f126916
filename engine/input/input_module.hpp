#pragma once
// InputModule: collects the frame's input. Windowed runs drain SDL's event queue in
// beginFrame() (quit, window focus and minimise for Application's pause state, F11 and
// Alt+Enter for fullscreen, keys, mouse, wheel, fingers, game controllers as keys); every run plays its input script
// in pointer(), after the clock has advanced, so an action lands in the first frame whose
// unscaled time reaches it. Presses not claimed by the interface go to world colliders:
// the ui module calls Input::routeWorldTaps() at the end of its pointer(); without a ui
// module this module routes them itself. Components read everything through engine::Input.
#include <SDL.h>

#include <vector>

#include "engine/app/module.hpp"
#include "engine/input/gamepads.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/mouse_touch.hpp"
#include "engine/input/script_player.hpp"

namespace engine {

class InputModule : public Module {
public:
    explicit InputModule(bool headless);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // The installed module, or none.
    static InputModule* current();

    const char* moduleName() const override { return "input"; }
    void beginFrame() override;
    void pointer() override;

    InputState& state() { return state_; }
    // The real mouse's touch record for this frame (see MouseTouch).
    const std::optional<Touch>& mouseTouch() const { return mouseTouch_.touch(); }
    const InputState& state() const { return state_; }
    bool headless() const { return headless_; }

    void playScript(std::vector<ScriptedAction> actions) { player_.load(std::move(actions)); }
    bool scriptFinished() const { return player_.finished(); }

    // Sends this frame's unclaimed presses to the colliders under them; once per frame.
    void routeWorldTaps();
    // Another module (the interface's event system, or a test) calls routeWorldTaps()
    // after its own pointer handling; the ui module is detected without this.
    void deferWorldTaps(bool defer) { deferWorldTaps_ = defer; }

    // Windowed runs: drains SDL's queue into this frame's state.
    void pollEvents();
    void handleEvent(const SDL_Event& e);
    Gamepads& gamepads() { return gamepads_; }

private:
    // Window coordinates to output pixels, origin bottom left (high-DPI aware).
    glm::vec2 toPixels(Uint32 windowId, float x, float y) const;
    glm::vec2 fingerToPixels(float nx, float ny) const;
    double now() const;

    bool headless_;
    bool ownsEvents_ = false;
    InputState state_;
    ScriptPlayer player_;
    Gamepads gamepads_;  // windowed runs
    MouseTouch mouseTouch_;
    unsigned long long routedFrame_ = ~0ull;
    bool deferWorldTaps_ = false;
};

}  // namespace engine
