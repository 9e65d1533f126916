#pragma once
// SphereCollider: the 3D world's round collider, a sphere (engine/physics/shape_colliders.hpp); its field is radius.
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics3d/collider.hpp"

namespace engine {
class SphereCollider : public physics::Round<SphereCollider, Collider> {
public:
    static constexpr const char* kTypeName = "SphereCollider";
};
}  // namespace engine
