#pragma once
// SandboxGravity: switches the 2D world's gravity on and off for the sandbox (the Toggle's
// onValueChanged is bound to setGravity) and says which it is on a label. Bodies are woken
// on every switch: a body resting in the air with gravity off would otherwise stay asleep
// there once gravity came back. The gravity the scene started with is put back when the
// component goes away, since the world outlives the scene.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class SandboxGravity : public engine::Component {
public:
    static constexpr const char* kTypeName = "SandboxGravity";
    static void describe(engine::TypeBuilder<SandboxGravity>& t);

    glm::vec2 gravity{0.0f, -9.81f};  // the gravity while switched on
    engine::Ref<engine::Text> label;
    std::string onText = "Gravity: on";
    std::string offText = "Gravity: off";
    bool isOn = true;
    int changes = 0;  // switches made through setGravity

    void awake() override;
    void onDestroy() override;
    void setGravity(bool on);

private:
    void apply();
    glm::vec2 before_{0.0f, -9.81f};
};

}  // namespace game
