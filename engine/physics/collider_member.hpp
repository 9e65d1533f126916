#pragma once
// ColliderMember: what both bridges ask of a collider besides its membership: its geometry in
// the frame of what carries it, and where it keeps the fields that geometry is made from.
// N is the world's number of dimensions (2 or 3).
#include <array>
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/physics/member.hpp"
#include "engine/physics/shape_desc.hpp"

namespace engine::physics {

template <class Self, class Bridge, int N>
class ColliderMember : public Member<Self, Bridge> {
public:
    static constexpr int kDims = N;
    using Vec = glm::vec<N, float>;
    using Shape = typename Space<N>::Shape;

    // Geometry for a frame in which the collider's own space maps to the carrier's by rel
    // (the chain of local transforms below the carrier, scaled by the carrier object's scale).
    virtual Shape shape(const glm::mat4& rel) const = 0;
    // Where the collider keeps its own fields that shape() reads besides its offset or centre
    // (a box's sides; a radius, and kNoShapeField for the rest): while these, the offset and
    // the frame are unchanged, so is the shape. The bridge asks once and reads them every
    // step, so the addresses must stay valid for the collider's life.
    virtual std::array<const float*, N> shapeFields() const = 0;
    static constexpr float kNoShapeField = 0.0f;
};

}  // namespace engine::physics
