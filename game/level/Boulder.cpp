#include "game/level/Boulder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/audio/GameManager.hpp"

namespace game {

void Boulder::describe(engine::TypeBuilder<Boulder>& t) {
    // For the cycle watch: it acts on its own body alone (removes it), by where that body is.
    t.actor(0.0f);
    t.field("fallLine", &Boulder::fallLine);
}

void Boulder::fixedUpdate() {
    if (transform().localPosition().y < fallLine && !gameObject().isDestroying()) engine::GameObject::destroy(&gameObject());
}

// Landing, not settling: a touch slower than a zombie's walk is no impact.
void Boulder::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.relativeVelocity.y > kLandingSpeed || -collision.relativeVelocity.y > kLandingSpeed)
        GameManager::getInstance()->playSfx("thud");
}

}  // namespace game
