#pragma once
// SandboxTapper: the tappable thing of the engine sandbox. A tap on its collider kicks its
// body upward with an impulse, plays its sound on an AudioSource of its own, sets off the
// particle burst at its position and writes the number of taps so far into a label. Made to
// show that input, physics, audio, particles and the interface work together; not a game
// piece.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

class SandboxTapper : public engine::Component {
public:
    static constexpr const char* kTypeName = "SandboxTapper";
    static void describe(engine::TypeBuilder<SandboxTapper>& t);

    float impulse = 6.0f;  // upward, in newton-seconds
    std::string sound = "pour";
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::ParticleSystem> burst;
    int taps = 0;

    void awake() override;
    void onMouseDown() override;
    // The tap's effects, for key bindings and tests that do not go through a collider.
    void tap();

    engine::AudioSource* audioSource() const { return source_.get(); }

private:
    void showCount();
    engine::Ref<engine::Rigidbody2D> body_;
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
