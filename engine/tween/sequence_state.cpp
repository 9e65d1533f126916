/*
 * Runs the steps in order, passing leftover time along. Callbacks may play or stop the sequence
 * from within, so advance() and stop() remember run_ and give up once it has changed.
 */
#include "engine/tween/sequence_state.hpp"

namespace engine::tween {

void SequenceState::play(unsigned long long frame) {
    ++run_;
    playing = true;
    playFrame = frame;
    index_ = 0;
    pause_ = 0.0;
    for (Step& s : steps)
        if (s.tween) s.tween->rewind();
}

void SequenceState::advance(double dt) {
    const unsigned run = run_;
    double left = dt;
    while (playing && index_ < steps.size()) {
        Step step = steps[index_];  // a copy: callbacks may append steps
        if (step.tween) {
            const double over = step.tween->advance(left);
            if (run != run_) return;  // stopped or restarted from a callback
            // Negative means no time is left for the next step.
            if (over < 0.0) {
                // Ended without completing: its object is gone, so is the sequence.
                if (step.tween->done) playing = false;
                return;
            }
            left = over;
        } else {
            pause_ += left;
            // The small tolerance keeps rounding in the summed frame times from costing an extra
            // frame. With an interval of 0.3 and frames of 0.2, the second frame reaches 0.4 and
            // 0.1 carries on.
            if (pause_ + 1e-6 < step.interval) return;
            left = pause_ - step.interval;
            pause_ = 0.0;
        }
        ++index_;
    }
    if (!playing) return;
    // Cleared before the callback, so that onComplete can play the sequence again.
    playing = false;
    ++run_;
    fireCallback(onComplete, defaultTarget());
}

void SequenceState::stop(bool complete) {
    if (!playing) return;
    // Taken after the increment, so only a later play shows up as a difference in the loop.
    const unsigned run = ++run_;
    playing = false;
    if (!complete) return;
    for (std::size_t i = index_; i < steps.size(); ++i) {
        if (steps[i].tween) steps[i].tween->finish(true);
        if (run != run_) return;  // a callback played us again
    }
    fireCallback(onComplete, defaultTarget());
}

bool SequenceState::touches(const GameObject* g) const {
    for (const Step& s : steps)
        if (s.tween && s.tween->object.get() == g) return true;
    return false;
}

// Passes over pauses and destroyed objects; null when no step has a living object.
GameObject* SequenceState::defaultTarget() const {
    for (const Step& s : steps)
        if (s.tween)
            if (GameObject* g = s.tween->object.get()) return g;
    return nullptr;
}

}  // namespace engine::tween
