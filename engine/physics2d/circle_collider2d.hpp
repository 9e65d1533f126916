#pragma once
// CircleCollider2D: a circle of radius around offset; the radius scales by the larger of the
// two scale factors, so a non-uniform scale does not make an ellipse.
#include "engine/physics2d/collider2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    static void describe(TypeBuilder<CircleCollider2D>& t);
    float radius = 0.5f;
    ShapeDesc2D shape(const glm::mat4& rel) const override;
    std::array<const float*, 2> shapeFields() const override { return {&radius, &kNoShapeField}; }
};

}  // namespace engine
