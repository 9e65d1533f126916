/*
 * Both functions climb parent links, one composing a collider's matrix in its carrier's frame, the
 * other testing ancestry.
 */
#include "engine/physics/frames.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"

namespace engine::physics {

namespace {
glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}
}  // namespace

glm::mat4 relativeFrame(const GameObject& colliderObject, const GameObject& carrier) {
    glm::mat4 m(1.0f);
    // Parents multiply from the left; the carrier's own local transform stays out, so a collider
    // on the carrier itself leaves identity.
    for (const GameObject* g = &colliderObject; g && g != &carrier; g = g->parent()) m = localMatrix(g->transform()) * m;
    // Applied last, the scale stretches offsets too: x = 2 under a carrier scaled by 3 becomes 6.
    return glm::scale(glm::mat4(1.0f), carrier.transform().lossyScale()) * m;
}

bool isSelfOrBelow(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    // Past the root, or g was null.
    return false;
}

}  // namespace engine::physics
