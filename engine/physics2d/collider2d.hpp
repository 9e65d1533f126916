#pragma once
// Collider2D: common base of the 2D collider components. A collider joins the Rigidbody2D on
// its object or the nearest ancestor; without one it is a static body of its own object.
// Shape, material and trigger fields may be changed at any time: the bridge compares them
// before each step (not before queries) and rebuilds the fixture when they differ (which restarts its contacts).
// Pointers to colliders returned by queries are valid for the current frame only.
#include <glm/glm.hpp>

#include "engine/physics/collider_member.hpp"
#include "engine/physics2d/collision2d.hpp"

namespace engine {

class Collider2D;
class Physics2DModule;
class Rigidbody2D;
template <class T> class TypeBuilder;

extern template class physics::Member<Collider2D, Physics2DModule>;

class Collider2D : public physics::ColliderMember<Collider2D, Physics2DModule, 2> {
public:
    static constexpr const char* kTypeName = "Collider2D";
    static void describe(TypeBuilder<Collider2D>& t);

    glm::vec2 offset{0.0f};  // the shape's centre in the collider's own space
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;  // used for the body's mass only when its Rigidbody2D asks for auto mass
    static constexpr auto kCentre = &Collider2D::offset;

    // The rigidbody this collider moves with, or none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Exact test against the collider's current fixture; false when it has none.
    bool overlapPoint(glm::vec2 worldPoint) const;
};

}  // namespace engine
