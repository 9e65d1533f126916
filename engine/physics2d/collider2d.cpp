/*
 * Registers the fields common to 2D colliders and answers point tests through the current physics
 * module.
 */
#include "engine/physics2d/collider2d.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/member_impl.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("offset", &Collider2D::offset);
    t.field("isTrigger", &Collider2D::isTrigger);
    t.field("friction", &Collider2D::friction);
    t.field("bounciness", &Collider2D::bounciness);
    t.field("density", &Collider2D::density);
}

bool Collider2D::overlapPoint(glm::vec2 p) const {
    Physics2DModule* m = Physics2DModule::current();
    if (!m) return false;
    // The test uses the body's transform, so a moved object would otherwise be tested at its old
    // place.
    m->syncPosesIfMoved();
    const b2Fixture* f = m->fixtureOf(*this);
    return f && f->TestPoint(b2Vec2(p.x, p.y));
}

// Instantiates the shared member templates for the 2D types here.
template class physics::Member<Collider2D, Physics2DModule>;
template class physics::ColliderMember<Collider2D, Rigidbody2D, Collider2DFields>;

}  // namespace engine
