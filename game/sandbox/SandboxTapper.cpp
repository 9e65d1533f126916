/*
 * Answers a tap with physics, sound, particles and a counter. Mouse presses and direct calls both
 * go through tap(), so either route has the same effects. awake looks up the body and audio source
 * once and keeps references, and each effect is skipped on its own when its target is absent.
 */
#include "game/sandbox/SandboxTapper.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/text.hpp"

namespace game {

void SandboxTapper::describe(engine::TypeBuilder<SandboxTapper>& t) {
    t.field("impulse", &SandboxTapper::impulse);
    t.field("sound", &SandboxTapper::sound);
    t.field("countLabel", &SandboxTapper::countLabel);
    t.field("burst", &SandboxTapper::burst);
    t.field("taps", &SandboxTapper::taps);
    t.message("tap", &SandboxTapper::tap);
}

void SandboxTapper::awake() {
    body_ = engine::Ref(gameObject().getComponent<engine::Rigidbody2D>());
    if (!body_) engine::log::warning("SandboxTapper on " + where() + ": no Rigidbody2D to kick");
    // The source is this component's own, so the sound never depends on what else sits on
    // the object; a copy of the object brings its copied source along.
    engine::AudioSource* src = gameObject().getComponent<engine::AudioSource>();
    if (!src) src = gameObject().addComponent<engine::AudioSource>();
    // A clip already on the source wins; sound is used just when there is none.
    if (!src->clip()) src->setClip(engine::AudioClip::load(sound));
    source_ = engine::Ref(src);
    showCount();
}

void SandboxTapper::onMouseDown() { tap(); }

void SandboxTapper::tap() {
    ++taps;
    // An impulse changes speed by impulse / mass at once: 6 on a body of mass 2 adds 3 upward.
    if (engine::Rigidbody2D* rb = body_.get()) rb->addForce({0.0f, impulse}, engine::ForceMode2D::Impulse);
    if (engine::AudioSource* src = source_.get()) src->play();
    if (engine::ParticleSystem* ps = burst.get()) {
        // Moved first, so the burst starts where the object is now.
        ps->transform().setPosition(transform().position());
        ps->play();
    }
    showCount();
}

void SandboxTapper::showCount() {
    if (engine::Text* label = countLabel.get()) label->setText(std::to_string(taps));
}

}  // namespace game
