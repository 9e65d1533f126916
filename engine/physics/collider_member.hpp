#pragma once
// ColliderMember: what both bridges ask of a collider besides its membership: its geometry in
// the frame of what carries it, and the fields that geometry and its material are made from.
// Fields is a plain struct of the bridge's own collider fields, one block of memory the bridge
// compares byte for byte before a step; its kCentre names the shape's centre (a point in the
// collider's own space) and so gives the world's dimensions. R is the bridge's rigidbody: a
// collider belongs to the bridge its rigidbody does.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <type_traits>
#include <utility>

#include "engine/physics/member.hpp"
#include "engine/physics/shape_desc.hpp"

namespace engine::physics {

template <class Self, class R, class Fields>
class ColliderMember : public Member<Self, typename R::BridgeType>, public Fields {
    static_assert(std::is_standard_layout_v<Fields>, "the compared fields must be one plain block");

public:
    using Vec = std::remove_cvref_t<decltype(std::declval<Fields&>().*Fields::kCentre)>;
    static constexpr int kDims = Vec::length();
    using Shape = typename Space<kDims>::Shape;

    // The rigidbody this collider moves with, or none (a static collider).
    R* attachedRigidbody() const;

    // Geometry for a frame in which the collider's own space maps to the carrier's by rel
    // (the chain of local transforms below the carrier, scaled by the carrier object's scale).
    virtual Shape shape(const glm::mat4& rel) const = 0;
    // Where the collider keeps its own fields that shape() reads besides its Fields (a box's
    // sides; a radius, and kNoShapeField for the rest): while these, the Fields and the frame
    // are unchanged, so is the shape. The bridge asks once and reads them every step, so the
    // addresses must stay valid for the collider's life.
    virtual std::array<const float*, kDims> shapeFields() const = 0;
    static constexpr float kNoShapeField = 0.0f;

    // The first byte of the Fields block.
    const unsigned char* fieldBlock() const {
        return reinterpret_cast<const unsigned char*>(static_cast<const Fields*>(this));
    }
};

}  // namespace engine::physics
