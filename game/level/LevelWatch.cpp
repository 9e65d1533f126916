#include "game/level/LevelWatch.hpp"

#include <cstring>
#include <set>

#include "game/level/Boulder.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/brain.hpp"

namespace game {

namespace {

// Types that change no body, no zombie or brain, and neither level flag by themselves.
// - Tapped only (nothing taps in the runs that ask): TouchBlock (a crumble or blast starts at
//   a tap), ButtonClick, GameMain (the tutorial finger follows taps), SharePreview, LevelKeys.
// - Count or show only: MainScript (its repeating TimeUpdate counts the level clock, which
//   only the score of a win reads; its menus open on taps and on the win or fall themselves),
//   LevelNotice (reads positions, shows or hides the retry line), Coins (pays coins when a
//   zombie's sensor enters; the count decides nothing in play), TriggerArea (shows and hides
//   tutorial lines and the box button as a zombie passes), musicScript (its endless routine
//   trims finished sound sources), PanelMenu, winpanel and DoorCloseEvent (the win board and
//   doors, which move only after a win), Localization and TextLocalizer, assingScin (the
//   skin picture), and the view: CameraFix, BackdropFit, bgui, cloud (the sky drifts for
//   ever, far from every body), GridOverlay, FastForward (how many frames run for each one
//   drawn: the frames themselves are the same).
const std::set<std::string>& passiveTypes() {
    static const std::set<std::string> types = {
        "TouchBlock",  "ButtonClick", "GameMain",     "SharePreview", "LevelKeys",      "MainScript",
        "LevelNotice", "Coins",       "TriggerArea",  "musicScript",  "PanelMenu",      "winpanel",
        "DoorCloseEvent", "Localization", "TextLocalizer", "assingScin", "CameraFix", "BackdropFit",
        "bgui",        "cloud",       "GridOverlay",  "FastForward"};
    return types;
}

template <class T> void putWatchBytes(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// How far the walker looks past its collider: its wall ray reaches 1.2 ahead of its feet and
// its drop probe 2 below the next cell; 2 covers both on every side.
constexpr float kWalkerReach = 2.0f;

}  // namespace

LevelWatch::Role LevelWatch::role(const engine::Component& c) const {
    // A boulder only removes its own body once it has fallen out of the level.
    if (dynamic_cast<const CharactorAction*>(&c) || dynamic_cast<const brain*>(&c) || dynamic_cast<const Boulder*>(&c))
        return Role::Actor;
    return passiveTypes().count(c.typeName()) ? Role::Passive : Role::Unknown;
}

void LevelWatch::appendState(const engine::Component& c, std::string& out) const {
    if (const auto* walker = dynamic_cast<const CharactorAction*>(&c)) {
        putWatchBytes(out, walker->xspd);
        putWatchBytes(out, walker->isDead);
        putWatchBytes(out, walker->canMove);
        putWatchBytes(out, walker->findrop != CharactorAction::noRoutine);
        putWatchBytes(out, walker->enabled());
    } else if (const auto* b = dynamic_cast<const brain*>(&c)) {
        // Its pulse is no mere picture: it scales the brain's own collider, so it can decide
        // when a zombie touches it. It is a running sequence on the brain's object, which the
        // watch counts as the brain's state.
        putWatchBytes(out, b->isDead);
        putWatchBytes(out, b->enabled());
    }
}

float LevelWatch::reach(const engine::Component& c) const {
    return dynamic_cast<const CharactorAction*>(&c) ? kWalkerReach : 0.0f;
}

}  // namespace game
