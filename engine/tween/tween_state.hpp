#pragma once
// TweenState: the running state of one tween (what it animates, its timing, its callbacks)
// and the step that advances it. Shared between the Tween handle, TweenModule and Sequence;
// game code never touches it directly and uses the handles instead.
// It keeps objects only through Ref, so a tween whose object is destroyed ends silently.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/ease.hpp"

namespace engine::tween {

enum class Property { Position, LocalPosition, Scale, Value };

// A callback is either a named operation sent to a target object (the tweened object when no
// target is given) or, for engine code, a plain function.
struct TweenCallback {
    std::string op;
    Ref<GameObject> target;
    bool hasTarget = false;
    Value arg;
    bool hasArg = false;
    std::function<void()> fn;

    bool empty() const { return op.empty() && !fn; }
    // A named operation on target (none: the tweened object), with an optional argument.
    static TweenCallback named(std::string op, GameObject* target, Value arg = {}) {
        TweenCallback cb;
        cb.op = std::move(op);
        cb.hasTarget = target != nullptr;
        cb.target = Ref(target);
        cb.hasArg = !arg.isNone();
        cb.arg = std::move(arg);
        return cb;
    }
};

// Runs cb: its function, or its operation on its target (defaultTarget when it names none),
// as an optional message. A target that is gone is skipped.
void fireCallback(const TweenCallback& cb, GameObject* defaultTarget);

class TweenState {
public:
    // What the tween animates.
    Property property = Property::Value;
    Ref<GameObject> object;
    bool needsObject = true;       // false only for engine value tweens without an object
    glm::bvec3 axes{true};         // the axes a move or scale writes; the others are left alone
    glm::vec3 to{0.0f};            // end value, or the offset when relative
    bool relative = false;
    double fromValue = 0.0;        // value tweens
    double toValue = 1.0;

    // Timing.
    double duration = 1.0;
    double delay = 0.0;
    double speed = 0.0;            // units a second; when set, replaces duration at the start
    Ease ease = defaultEase;
    bool unscaled = false;

    TweenCallback onStart;
    TweenCallback onComplete;
    // onUpdate sends the current value of a value tween, or onUpdateArg (when given) or the
    // eased progress for moves and scales.
    TweenCallback onUpdate;
    std::function<void(double)> onUpdateFn;

    std::string label;             // "moveTo on 'panelboard'", for log lines

    // Run state.
    double elapsed = 0.0;
    bool started = false;          // the delay is over and the start value is taken
    bool done = false;             // completed, stopped or ended because its object died
    bool inSequence = false;       // driven by a Sequence instead of the module
    unsigned long long createdFrame = 0;
    double current = 0.0;          // last value of a value tween

    // Back to the state before the first step (a sequence replays its steps).
    void rewind();
    // Advances by dt seconds. Returns the time left over past the end when the tween
    // completed in this step, or a negative number otherwise (still running, already done,
    // or ended silently). onBegin runs once, when the delay is over, before the first value
    // is written. Callbacks may stop this tween, start others or destroy the object.
    double advance(double dt, const std::function<void(TweenState&)>& onBegin = {});
    // Stops the tween; with complete, writes the end value and runs the completion callback.
    void finish(bool complete);

    // True when this tween and other write the same value of the same object.
    bool conflictsWith(const TweenState& other) const;
    // Appends the bytes of everything that decides this tween's next steps (its run state and
    // timing, start and end values), for comparing runs.
    void appendState(std::string& out) const;

private:
    void begin();
    void apply(double eased);
    void fireUpdate(double eased);
    bool objectGone() const { return needsObject && !object; }

    glm::vec3 from_{0.0f};
    glm::vec3 end_{0.0f};
};

}  // namespace engine::tween
