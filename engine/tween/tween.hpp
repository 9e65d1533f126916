#pragma once
// Tween: a handle to one running tween, returned by every tween call. Settings can be
// refined right after the call, before the tween's first step (the next frame):
//
//   tween::moveLocalX(door, -357, 0.5).ease(tween::Ease::Linear).unscaled();
//   tween::scale(star, {2, 2, 1}, 0.5).ease("easeInBack").onComplete("starShowstep2", panel, star);
//
// The handle stays safe to use after the tween ended or its object was destroyed; it then
// does nothing. Copies refer to the same tween. A default-constructed handle is inert.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/tween/ease.hpp"

namespace engine {
class GameObject;
}

namespace engine::tween {

class TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& ease(Ease e);
    // An unknown name logs a warning and keeps the current curve.
    Tween& ease(std::string_view name);
    Tween& delay(double seconds);
    Tween& time(double seconds);
    // Runs on unscaled time: a time scale of 0 does not stop it.
    Tween& unscaled(bool on = true);
    // Operation sent to target (the tweened object when none) at completion, with arg when
    // arg is not none.
    Tween& onComplete(std::string op, GameObject* target = nullptr, Value arg = {});
    Tween& onComplete(std::function<void()> fn);
    // Operation sent every step with the current value (value tweens) or the eased progress.
    Tween& onUpdate(std::string op, GameObject* target = nullptr);
    Tween& onUpdate(std::function<void(double)> fn);

    // True until the tween completes, is stopped or loses its object.
    bool isPlaying() const;
    // Stops it where it is; with complete, jumps to the end value and runs the completion.
    // A tween that was appended to a sequence is stopped through the sequence instead.
    void stop(bool complete = false);

    const std::shared_ptr<TweenState>& state() const { return state_; }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine::tween
