/*
 * Steps the tweens and sequences held in two shared lists and drops the entries that are over.
 * Stopping or replacing a tween only flags it; the erasing waits for the end of animate, so code
 * that reads the lists has to skip tweens that are done or have moved into a sequence. A starting
 * tween calls back into resolveConflicts, which ends its rivals.
 */
#include "engine/tween/tween_module.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/tween/sequence_state.hpp"
#include "engine/tween/tween_state.hpp"

namespace engine::tween {

TweenModule& TweenModule::get() {
    Runtime& e = Runtime::get();
    if (auto* m = e.module<TweenModule>()) return *m;
    return *e.addModule(std::make_unique<TweenModule>());
}

void TweenModule::add(std::shared_ptr<TweenState> t) {
    t->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(t));
}

void TweenModule::add(std::shared_ptr<SequenceState> s) {
    // Adding a sequence that is still listed does nothing; a second entry would advance it twice a
    // frame.
    if (s->inModule) return;
    s->inModule = true;
    sequences_.push_back(std::move(s));
}

void TweenModule::animate() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const unsigned long long frame = Time::frameCount();
    const auto onBegin = [this](TweenState& s) { resolveConflicts(s); };

    // Callbacks may start, stop or replace tweens: walk copies, drop the finished afterwards.
    const auto tweens = tweens_;
    for (const auto& t : tweens) {
        if (t->done || t->inSequence || t->createdFrame == frame) continue;
        t->advance(t->unscaled ? unscaled : scaled, onBegin);
    }
    const auto sequences = sequences_;
    for (const auto& s : sequences) {
        if (!s->playing || s->playFrame == frame) continue;
        s->advance(s->unscaled ? unscaled : scaled);
    }

    std::erase_if(tweens_, [](const auto& t) { return t->done || t->inSequence; });
    std::erase_if(sequences_, [](const auto& s) {
        if (s->playing) return false;
        // Clearing the flag lets add() accept this sequence again later.
        s->inModule = false;
        return true;
    });
}

// Ends only tweens already past their delay, with no end value written and no completion callback.
// A rival still waiting survives and can replace the starting tween once its own delay ends. The
// starting tween is already marked started when this runs, so the pointer check keeps it from
// ending itself.
void TweenModule::resolveConflicts(const TweenState& starting) {
    for (const auto& t : tweens_)
        if (t.get() != &starting && t->started && !t->done && !t->inSequence && t->conflictsWith(starting))
            t->done = true;
}

void TweenModule::stop(const GameObject* g, bool complete) {
    // Without this check a null g would match the value tweens that have no object.
    if (!g) return;
    const auto tweens = tweens_;
    for (const auto& t : tweens)
        if (!t->inSequence && t->object.get() == g) t->finish(complete);
    const auto sequences = sequences_;
    for (const auto& s : sequences)
        if (s->touches(g)) s->stop(complete);
}

void TweenModule::stopAll(bool complete) {
    const auto tweens = tweens_;
    for (const auto& t : tweens)
        if (!t->inSequence) t->finish(complete);
    const auto sequences = sequences_;
    for (const auto& s : sequences) s->stop(complete);
}

int TweenModule::count(const GameObject* g) const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->done && !t->inSequence && (!g || t->object.get() == g)) ++n;
    for (const auto& s : sequences_)
        if (s->playing && (!g || s->touches(g))) ++n;
    return n;
}

void TweenModule::warnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) log::warning(text);
}

}  // namespace engine::tween
