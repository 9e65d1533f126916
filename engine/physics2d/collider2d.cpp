#include "engine/physics2d/collider2d.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("offset", &Collider2D::offset);
    t.field("isTrigger", &Collider2D::isTrigger);
    t.field("friction", &Collider2D::friction);
    t.field("bounciness", &Collider2D::bounciness);
    t.field("density", &Collider2D::density);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Physics2DModule* m = Physics2DModule::current();
    return m ? m->rigidbodyOf(*this) : nullptr;
}

bool Collider2D::overlapPoint(glm::vec2 p) const {
    Physics2DModule* m = Physics2DModule::current();
    if (!m) return false;
    m->syncPosesIfMoved();
    const b2Fixture* f = m->fixtureOf(*this);
    return f && f->TestPoint(b2Vec2(p.x, p.y));
}

void Collider2D::onEnable() {
    if (Physics2DModule* m = Physics2DModule::current()) m->addCollider(*this);
}

void Collider2D::onDisable() {
    if (Physics2DModule* m = Physics2DModule::current()) m->removeCollider(*this);
}

void Collider2D::onDestroy() { onDisable(); }

// A collider deleted without onDestroy (its object went with a tree that was never
// destroyed through the engine) is still in the bridge's tables: the step's walk must not
// read it again. Its module is the running one: there is one engine at a time, and a module
// is not found only once its own destruction has begun, when nothing walks the tables.
Collider2D::~Collider2D() {
    if (link_.id < 0) return;
    if (Physics2DModule* m = Physics2DModule::current(); m && link_.in(m->serial())) m->colliderDeleted(*this);
}

}  // namespace engine
