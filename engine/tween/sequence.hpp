#pragma once
// Sequence: tweens that run one after the other, each starting from where the previous left
// its object. A step's own completion callback runs when that step ends.
//
//   seq = tween::Sequence();
//   seq.append(tween::scale(brain, {2, 1.9f, 1}, 0.15));
//   seq.append(tween::scale(brain, {1.8f, 1.8f, 0.8f}, 0.17).onComplete("replay"));
//   seq.play();
//
// Appending takes a tween away from the module: it runs only as a step. The sequence runs
// from the frame after play(). A copy of a Sequence refers to the same sequence; a step may
// stop, restart or replace the sequence from its own callback. A sequence whose object is
// destroyed ends silently.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/value.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {

class SequenceState;

class Sequence {
public:
    Sequence();

    Sequence& append(Tween t);
    Sequence& appendInterval(double seconds);
    Sequence& unscaled(bool on = true);
    // Runs after the last step, on target (the first step's object when none).
    Sequence& onComplete(std::string op, GameObject* target = nullptr, Value arg = {});
    Sequence& onComplete(std::function<void()> fn);

    // Starts from the first step; does nothing while it plays.
    void play();
    // Stops it; without complete the values stay where they are and no later callback runs.
    void stop(bool complete = false);
    bool isPlaying() const;

    const std::shared_ptr<SequenceState>& state() const { return state_; }

private:
    std::shared_ptr<SequenceState> state_;
};

}  // namespace engine::tween
