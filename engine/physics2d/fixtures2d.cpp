// The 2D bridge's colliders: each enabled collider is one fixture on the body of its nearest
// rigidbody (or of its own object), rebuilt when its shape, material or frame changes.
#include <algorithm>
#include <cstddef>

#include "engine/physics/frames.hpp"
#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

namespace {
// Box2D asserts on a polygon without area; a collapsed scale keeps a sliver instead.
constexpr float minHalfExtent = 0.001f;
}  // namespace

void Physics2DModule::dropCollider(ColliderSlot& slot) {
    slot.fixture = nullptr;
    physics::dropCollider(colliders_, slot);
}

// The collider left, or its component went without leaving: its body loses its fixture and
// its mass, and goes when nothing else holds it.
void Physics2DModule::colliderVanished(ColliderSlot& slot) {
    detachFixture(slot);
    int bodyId = slot.carrier;
    dropCollider(slot);
    if (BodySlot* b = bodies_.find(bodyId)) {
        --b->colliderCount;
        applyMass(*b);
        releaseBodyIfUnused(bodyId);
    }
}

void Physics2DModule::detachFixture(ColliderSlot& slot) {
    colliders_.watchOf(slot).settled = nullptr;
    if (!slot.fixture) return;
    if (BodySlot* body = bodies_.find(slot.carrier)) body->body->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
}

void Physics2DModule::buildFixture(ColliderSlot& slot) {
    Collider2D* c = slot.collider.get();
    BodySlot* body = bodies_.find(slot.carrier);
    GameObject* bodyObject = body ? body->object.get() : nullptr;
    if (!c || !bodyObject) return;
    ShapeDesc2D d = c->shape(physics::relativeFrame(c->gameObject(), *bodyObject));
    slot.shape = d;
    colliders_.watchOf(slot).take();
    slot.material = Material{c->friction, c->bounciness, c->density, c->isTrigger};

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (d.kind == ShapeDesc2D::Kind::Box) {
        box.SetAsBox(std::max(d.halfExtents.x, minHalfExtent), std::max(d.halfExtents.y, minHalfExtent),
                     toB2(d.center), d.turn);
        def.shape = &box;
    } else {
        circle.m_p = toB2(d.center);
        circle.m_radius = std::max(d.radius, minHalfExtent);
        def.shape = &circle;
    }
    def.friction = std::max(0.0f, c->friction);
    def.restitution = std::max(0.0f, c->bounciness);
    def.density = std::max(0.0f, c->density);
    def.isSensor = c->isTrigger;
    def.userData.pointer = static_cast<uintptr_t>(slot.id);
    slot.fixture = body->body->CreateFixture(&def);
}

void Physics2DModule::resolveCollider(int colliderId) {
    ColliderSlot* slot = colliders_.find(colliderId);  // the table does not grow below
    Collider2D* c = slot ? slot->collider.get() : nullptr;
    if (!c) return;
    Rigidbody2D* rb = nullptr;
    for (GameObject* g = &c->gameObject(); g && !rb; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody2D>();
        if (r && r->link_.in(serial_)) rb = r;
    }
    GameObject* target = rb ? &rb->gameObject() : &c->gameObject();
    int old = slot->carrier;
    if (old >= 0 && slot->fixture) {
        const BodySlot* b = bodies_.find(old);
        if (b && b->object.get() == target && b->rigidbody.get() == rb) return;
    }
    detachFixture(*slot);
    if (old >= 0)
        if (BodySlot* b = bodies_.find(old)) --b->colliderCount;
    int id = bodyFor(*target, rb);  // may add a body: body slots are looked up again after
    slot->carrier = id;
    colliders_.watchOf(*slot).transform = &c->gameObject().transform();
    BodySlot* body = bodies_.find(id);
    ++body->colliderCount;
    buildFixture(*slot);
    applyMass(*body);
    if (old >= 0 && old != id) {
        releaseBodyIfUnused(old);
        if (BodySlot* b = bodies_.find(old)) applyMass(*b);
    }
}

void Physics2DModule::reshape(ColliderSlot& slot) {
    Collider2D* c = slot.collider.get();
    ShapeDesc2D d = c->shape(slot.frame);
    const Material m{c->friction, c->bounciness, c->density, c->isTrigger};
    if (!(d == slot.shape) || !(m == slot.material) || !slot.fixture) {
        detachFixture(slot);
        buildFixture(slot);
        applyMass(*bodies_.find(slot.carrier));
    }
}

const b2Fixture* Physics2DModule::fixtureOf(const Collider2D& c) const {
    if (!c.link_.in(serial_)) return nullptr;
    const ColliderSlot* slot = colliders_.find(c.link_.id);
    return slot ? slot->fixture : nullptr;
}

Collider2D* Physics2DModule::colliderOf(const b2Fixture* f) const {
    if (!f) return nullptr;
    const ColliderSlot* slot = colliders_.find(static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer));
    return slot ? slot->collider.get() : nullptr;
}

}  // namespace engine
