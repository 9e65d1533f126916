#pragma once
// BoxCollider2D: the 2D world's box (engine/physics/shape_colliders.hpp); its field is size.
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics2d/collider2d.hpp"

namespace engine {
class BoxCollider2D : public physics::Boxed<BoxCollider2D, Collider2D> {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
};
}  // namespace engine
