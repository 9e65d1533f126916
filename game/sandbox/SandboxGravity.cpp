/*
 * Keeps the global 2D gravity in step with isOn. awake saves the gravity it finds and then applies
 * the component's own, each setGravity call applies again, and onDestroy restores the saved value.
 */
#include "game/sandbox/SandboxGravity.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/ui/text.hpp"

namespace game {

void SandboxGravity::describe(engine::TypeBuilder<SandboxGravity>& t) {
    t.field("gravity", &SandboxGravity::gravity);
    t.field("label", &SandboxGravity::label);
    t.field("onText", &SandboxGravity::onText);
    t.field("offText", &SandboxGravity::offText);
    t.field("isOn", &SandboxGravity::isOn);
    t.message("setGravity", &SandboxGravity::setGravity);
}

void SandboxGravity::awake() {
    // Must be read before apply() overwrites it, or onDestroy would restore this component's own
    // value.
    before_ = engine::Physics2D::gravity();
    apply();
}

void SandboxGravity::onDestroy() { engine::Physics2D::setGravity(before_); }

void SandboxGravity::setGravity(bool on) {
    isOn = on;
    ++changes;
    apply();
}

void SandboxGravity::apply() {
    engine::Physics2D::setGravity(isOn ? gravity : glm::vec2(0.0f));
    if (engine::Text* t = label.get()) t->setText(isOn ? onText : offText);
    // Without a running engine there is no scene to search, so gravity and label are set but no
    // body is woken.
    if (!engine::Engine::exists()) return;
    if (engine::Scene* scene = engine::Engine::instance().scenes().activeScene()) {
        for (engine::GameObject* root : scene->rootObjects())
            for (engine::Rigidbody2D* rb : root->getComponentsInChildren<engine::Rigidbody2D>())
                rb->wakeUp();
    }
}

}  // namespace game
