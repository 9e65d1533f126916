#pragma once
// CircleCollider2D: the 2D world's round collider, a circle (engine/physics/shape_colliders.hpp); its field is radius.
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics2d/collider2d.hpp"

namespace engine {
class CircleCollider2D : public physics::Round<CircleCollider2D, Collider2D> {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
};
}  // namespace engine
