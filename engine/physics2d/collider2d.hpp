#pragma once
// Collider2D: common base of the 2D collider components. A collider joins the Rigidbody2D on
// its object or the nearest ancestor; without one it is a static body of its own object.
// Shape, material and trigger fields may be changed at any time: the bridge compares them
// before each step (not before queries) and rebuilds the fixture when they differ (which restarts its contacts).
// Pointers to colliders returned by queries are valid for the current frame only.
#include <glm/glm.hpp>

#include "engine/physics/collider_member.hpp"
#include "engine/physics2d/collision2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"

namespace engine {

// A 2D collider's own fields, one plain block the bridge compares before each step.
struct Collider2DFields {
    glm::vec2 offset{0.0f};  // the shape's centre in the collider's own space
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;  // used for the body's mass only when its Rigidbody2D asks for auto mass
    static constexpr auto kCentre = &Collider2DFields::offset;
};

class Collider2D : public physics::ColliderMember<Collider2D, Rigidbody2D, Collider2DFields> {
public:
    static constexpr const char* kTypeName = "Collider2D";
    static void describe(TypeBuilder<Collider2D>& t);

    // Exact test against the collider's current fixture; false when it has none.
    bool overlapPoint(glm::vec2 worldPoint) const;
};

}  // namespace engine
