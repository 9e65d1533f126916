#pragma once
// BoxCollider: a box of size around center in the collider's own space, scaled and turned
// with its transform (shear from non-uniform scale under a turned parent is ignored).
#include "engine/physics3d/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);
    glm::vec3 size{1.0f};
    ShapeDesc3D shape(const glm::mat4& rel) const override;
    std::array<const float*, 3> shapeFields() const override { return {&size.x, &size.y, &size.z}; }
};

}  // namespace engine
