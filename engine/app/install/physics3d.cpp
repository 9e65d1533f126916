// Registration and installation of the 3D physics module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"

namespace engine {
void registerPhysics3DTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Rigidbody>();
    r.add<Collider>();
    // Both shapes name Collider as their base, so it is added ahead of them; fields described on
    // Collider are then reported for a box or sphere without being repeated in either.
    r.add<BoxCollider, Collider>();
    r.add<SphereCollider, Collider>();
}
void installPhysics3DModule(Engine& e) { e.addModule(makePhysics3DModule()); }
}  // namespace engine
