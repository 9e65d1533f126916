#include "engine/physics2d/box_collider2d.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/type_registry.hpp"

namespace engine {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.passive();  // the watch reads colliders from the physics world itself
    t.field("size", &BoxCollider2D::size);
}

ShapeDesc2D BoxCollider2D::shape(const glm::mat4& rel) const {
    glm::vec2 ex(rel * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec2 ey(rel * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Box;
    d.center = glm::vec2(rel * glm::vec4(offset, 0.0f, 1.0f));
    d.halfExtents = 0.5f * glm::abs(size) * glm::vec2(glm::length(ex), glm::length(ey));
    float angle = glm::length(ex) > 0.0f ? std::atan2(ex.y, ex.x) : 0.0f;
    // A box is the same turned half a turn, so a mirrored scale gives the same fixture.
    const float half = glm::pi<float>() * 0.5f;
    if (angle > half) angle -= glm::pi<float>();
    else if (angle <= -half) angle += glm::pi<float>();
    d.turn = angle;
    return d;
}

}  // namespace engine
