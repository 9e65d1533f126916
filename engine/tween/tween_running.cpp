// What the running tweens touch and where they are, for code that compares one frame of a run
// with another (engine/app/cycle_watch).
#include <cstring>

#include "engine/tween/sequence_state.hpp"
#include "engine/tween/tween_module.hpp"
#include "engine/tween/tween_state.hpp"

namespace engine::tween {

namespace {

template <class T> void putTweenBytes(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// An object is listed only for a named operation: its own target, or fallback when it names none.
// That pointer can be null when the target is gone.
void addRunningCallback(const TweenCallback& cb, const GameObject* fallback, TweenModule::Running& r) {
    if (cb.empty()) return;
    r.callbacks = true;
    if (cb.fn) r.opaqueCallback = true;
    if (!cb.op.empty()) r.objects.push_back(cb.hasTarget ? cb.target.get() : fallback);
    r.state += cb.op;
    // The zero byte ends the name, so "ab" followed by "c" does not give the same bytes as "a"
    // followed by "bc".
    putTweenBytes(r.state, '\0');
}

void addRunningTween(const TweenState& t, TweenModule::Running& r) {
    const GameObject* g = t.object.get();
    if (g) r.objects.push_back(g);
    addRunningCallback(t.onStart, g, r);
    addRunningCallback(t.onComplete, g, r);
    addRunningCallback(t.onUpdate, g, r);
    if (t.onUpdateFn) r.opaqueCallback = true;
}

}  // namespace

// Fields go out in a fixed order with no separators, so two results can be compared only if both
// were written by this same list. Until begin() runs, from_ and end_ still hold their earlier
// values.
void TweenState::appendState(std::string& out) const {
    putTweenBytes(out, property);
    putTweenBytes(out, axes);
    putTweenBytes(out, to);
    putTweenBytes(out, relative);
    putTweenBytes(out, fromValue);
    putTweenBytes(out, toValue);
    putTweenBytes(out, duration);
    putTweenBytes(out, delay);
    putTweenBytes(out, speed);
    putTweenBytes(out, ease);
    putTweenBytes(out, unscaled);
    putTweenBytes(out, elapsed);
    putTweenBytes(out, started);
    putTweenBytes(out, done);
    putTweenBytes(out, current);
    putTweenBytes(out, from_);
    putTweenBytes(out, end_);
}

void SequenceState::appendState(std::string& out) const {
    putTweenBytes(out, playing);
    putTweenBytes(out, index_);
    putTweenBytes(out, pause_);
    putTweenBytes(out, unscaled);
    for (const Step& s : steps) {
        putTweenBytes(out, s.interval);
        if (s.tween) s.tween->appendState(out);
    }
}

std::vector<TweenModule::Running> TweenModule::running() const {
    std::vector<Running> out;
    for (const auto& t : tweens_) {
        // Unlike animate, this keeps a tween created in the current frame.
        if (t->done || t->inSequence) continue;
        Running r;
        addRunningTween(*t, r);
        t->appendState(r.state);
        out.push_back(std::move(r));
    }
    for (const auto& s : sequences_) {
        if (!s->playing) continue;
        Running r;
        // The first step object that still exists is the fallback target of the sequence's own
        // completion callback. Steps that are already done are listed too.
        const GameObject* first = nullptr;
        for (const auto& step : s->steps)
            if (step.tween) {
                addRunningTween(*step.tween, r);
                if (!first) first = step.tween->object.get();
            }
        addRunningCallback(s->onComplete, first, r);
        s->appendState(r.state);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace engine::tween
