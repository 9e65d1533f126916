// Registration and installation of the 2D physics module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/circle_collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"

namespace engine {
void registerPhysics2DTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Rigidbody2D>();
    r.add<Collider2D>();
    // The second type argument names the base a shape is described on. The run report follows that
    // link, so a box or circle lists the Collider2D fields before its own.
    r.add<BoxCollider2D, Collider2D>();
    r.add<CircleCollider2D, Collider2D>();
}
void installPhysics2DModule(Engine& e) { e.addModule(makePhysics2DModule()); }
}  // namespace engine
