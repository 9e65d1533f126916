/*
 * Polls four keys on each update: three forward to a referenced object, and the fourth loads the
 * active scene again by name. The checks are independent, so keys pressed in the same frame all
 * act. A reference that yields null makes its key do nothing.
 */
#include "game/sandbox/SandboxKeys.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "game/sandbox/SandboxTapper.hpp"

namespace game {

void SandboxKeys::describe(engine::TypeBuilder<SandboxKeys>& t) {
    t.field("dropButton", &SandboxKeys::dropButton);
    t.field("gravityToggle", &SandboxKeys::gravityToggle);
    t.field("tapper", &SandboxKeys::tapper);
}

void SandboxKeys::update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::getKeyDown(KeyCode::Space))
        if (engine::Button* b = dropButton.get()) b->click();
    if (Input::getKeyDown(KeyCode::G))
        if (engine::Toggle* tg = gravityToggle.get()) tg->click();
    if (Input::getKeyDown(KeyCode::T))
        if (SandboxTapper* tp = tapper.get()) tp->tap();
    if (Input::getKeyDown(KeyCode::R)) {
        auto& scenes = engine::Engine::instance().scenes();
        scenes.loadScene(scenes.activeSceneName());
    }
}

}  // namespace game
