#include "engine/physics3d/box_collider.hpp"

#include "engine/core/type_registry.hpp"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.passive();  // the watch reads 3D colliders through their bodies
    t.field("size", &BoxCollider::size);
}

ShapeDesc3D BoxCollider::shape(const glm::mat4& rel) const {
    glm::vec3 axes[3] = {glm::vec3(rel[0]), glm::vec3(rel[1]), glm::vec3(rel[2])};
    glm::vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
    for (int i = 0; i < 3; ++i) axes[i] = scale[i] > 0.0f ? axes[i] / scale[i] : glm::vec3(0.0f);
    // A mirrored frame is the same box with one axis turned back.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.0f) axes[0] = -axes[0];
    ShapeDesc3D d;
    d.kind = ShapeDesc3D::Kind::Box;
    d.center = glm::vec3(rel * glm::vec4(center, 1.0f));
    d.halfExtents = 0.5f * glm::abs(size) * scale;
    bool degenerate = scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f;
    d.turn = degenerate ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2]));
    return d;
}

}  // namespace engine
