#pragma once
// ParticleOnGui: moves the particle effect of its object into the "Particles" drawing layer,
// which is drawn over the interface, so a burst can be seen on top of buttons and panels.
#include "engine/core/component.hpp"

namespace game {

class ParticleOnGui : public engine::Component {
public:
    static constexpr const char* kTypeName = "ParticleOnGui";
    static void describe(engine::TypeBuilder<ParticleOnGui>&) {}
    void start() override;
};

}  // namespace game
