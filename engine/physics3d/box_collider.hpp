#pragma once
// BoxCollider: the 3D world's box (engine/physics/shape_colliders.hpp); its field is size.
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics3d/collider.hpp"

namespace engine {
class BoxCollider : public physics::Boxed<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";
};
}  // namespace engine
