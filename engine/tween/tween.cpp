/*
 * Each setter writes straight into the shared TweenState, so a change made through one copy of the
 * handle shows in the others. On an empty handle the setters do nothing but return the handle, so
 * chained calls still work.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/tween/tween_state.hpp"

namespace engine::tween {

Tween& Tween::ease(Ease e) {
    if (state_) state_->ease = e;
    return *this;
}

Tween& Tween::ease(std::string_view name) {
    if (!state_) return *this;
    if (auto e = easeByName(name))
        state_->ease = *e;
    else
        log::warning("tween: unknown ease '" + std::string(name) + "' for " + state_->label + "; kept " +
                     easeName(state_->ease));
    return *this;
}

Tween& Tween::delay(double seconds) {
    // A negative delay counts as none.
    if (state_) state_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::time(double seconds) {
    if (state_) state_->duration = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (state_) state_->unscaled = on;
    return *this;
}

Tween& Tween::onComplete(std::string op, GameObject* target, Value arg) {
    if (!state_) return *this;
    state_->onComplete = TweenCallback::named(std::move(op), target, std::move(arg));
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (!state_) return *this;
    // Replaces the whole callback, so a named operation set before does not run as well.
    state_->onComplete = TweenCallback{};
    state_->onComplete.fn = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::string op, GameObject* target) {
    if (!state_) return *this;
    state_->onUpdate = TweenCallback::named(std::move(op), target);
    return *this;
}

Tween& Tween::onUpdate(std::function<void(double)> fn) {
    // Kept apart from the named onUpdate operation, so setting one does not remove the other.
    if (state_) state_->onUpdateFn = std::move(fn);
    return *this;
}

bool Tween::isPlaying() const { return state_ && !state_->done; }

void Tween::stop(bool complete) {
    // Finishing a step here would bypass the order that its sequence keeps.
    if (state_ && !state_->inSequence) state_->finish(complete);
}

}  // namespace engine::tween
