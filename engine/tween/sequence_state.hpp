#pragma once
// SequenceState: the steps of a sequence and where it has got to. Shared between the
// Sequence handle and TweenModule; game code uses Sequence.
// Time left over when a step ends carries into the next step, so a chain of steps takes
// the sum of their durations, not a frame more per step.
#include <memory>
#include <vector>

#include "engine/tween/tween_state.hpp"

namespace engine::tween {

class SequenceState {
public:
    struct Step {
        std::shared_ptr<TweenState> tween;  // none: a pause of interval seconds
        double interval = 0.0;
    };

    std::vector<Step> steps;
    TweenCallback onComplete;
    bool unscaled = false;

    // Run state.
    bool playing = false;
    bool inModule = false;  // listed by the module (until it drops a sequence that stopped)
    unsigned long long playFrame = 0;

    // Starts from the first step, taking fresh start values as each step begins.
    void play(unsigned long long frame);
    void advance(double dt);
    // Stops where it is; with complete, every remaining step jumps to its end in order and
    // the completion callbacks run.
    void stop(bool complete);
    bool touches(const GameObject* g) const;
    // Appends the bytes of where the sequence is and of each step (TweenState::appendState).
    void appendState(std::string& out) const;

private:
    GameObject* defaultTarget() const;

    std::size_t index_ = 0;
    double pause_ = 0.0;
    unsigned run_ = 0;  // bumped by play and stop, so a callback that restarts us is noticed
};

}  // namespace engine::tween
