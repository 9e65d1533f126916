#pragma once
// Collider: common base of the 3D collider components. A solid collider joins the Rigidbody
// on its object or the nearest ancestor, or else is a static object of its own. A trigger
// collider is always a zone of its own that follows its transform; zones report colliders
// entering and leaving them when at least one side moves with a Rigidbody. Two zones never
// see each other. Shape and trigger fields may change at any time; the bridge rebuilds the
// collision object before the next step that has work and before a query. Pointers returned
// by queries are valid this frame.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider_member.hpp"
#include "engine/physics3d/rigidbody.hpp"

namespace engine {

// A 3D collider's own fields, one plain block the bridge compares before a step.
struct ColliderFields {
    glm::vec3 center{0.0f};  // the shape's centre in the collider's own space
    bool isTrigger = false;
    static constexpr auto kCentre = &ColliderFields::center;
};

class Collider : public physics::ColliderMember<Collider, Rigidbody, ColliderFields> {
public:
    static constexpr const char* kTypeName = "Collider";
    static void describe(TypeBuilder<Collider>& t);
};

}  // namespace engine
