#pragma once
// SphereCollider: a sphere of radius around center; the radius scales by the largest scale
// factor, so a non-uniform scale never makes an ellipsoid.
#include "engine/physics3d/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& t);
    float radius = 0.5f;
    ShapeDesc3D shape(const glm::mat4& rel) const override;
    std::array<const float*, 3> shapeFields() const override { return {&radius, &kNoShapeField, &kNoShapeField}; }
};

}  // namespace engine
