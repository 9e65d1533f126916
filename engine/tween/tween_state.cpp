/*
 * Takes a tween from its delay through its start to its end value. advance() adds up time, calls
 * begin() once the delay is over to capture the start and end, then writes the eased value with
 * apply() and reports it with fireUpdate(); finish() stops early, with or without jumping to the
 * end. The done flag is checked again after the start and update callbacks, since they can stop
 * the tween from inside its own step.
 */
#include "engine/tween/tween_state.hpp"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {
// Frame times are sums of 1/60 in double; a tween of 0.15 s must end in its 9th frame.
constexpr double kTimeTolerance = 1e-6;

// World and local position form one group because both move the same transform, so conflictsWith
// treats them as rivals.
bool isMove(Property p) { return p == Property::Position || p == Property::LocalPosition; }

glm::vec3 read(const Transform& tr, Property p) {
    switch (p) {
        case Property::Position: return tr.position();
        case Property::LocalPosition: return tr.localPosition();
        default: return tr.localScale();
    }
}

void write(Transform& tr, Property p, glm::vec3 v) {
    switch (p) {
        case Property::Position: tr.setPosition(v); break;
        case Property::LocalPosition: tr.setLocalPosition(v); break;
        default: tr.setLocalScale(v); break;
    }
}

// a*(1-e) + b*e rather than a + (b-a)*e: it lands on b exactly at e = 1.
double blend(double a, double b, double e) { return a * (1.0 - e) + b * e; }
}  // namespace

void TweenState::rewind() {
    elapsed = 0.0;
    started = false;
    done = false;
    current = fromValue;
}

// The start is read here and not when the tween is made, so movement during the delay counts. Axes
// that are not written get an end equal to their start and add nothing to the distance. At speed
// 10, going from (0,0,0) to (3,4,0) is a distance of 5 and a duration of 0.5 s.
void TweenState::begin() {
    started = true;
    double distance = 0.0;
    if (property == Property::Value) {
        current = fromValue;
        distance = std::abs(toValue - fromValue);
    } else if (GameObject* g = object.get()) {
        from_ = read(g->transform(), property);
        for (int i = 0; i < 3; ++i) {
            end_[i] = !axes[i] ? from_[i] : relative ? from_[i] + to[i] : to[i];
            distance += double(end_[i] - from_[i]) * double(end_[i] - from_[i]);
        }
        distance = std::sqrt(distance);
    }
    if (speed > 0.0) duration = distance / speed;
}

void TweenState::apply(double e) {
    if (property == Property::Value) {
        current = blend(fromValue, toValue, e);
        return;
    }
    GameObject* g = object.get();
    if (!g) return;
    Transform& tr = g->transform();
    // Read afresh at each step, so the axes this tween does not write keep what other code put
    // there.
    glm::vec3 v = read(tr, property);
    for (int i = 0; i < 3; ++i)
        if (axes[i]) v[i] = static_cast<float>(blend(from_[i], end_[i], e));
    write(tr, property, v);
}

void fireCallback(const TweenCallback& cb, GameObject* defaultTarget) {
    if (cb.fn) {
        cb.fn();
        return;
    }
    if (cb.op.empty()) return;
    GameObject* target = cb.hasTarget ? cb.target.get() : defaultTarget;
    if (!target) return;
    target->sendMessage(cb.op, cb.hasArg ? cb.arg : Value(), Receiver::Optional);
}

void TweenState::fireUpdate(double e) {
    const double reported = property == Property::Value ? current : e;
    if (onUpdateFn) onUpdateFn(reported);
    if (onUpdate.op.empty()) return;
    GameObject* target = onUpdate.hasTarget ? onUpdate.target.get() : object.get();
    if (!target) return;
    const bool useArg = onUpdate.hasArg && property != Property::Value;
    target->sendMessage(onUpdate.op, useArg ? onUpdate.arg : Value(reported), Receiver::Optional);
}

double TweenState::advance(double dt, const std::function<void(TweenState&)>& onBegin) {
    if (done) return -1.0;
    if (objectGone()) {
        done = true;
        return -1.0;
    }
    elapsed += std::max(dt, 0.0);
    if (!started) {
        if (elapsed + kTimeTolerance < delay) return -1.0;
        begin();
        if (onBegin) onBegin(*this);
        fireCallback(onStart, object.get());
        if (done) return -1.0;
    }
    const double run = std::max(0.0, elapsed - delay);
    // With delay 0.2, duration 0.5 and elapsed 0.75, run is 0.55: the tween completes and about
    // 0.05 is returned. A zero duration completes here, so the division below is never reached
    // with it.
    const bool complete = run + kTimeTolerance >= duration;
    const double e = complete ? 1.0 : evaluate(ease, run / duration);
    apply(e);
    fireUpdate(e);
    if (done || !complete) return -1.0;
    // Set before the callback, so a stop made from inside it returns at once and completion cannot
    // fire twice.
    done = true;
    fireCallback(onComplete, object.get());
    return std::max(0.0, run - duration);
}

void TweenState::finish(bool complete) {
    if (done) return;
    done = true;
    if (!complete || objectGone()) return;
    // A tween stopped during its delay has no end_ for this run yet, so begin() works it out.
    // onStart does not run on this path.
    if (!started) begin();
    apply(1.0);
    fireUpdate(1.0);
    fireCallback(onComplete, object.get());
}

bool TweenState::conflictsWith(const TweenState& other) const {
    if (property == Property::Value || other.property == Property::Value) return false;
    if (isMove(property) != isMove(other.property)) return false;
    GameObject* g = object.get();
    if (!g || g != other.object.get()) return false;
    return glm::any(glm::bvec3(axes.x && other.axes.x, axes.y && other.axes.y, axes.z && other.axes.z));
}

}  // namespace engine::tween
