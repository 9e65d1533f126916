#pragma once
// LevelWatch: what the game knows about its own components for engine::CycleWatch, so that a
// level left alone (or past its last scripted tap) can end as soon as it provably cannot be
// won or lost any more.
// The zombies and the brain are actors on their own bodies; everything else in a level either
// waits for a tap, only counts or shows (the level clock, the stuck notice, sounds, the camera,
// the sky, the win board), or is unknown, which keeps the run going. Each passive type's
// reason is given where it is listed.
#include "engine/app/cycle_watch.hpp"

namespace game {

class LevelWatch : public engine::CycleWatch::Policy {
public:
    Role role(const engine::Component& c) const override;
    void appendState(const engine::Component& c, std::string& out) const override;
    float reach(const engine::Component& c) const override;
};

}  // namespace game
