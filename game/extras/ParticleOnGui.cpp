/*
 * Puts the particle system on its own object into the "Particles" sorting layer at start; without
 * one it logs a warning and changes nothing.
 */
#include "game/extras/ParticleOnGui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

void ParticleOnGui::start() {
    if (auto* ps = gameObject().getComponent<engine::ParticleSystem>())
        ps->setSortingLayer("Particles");
    else
        engine::log::warning("ParticleOnGui on " + where() + ": no particle system");
}

}  // namespace game
