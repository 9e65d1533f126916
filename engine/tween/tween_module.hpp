#pragma once
// TweenModule: advances every running tween and sequence once a frame, in animate() (after
// updates and routines, before lateUpdate), on scaled or unscaled time as each asks.
// A tween or sequence runs from the frame after the one it was created in, so one started at
// time T ends at T + delay + duration. When a tween's delay is over it replaces any running
// tween that writes the same axes of the same position or scale: the newest one wins.
// Game code uses the functions of engine/tween/tweens.hpp, not this class.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/module.hpp"

namespace engine {
class GameObject;
}

namespace engine::tween {

class TweenState;
class SequenceState;

class TweenModule : public Module {
public:
    const char* moduleName() const override { return "tweens"; }
    void animate() override;

    // The running engine's module; added to the engine when it has none yet.
    static TweenModule& get();

    void add(std::shared_ptr<TweenState> t);
    void add(std::shared_ptr<SequenceState> s);
    // Stops the tweens of g and the sequences with a step on g.
    void stop(const GameObject* g, bool complete);
    void stopAll(bool complete);
    // Running tweens and sequences on g (all of them when g is none).
    int count(const GameObject* g = nullptr) const;

    // A running tween or sequence as seen from outside: the objects it writes or sends its
    // callbacks to, whether a callback is a plain function (which may reach anything), and the
    // bytes of its state.
    struct Running {
        std::vector<const GameObject*> objects;
        bool callbacks = false;       // it sends operations to objects when it starts, steps or ends
        bool opaqueCallback = false;
        std::string state;
    };
    std::vector<Running> running() const;

    // Logs text as a warning the first time key is seen by this module.
    void warnOnce(const std::string& key, const std::string& text);

private:
    void resolveConflicts(const TweenState& starting);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    std::set<std::string> warned_;
};

}  // namespace engine::tween
