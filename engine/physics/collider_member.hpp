#pragma once
// ColliderMember: what both bridges ask of a collider besides its membership: its geometry in
// the frame of what carries it, and where it keeps the fields that geometry is made from.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/physics/member.hpp"

namespace engine::physics {

template <class Self, class Bridge, class Shape, size_t kShapeFields>
class ColliderMember : public Member<Self, Bridge> {
public:
    // Geometry for a frame in which the collider's own space maps to the carrier's by rel
    // (the chain of local transforms below the carrier, scaled by the carrier object's scale).
    virtual Shape shape(const glm::mat4& rel) const = 0;
    // Where the collider keeps its own fields that shape() reads besides its offset or centre
    // (a box's sides; a radius, and kNoShapeField for the rest): while these, the offset and
    // the frame are unchanged, so is the shape. The bridge asks once and reads them every
    // step, so the addresses must stay valid for the collider's life.
    virtual std::array<const float*, kShapeFields> shapeFields() const = 0;
    static constexpr float kNoShapeField = 0.0f;
};

}  // namespace engine::physics
