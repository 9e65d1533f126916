/*
 * Registers the fields common to the 3D colliders and instantiates their shared base templates,
 * with the physics module's full definition included.
 */
#include "engine/physics3d/collider.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/member_impl.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("center", &Collider::center);
    t.field("isTrigger", &Collider::isTrigger);
}

template class physics::Member<Collider, Physics3DModule>;
template class physics::ColliderMember<Collider, Rigidbody, ColliderFields>;

}  // namespace engine
