// Registration and installation of the 2D and 3D physics modules.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/circle_collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"

namespace engine {
namespace {
// A bridge's components: its rigidbody, its collider base and the shapes described on that base.
template <class Body, class Collider, class... Shapes>
void registerBridgeTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Body>();
    r.add<Collider>();
    (r.add<Shapes, Collider>(), ...);
}
}  // namespace

void registerPhysics2DTypes() { registerBridgeTypes<Rigidbody2D, Collider2D, BoxCollider2D, CircleCollider2D>(); }
void registerPhysics3DTypes() { registerBridgeTypes<Rigidbody, Collider, BoxCollider, SphereCollider>(); }
void installPhysics2DModule(Engine& e) { e.addModule(makePhysics2DModule()); }
void installPhysics3DModule(Engine& e) { e.addModule(makePhysics3DModule()); }
}  // namespace engine
