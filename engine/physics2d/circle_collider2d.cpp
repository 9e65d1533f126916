/*
 * Describes the circle's radius field and turns radius, offset and the collider's frame within its
 * body into a round shape.
 */
#include "engine/physics2d/circle_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"

namespace engine {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.passive();  // the watch reads colliders from the physics world itself
    t.field("radius", &CircleCollider2D::radius);
}

ShapeDesc2D CircleCollider2D::shape(const glm::mat4& rel) const {
    glm::vec2 ex(rel * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec2 ey(rel * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Round;
    d.center = glm::vec2(rel * glm::vec4(offset, 0.0f, 1.0f));
    // The larger axis scale wins, so the shape stays a circle: radius 0.5 scaled by (2, 1) gives
    // 1.
    d.radius = std::abs(radius) * std::max(glm::length(ex), glm::length(ey));
    return d;
}

}  // namespace engine
