#pragma once
// Where a collider sits in the body (or collision object) that carries it: the chain of
// local transforms from the collider's object up to the carrier's, scaled by the carrier
// object's world scale (the physics worlds keep bodies unscaled, so scale lives in shapes).
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::physics {

glm::mat4 relativeFrame(const GameObject& colliderObject, const GameObject& carrier);

// True when g is ancestor or lies below it.
bool isSelfOrBelow(const GameObject* g, const GameObject* ancestor);

}  // namespace engine::physics
