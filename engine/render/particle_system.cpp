/*
 * Simulates and draws particles that live in world space, apart from the object that emitted them.
 * emit() adds them at the object's current position, update() ages, moves and removes them, and
 * draw() derives colour and size from age alone. Randomness comes from one generator seeded in
 * awake(), so emission must come after it to follow the seed.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/color_byte.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr int kMaxParticles = 10000;

}  // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.passive();  // draws only
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("emitCount", &ParticleSystem::emitCount);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeedMin", &ParticleSystem::startSpeedMin);
    t.field("startSpeedMax", &ParticleSystem::startSpeedMax);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("endSizeScale", &ParticleSystem::endSizeScale);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("seed", &ParticleSystem::seed);
    t.field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    t.message("play", &ParticleSystem::play);
    t.message("stop", &ParticleSystem::stop);
    t.message("emit", &ParticleSystem::emit);
}

void ParticleSystem::awake() { rng_.seed(static_cast<std::mt19937::result_type>(seed)); }

void ParticleSystem::start() {
    // emit() sets played_, so a burst requested before start() is not doubled by playOnAwake.
    if (playOnAwake && !played_) play();
}

// Keeps the top 24 of the generator's 32 bits, which a float holds exactly. The largest result is
// 16777215/16777216, so 1 is never returned; converting all 32 bits could round up to it.
float ParticleSystem::random01() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }

void ParticleSystem::play() { emit(emitCount); }

void ParticleSystem::emit(int count) {
    played_ = true;
    // Limits the live total: with 9990 alive, a request for 50 adds 10. Negative counts become 0.
    count = std::clamp(count, 0, kMaxParticles - particleCount());
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Each particle takes four random numbers in this order; reordering them changes the
        // effect a given seed produces.
        const float dir = random01() * kTwoPi;
        const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * random01();
        const float ang = random01() * kTwoPi;
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        const float rad = shapeRadius * std::sqrt(random01());
        particles_.push_back(Particle{{origin.x + rad * std::cos(ang), origin.y + rad * std::sin(ang)},
                                      {speed * std::cos(dir), speed * std::sin(dir)},
                                      0.0f});
    }
}

// played_ stays set, so stopping before start() also keeps playOnAwake from firing.
void ParticleSystem::stop() { particles_.clear(); }

void ParticleSystem::update() {
    if (particles_.empty()) return;
    const float dt = static_cast<float>(Time::deltaTime());
    const float g = kGravity * gravityModifier;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in the same step: from rest
        // with dt 0.1 and modifier 1, the velocity becomes -0.981 and the particle moves -0.0981.
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
    }
    const float life = lifetime;
    auto dead = [life](const Particle& p) { return p.age >= life; };
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
    // Reached only when particles were alive at the start of this update, so a system that never
    // emitted, or was emptied by stop(), is not destroyed here.
    if (particles_.empty() && destroyWhenDone) GameObject::destroy(&gameObject());
}

void ParticleSystem::draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const float ppu = ctx.view.pixelsPerUnit;
    const bool useSprite = sprite && sprite->ok();
    // Scales the longer side to 1, so a 2 by 1 sprite gives (1, 0.5) and the particle size
    // measures that longer side.
    const glm::vec2 aspect = useSprite ? sprite->worldSize() / std::max(sprite->worldSize().x, sprite->worldSize().y)
                                       : glm::vec2(1.0f);
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    for (const auto& p : particles_) {
        // A lifetime of zero or less shows the end look at once and avoids the division.
        const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const Color c = startColor + (endColor - startColor) * t;
        if (c.a <= 0.0f) continue;
        // With startSize 2, endSizeScale 0 and 100 pixels per unit, a half-aged particle is 100
        // pixels wide.
        const float size = startSize * (1.0f + (endSizeScale - 1.0f) * t) * ppu;
        if (size <= 0.0f) continue;
        const glm::vec2 at = ctx.view.toSdl({p.position, 0.0f});
        const SDL_FRect dst{at.x - size * aspect.x * 0.5f, at.y - size * aspect.y * 0.5f, size * aspect.x,
                            size * aspect.y};
        if (useSprite) {
            SDL_Texture* tex = sprite->texture(ctx.sdl, dst.w, dst.h);
            if (!tex) continue;
            // Modulation stays on the texture between copies, so it is set anew for each particle.
            SDL_SetTextureColorMod(tex, colorByte(c.r), colorByte(c.g), colorByte(c.b));
            SDL_SetTextureAlphaMod(tex, colorByte(c.a));
            SDL_SetTextureBlendMode(tex, sprite->blendFor(colorByte(c.a)));
            copyTexture(ctx.sdl, tex, dst, 0.0, nullptr, SDL_FLIP_NONE);
        } else {
            SDL_SetRenderDrawColor(ctx.sdl, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a));
            draw::fillRect(ctx.sdl, dst);
        }
    }
}

}  // namespace engine
