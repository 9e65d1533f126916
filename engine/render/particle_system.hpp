#pragma once
// ParticleSystem: a small burst emitter for effects such as explosions. When it starts
// (playOnAwake) or on play(), it emits `emitCount` particles from its object's position
// (inside a disc of `shapeRadius`), each flying off in a random direction at a speed in
// [startSpeedMin, startSpeedMax], pulled by gravity x gravityModifier, for `lifetime`
// seconds, its colour going from startColor to endColor and its size from startSize to
// startSize x endSizeScale. Particles are squares, or the sprite when one is set. The
// random sequence comes from `seed` only, so runs repeat exactly. Particles live in world
// space and advance in update() with scaled time. Not a continuous emitter.
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/world_renderer.hpp"

namespace engine {

class Sprite;
template <class T> class TypeBuilder;

class ParticleSystem : public WorldRenderer {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    static void describe(TypeBuilder<ParticleSystem>& t);

    bool playOnAwake = true;
    int emitCount = 30;
    float lifetime = 1.0f;
    float startSpeedMin = 1.0f;
    float startSpeedMax = 3.0f;
    float startSize = 0.1f;
    float endSizeScale = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    float shapeRadius = 0.0f;
    std::shared_ptr<Sprite> sprite;
    int seed = 1;
    bool destroyWhenDone = false;  // destroys the object once the last particle dies

    void play();  // emits a burst (again)
    void emit(int count);
    void stop();  // removes every particle
    bool isPlaying() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void start() override;
    void update() override;
    void draw(RenderContext& ctx) override;

private:
    float random01();
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool played_ = false;
};

}  // namespace engine
