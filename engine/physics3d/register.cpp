// Registration and installation of the 3D physics module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/physics3d_module.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"

namespace engine {
// Both shapes name Collider as their base type, and Collider is added ahead of them.
void registerPhysics3DTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Rigidbody>("Rigidbody");
    r.add<Collider>("Collider");
    r.add<BoxCollider, Collider>("BoxCollider");
    r.add<SphereCollider, Collider>("SphereCollider");
}
// Each call builds a new module with its own Bullet world and passes its ownership to the engine.
void installPhysics3DModule(Engine& e) { e.addModule(std::make_unique<Physics3DModule>()); }
}  // namespace engine
