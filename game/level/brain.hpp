#pragma once
// brain: the goal of a level, on the object "brain" that the zombies look for by name. It
// pulses (a two-step scale sequence that replays itself) until the level is won, and
// reports the fail when it falls below local y fallLine (-15; lower in a tall level). The win itself is reported by the zombie
// that touches it.
#include "engine/core/component.hpp"
#include "engine/tween/sequence.hpp"

namespace game {

class brain : public engine::Component {
public:
    static constexpr const char* kTypeName = "brain";
    static void describe(engine::TypeBuilder<brain>& t);

    bool isDead = false;
    float fallLine = -15.0f;
    engine::tween::Sequence mySequence;

    void start() override;
    void update() override;

    void playShrink();
    void replay();
};

}  // namespace game
