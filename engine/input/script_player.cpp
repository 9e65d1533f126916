/*
 * Feeds a list of timed actions into the input state as touches, mouse, keys and a virtual pad.
 * Each call of play first releases the keys and pad buttons that the last one pressed, then moves
 * or ends the running taps and drags, and last starts what has come due. next_ marks the first
 * action not yet started, and active_ and the two release lists carry presses over to a later
 * call.
 */
#include "engine/input/script_player.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// Frame times are sums of 1/60 in double; an action due "at" a frame time must not slip a
// frame because of the last bit.
constexpr double timeSlack = 1e-6;
constexpr std::uint64_t scriptedSourceBit = scriptedTouchSource;
// The running engine's handler (its scripted ad network's), gone with it.
struct AdHandler {
    ScriptPlayer::AdCommandHandler handle;
};
ScriptPlayer::AdCommandHandler& adHandler() { return CoreContext::running<AdHandler>().handle; }
}  // namespace

void ScriptPlayer::setAdCommandHandler(AdCommandHandler handler) { adHandler() = std::move(handler); }

// The list must already be in time order: play stops at the first action that is not due, so an
// early action behind a late one would wait for it.
void ScriptPlayer::load(std::vector<ScriptedAction> actions) {
    actions_ = std::move(actions);
    next_ = 0;
    active_.clear();
    keysToRelease_.clear();
}

void ScriptPlayer::merge(std::vector<ScriptedAction> actions) {
    // Actions before next_ have already been started and are left out, which is why next_ goes
    // back to 0 below.
    std::vector<ScriptedAction> rest(actions_.begin() + static_cast<std::ptrdiff_t>(next_), actions_.end());
    rest.insert(rest.end(), std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
    // The sort has to be stable: waiting actions were put in front of the new ones, so at equal
    // times they still play first.
    std::stable_sort(rest.begin(), rest.end(), [](const ScriptedAction& a, const ScriptedAction& b) { return a.time < b.time; });
    actions_ = std::move(rest);
    next_ = 0;
}

void ScriptPlayer::play(double now, InputState& state) {
    // Releases come before new presses, so a key due again in this call goes up and then down
    // instead of being released right after its new press.
    for (KeyCode k : keysToRelease_) state.keyUp(k);
    keysToRelease_.clear();
    for (SDL_GameControllerButton b : padToRelease_) pad_.setButton(b, false);
    padToRelease_.clear();

    // This pass runs before new actions start, so a press begun at the end of this call is not
    // moved or ended until the next one.
    for (auto it = active_.begin(); it != active_.end();) {
        double elapsed = now - it->start;
        // A tap ends here at the first call after its press, however little time has passed. A
        // drag of zero duration also ends here, so the division below does not meet a zero. The
        // release uses the exact end point, not the last point on the way.
        if (!it->drag || elapsed + timeSlack >= it->duration) {
            state.touchEnd(it->source, it->to, now);
            state.mouseUp(0, it->to, false);
            it = active_.erase(it);
            continue;
        }
        // A drag of 0.5 s from x 100 to x 300 is at f = 0.4 after 0.2 s, which puts it at x 180.
        float f = static_cast<float>(elapsed / it->duration);
        glm::vec2 p = it->from + (it->to - it->from) * f;
        state.touchMove(it->source, p, now);
        state.mouseMove(p);
        ++it;
    }

    while (next_ < actions_.size() && actions_[next_].time <= now + timeSlack) start(actions_[next_++], now, state);
}

namespace {

// "name#n" is the nth object of a name several share; anything else a name or a path.
GameObject* findTarget(const std::string& target) {
    // "coin#2" asks for number 2 among the objects named "coin". The suffix may have one to three
    // digits, which keeps std::stoi within range. If it does not fit, or no such object is found,
    // the whole text is tried as a plain name or path.
    const size_t hash = target.rfind('#');
    if (hash != std::string::npos && hash > 0 && hash + 1 < target.size() &&
        target.find_first_not_of("0123456789", hash + 1) == std::string::npos && target.size() - hash <= 4) {
        if (GameObject* nth = GameObject::findNth(target.substr(0, hash), std::stoi(target.substr(hash + 1)))) return nth;
    }
    return GameObject::find(target);
}

}  // namespace

std::string ScriptPlayer::where(const ScriptedAction& a) {
    return (a.source.empty() ? std::string("input script") : a.source) + " line " + std::to_string(a.line) + ": ";
}

// play has already moved next_ on, so a skipped action is not tried again. The action is a
// reference into actions_, so nothing called from here may load or merge into this player.
void ScriptPlayer::start(const ScriptedAction& a, double now, InputState& state) {
    switch (a.kind) {
        case ScriptedAction::TapPoint: press(a.a, a.a, now, 0.0, false, state); break;
        case ScriptedAction::Drag: press(a.a, a.b, now, a.duration, true, state); break;
        case ScriptedAction::TapObject: {
            GameObject* obj = findTarget(a.object);
            if (!obj) {
                ++failed_;
                log::error(where(a) + "no object '" + a.object + "' to tap; skipped");
                return;
            }
            std::optional<glm::vec2> at = locate_ ? locate_(*obj) : std::nullopt;
            // Also reached when no locator is set. This is logged but not added to failed_, which
            // counts missing objects only.
            if (!at) {
                log::error(where(a) + "no main camera to place the tap on '" + a.object + "'; skipped");
                return;
            }
            press(*at, *at, now, 0.0, false, state);
            break;
        }
        case ScriptedAction::Ad: {
            if (const AdCommandHandler& handle = adHandler())
                handle(a.words);
            else
                log::warning(where(a) + "no scripted ad network in this run; ad action skipped");
            break;
        }
        case ScriptedAction::Pad: playPad(a); break;
        case ScriptedAction::Key: {
            // A chord that does not parse becomes an empty list and presses nothing.
            for (KeyCode k : keyChordFromName(a.key).value_or(std::vector<KeyCode>{})) {
                state.keyDown(k);
                keysToRelease_.push_back(k);
            }
            break;
        }
        case ScriptedAction::Type: state.typeText(a.key); break;
    }
}

void ScriptPlayer::playPad(const ScriptedAction& a) {
    // A pad action must carry at least one word, since at(0) throws on an empty list.
    const std::string& c = a.words.at(0);
    std::string problem;
    if (c == "plug") {
        problem = pad_.plug();
    } else if (c == "unplug") {
        // Pending releases are dropped because a pad that is gone can no longer take them.
        padToRelease_.clear();
        problem = pad_.unplug();
    } else if (c == "stick") {
        problem = pad_.setStick(a.a.x, a.a.y);
    } else if (auto b = VirtualPad::buttonFromName(c)) {
        problem = pad_.setButton(*b, true);
        // Only a press that worked is queued for release.
        if (problem.empty()) padToRelease_.push_back(*b);
    }
    if (!problem.empty()) log::error(where(a) + "pad " + c + ": " + problem + "; skipped");
}

void ScriptPlayer::press(glm::vec2 pos, glm::vec2 to, double now, double duration, bool drag, InputState& state) {
    // The counter gives each press its own id, so overlapping drags stay separate touches, and the
    // top bit keeps them apart from device fingers.
    std::uint64_t source = scriptedSourceBit | nextSource_++;
    state.touchBegin(source, pos, now);
    state.mouseWarp(pos);
    state.mouseDown(0, pos, false);
    active_.push_back({source, pos, to, now, duration, drag});
}

}  // namespace engine
