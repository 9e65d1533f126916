#pragma once
// ScriptPlayer: plays parsed input script actions into an InputState at the frames their
// unscaled times reach. A tap is a press in that frame and a release in the next; a drag
// presses at its start, moves every frame along the line and releases at its end; a key is
// down in one frame and up in the next. Taps and drags arrive both as a touch and as mouse
// button 0 (the mouse copy makes no pointer event, so the interface and the world see one
// press). Objects named by a tap are looked up when it plays; an unknown one logs an error
// and is skipped. Ad actions drive the scripted ad network (input_script.hpp). Pad actions
// drive a VirtualPad, whose changes come back as SDL controller events at the next event
// poll; a pressed pad button is released at the next play, once that poll has seen it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/virtual_pad.hpp"

namespace engine {

class GameObject;

class ScriptPlayer {
public:
    // Where a tap on the object lands on screen, or none when it cannot be placed.
    using Locator = std::function<std::optional<glm::vec2>(const GameObject&)>;
    void setLocator(Locator locate) { locate_ = std::move(locate); }

    // Where `ad` actions go: the services module of a run with a scripted ad network sets it.
    // Without one an ad action logs a warning and is skipped.
    using AdCommandHandler = std::function<void(const std::vector<std::string>& words)>;
    static void setAdCommandHandler(AdCommandHandler handler);

    void load(std::vector<ScriptedAction> actions);
    // Adds actions to what is still to play, in time order (equal times: the earlier first).
    void merge(std::vector<ScriptedAction> actions);
    // Plays what is due by unscaled time now (in seconds since the run started).
    void play(double now, InputState& state);
    // Taps on an object that is not there: a run's input that did not do what it says.
    int failedActions() const { return failed_; }
    // Every action started and every press released.
    bool finished() const {
        return next_ >= actions_.size() && active_.empty() && keysToRelease_.empty() && padToRelease_.empty();
    }

private:
    struct ActivePointer {
        std::uint64_t source;
        glm::vec2 from, to;
        double start, duration;
        bool drag;
    };
    void start(const ScriptedAction& a, double now, InputState& state);
    void playPad(const ScriptedAction& a);
    void press(glm::vec2 pos, glm::vec2 to, double now, double duration, bool drag, InputState& state);

    std::vector<ScriptedAction> actions_;
    std::size_t next_ = 0;
    std::vector<ActivePointer> active_;
    std::vector<KeyCode> keysToRelease_;
    VirtualPad pad_;
    std::vector<SDL_GameControllerButton> padToRelease_;
    // "taps.txt line 3: " (or "input script line 3: " for actions of no file).
    static std::string where(const ScriptedAction& a);
    int failed_ = 0;
    std::uint64_t nextSource_ = 0;
    Locator locate_;
};

}  // namespace engine
