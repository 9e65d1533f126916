/*
 * Builds the step list in a shared SequenceState and hands that state to TweenModule on play().
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/tween/sequence_state.hpp"
#include "engine/tween/tween_module.hpp"

namespace engine::tween {

Sequence::Sequence() : state_(std::make_shared<SequenceState>()) {}

Sequence& Sequence::append(Tween t) {
    // Copies the shared pointer, so the caller's handle still refers to the tween. An empty handle
    // adds no step.
    if (auto s = t.state()) {
        // From here on Tween::stop() ignores this tween.
        s->inSequence = true;
        state_->steps.push_back({std::move(s), 0.0});
    }
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    state_->steps.push_back({nullptr, std::max(0.0, seconds)});
    return *this;
}

Sequence& Sequence::unscaled(bool on) {
    state_->unscaled = on;
    return *this;
}

Sequence& Sequence::onComplete(std::string op, GameObject* target, Value arg) {
    state_->onComplete = TweenCallback::named(std::move(op), target, std::move(arg));
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
    // A fresh callback drops any named operation set earlier, so the last onComplete call wins.
    state_->onComplete = TweenCallback{};
    state_->onComplete.fn = std::move(fn);
    return *this;
}

void Sequence::play() {
    // Keeps a second call from rewinding the steps midway.
    if (state_->playing) return;
    state_->play(Time::frameCount());
    TweenModule::get().add(state_);
}

void Sequence::stop(bool complete) { state_->stop(complete); }

bool Sequence::isPlaying() const { return state_->playing; }

}  // namespace engine::tween
