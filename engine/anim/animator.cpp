/*
 * Steps an animator through its named states. Each advance() picks a state if none is valid, takes
 * pending triggers, fires the events the step crosses, then moves time_ and has apply() write the
 * pose. Triggers, play() and a state's next all end in enter(), which restarts time_, loads the
 * frames and raises switches_. Event handlers can call play() in the middle of a step, so the
 * stepping code stops as soon as switches_ has changed.
 */
#include "engine/anim/animator.hpp"

#include <cmath>

#include "engine/anim/anim_module.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

namespace {
// Frames longer than this many passes of a looping state are folded, not replayed.
constexpr int kMaxPassesPerStep = 64;
const std::string kNoState;
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.passive();  // the watch checks on its own that the current state moves nothing
    t.field("states", &Animator::states);
    t.field("transitions", &Animator::transitions);
    t.field("defaultState", &Animator::defaultState);
    t.field("updateMode", &Animator::updateMode);
    t.field("speed", &Animator::speed);
    t.message("setTrigger", &Animator::setTrigger);
    t.message("resetTrigger", &Animator::resetTrigger);
    t.message("play", &Animator::play);
}

// The pointer leads into states, so adding or removing states can invalidate it; null when no name
// matches.
const AnimState* Animator::findState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// states is public and may shrink under current_, hence the range check; advance() enters a
// starting state again in that case.
const std::string& Animator::currentState() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[static_cast<size_t>(current_)].name
                                                                        : kNoState;
}

// Triggers are a set: setting one twice before it is taken counts once.
void Animator::setTrigger(std::string name) { triggers_.insert(std::move(name)); }
void Animator::resetTrigger(std::string name) { triggers_.erase(name); }

void Animator::play(std::string stateName) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            enter(static_cast<int>(i));
            return;
        }
    }
    log::warning("animator on '" + gameObject().path() + "' has no state '" + stateName + "'");
}

void Animator::enter(int index) {
    current_ = index;
    time_ = 0.0;
    fresh_ = true;
    // Counts re-entry of the same state too: current_ stays equal then, and this is what tells
    // fireEvents() that time_ was restarted.
    ++switches_;
    sprites_.clear();
    const AnimState& s = states[static_cast<size_t>(index)];
    // New frames take the pixels per unit of the sprite on show, so a switch of state keeps that
    // scale.
    float ppu = Sprite::kDefaultPixelsPerUnit;
    if (auto* sr = gameObject().getComponent<SpriteRenderer>(); sr && sr->sprite()) ppu = sr->sprite()->pixelsPerUnit();
    for (const auto& path : s.frames) sprites_.push_back(Sprite::load(path, ppu));
    apply();
}

void Animator::takeTriggers() {
    // Each taken trigger may lead to a state whose own transitions take the next one.
    for (size_t guard = 0; guard <= states.size() && !triggers_.empty(); ++guard) {
        const std::string& from = currentState();
        const AnimTransition* taken = nullptr;
        // List order decides: the first fitting transition wins, even when it says "any" and a
        // later one names the current state.
        for (const auto& t : transitions) {
            if ((t.from == "any" || t.from == from) && triggers_.count(t.trigger)) {
                taken = &t;
                break;
            }
        }
        if (!taken) return;
        // The trigger is spent even if play() finds no such state. With two triggers set, idle to
        // walk to jump can happen in one step; walk's events at 0 then never fire, because events
        // run after this loop.
        triggers_.erase(taken->trigger);
        std::string to = taken->to;
        play(to);
    }
}

bool Animator::fireEvents(double from, double to, bool inclusive) {
    if (current_ < 0) return true;
    unsigned switches = switches_;
    int state = current_;
    Ref<Animator> self(this);
    const auto& events = states[static_cast<size_t>(state)].events;
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimEvent& e = events[i];
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !inclusive)) continue;
        // Copied because a handler may edit states while the message is being delivered.
        std::string op = e.op;
        Value arg = e.arg;
        gameObject().sendMessage(op, arg, Receiver::Optional);
        // self has to be tested first: the other two tests read this object, which a handler may
        // have destroyed.
        if (!self || isDestroying() || switches_ != switches) return false;
    }
    return true;
}

std::shared_ptr<Sprite> Animator::frameSprite(size_t frame) {
    return frame < sprites_.size() ? sprites_[frame] : nullptr;
}

SpriteRenderer* Animator::spriteRenderer() const {
    if (rendererAt_ != HookLists::stamp()) {
        rendererAt_ = HookLists::stamp();
        renderer_ = gameObject().getComponent<SpriteRenderer>();
    }
    return renderer_;
}

void Animator::apply() {
    if (current_ < 0) return;
    const AnimState& s = states[static_cast<size_t>(current_)];
    SpriteRenderer* sr = spriteRenderer();
    if (sr && !s.frames.empty()) {
        auto n = static_cast<long long>(s.frames.size());
        // The small term keeps a frame boundary from rounding down: a product of 2.9999999999
        // still gives frame 3.
        auto f = static_cast<long long>(std::floor(time_ * s.fps + 1e-9));
        // With 4 frames at 12 fps, time 0.5 gives 6: a loop shows frame 2, a non-looping state
        // holds frame 3.
        f = s.loop ? f % n : std::min(f, n - 1);
        if (auto sprite = frameSprite(static_cast<size_t>(std::max(0LL, f))); sprite && sprite != sr->sprite())
            sr->setSprite(sprite);
    }
    if (sr && !s.color.empty()) sr->setColor(sampleTrack(s.color, time_));
    // Empty tracks are skipped, not sampled: sampleTrack() would return a zero vector. What an
    // earlier state wrote therefore stays in place.
    if (!s.position.empty()) transform().setLocalPosition(sampleTrack(s.position, time_));
    if (!s.scale.empty()) transform().setLocalScale(sampleTrack(s.scale, time_));
}

void Animator::advance(double dt) {
    if (states.empty()) return;
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) {
        int index = 0;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == defaultState) index = static_cast<int>(i);
        enter(index);
    }
    // Comes after the entry above, so an animator with speed 0 still shows its first pose. Its
    // triggers stay pending until time moves again.
    dt *= speed;
    if (dt <= 0.0) return;
    takeTriggers();

    unsigned switches = switches_;
    const AnimState& s = states[static_cast<size_t>(current_)];
    double len = s.duration();
    double from = time_;
    double to = time_ + dt;
    // Read and cleared before any event fires: a handler that calls play() sets fresh_ again for
    // the new state, and clearing it later would lose that state's events at 0.
    bool inclusive = fresh_;
    fresh_ = false;

    if (s.loop && len > 0.0) {
        int passes = 0;
        while (to >= len) {
            // With length 1 and to at 100.25, 64 passes are replayed, then 36.25 folds to 0.25 and
            // the events of the 36 passes between are dropped.
            if (passes++ == kMaxPassesPerStep) {
                to = std::fmod(to, len);
                break;
            }
            // On false, time_ is left alone, since enter() may already have restarted it for
            // another state.
            if (!fireEvents(from, len, inclusive)) return;
            // With length 1, a step from 0.75 to 1.25 fires (0.75, 1], then [0, 0.25], so events
            // at the very end and at 0 both fire on a wrap.
            to -= len;
            from = 0.0;
            inclusive = true;
        }
        if (!fireEvents(from, to, inclusive)) return;
        time_ = to;
        apply();
        return;
    }

    if (from >= len && !inclusive) {
        // A finished state without a next state holds its last pose.
        return;
    }
    // A fresh state of length 0 also gets here, so its events at 0 fire and its next is entered.
    // Time beyond the end is not carried over: the next state starts at 0.
    double end = std::min(to, len);
    if (!fireEvents(from, end, inclusive)) return;
    time_ = end;
    apply();
    if (to >= len && !s.next.empty() && switches_ == switches) {
        std::string next = s.next;
        play(next);
    }
}

void Animator::onEnable() {
    if (auto* m = AnimModule::current()) m->add(*this);
}

// current_ and time_ are kept, so enabling again resumes the state where it stopped.
void Animator::onDisable() {
    if (auto* m = AnimModule::current()) m->remove(*this);
}

nlohmann::json FieldCodec<AnimUpdateMode>::save(const AnimUpdateMode& v, SaveContext&) {
    return v == AnimUpdateMode::Scaled ? "scaled" : "unscaled";
}

// "normal" is accepted as another spelling but saved back as "scaled"; anything else, including a
// value that is no string, throws.
void FieldCodec<AnimUpdateMode>::load(AnimUpdateMode& v, const nlohmann::json& j, LoadContext&) {
    if (j == "scaled" || j == "normal")
        v = AnimUpdateMode::Scaled;
    else if (j == "unscaled")
        v = AnimUpdateMode::Unscaled;
    else
        throw FieldError("expected \"scaled\" or \"unscaled\"");
}

}  // namespace engine
