#pragma once
// BoxCollider2D: an axis-aligned box in the collider's own space (size, centred at offset),
// scaled and rotated with its transform. Not for rounded or concave shapes.
#include "engine/physics2d/collider2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    static void describe(TypeBuilder<BoxCollider2D>& t);
    glm::vec2 size{1.0f};
    ShapeDesc2D shape(const glm::mat4& rel) const override;
    std::array<const float*, 2> shapeFields() const override { return {&size.x, &size.y}; }
};

}  // namespace engine
