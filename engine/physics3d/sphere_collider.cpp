/*
 * Describes a sphere collider to the physics world as a round shape, with its centre and size
 * carried through the matrix rel.
 */
#include "engine/physics3d/sphere_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"

namespace engine {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.passive();  // the watch reads 3D colliders through their bodies
    t.field("radius", &SphereCollider::radius);
}

ShapeDesc3D SphereCollider::shape(const glm::mat4& rel) const {
    ShapeDesc3D d;
    d.kind = ShapeDesc3D::Kind::Round;
    d.center = glm::vec3(rel * glm::vec4(center, 1.0f));
    // A sphere cannot stretch, so the longest axis scale wins: radius 0.5 under scale (1, 2, 3)
    // gives 1.5.
    d.radius = std::abs(radius) * std::max({glm::length(glm::vec3(rel[0])), glm::length(glm::vec3(rel[1])),
                                            glm::length(glm::vec3(rel[2]))});
    return d;
}

}  // namespace engine
