// The 3D bridge's collision objects: bodies, static colliders and zones, their compound
// shapes and settings, and the pose writes of the shared body sync.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

namespace {
// Both drag conversions assume this step length; a fixed step of another length would still use
// damping worked out for 0.02 s.
constexpr float assumedStep = 0.02f;  // drag is converted to Bullet's damping at the fixed rate

// Bullet damping is the fraction lost per second; this matches v / (1 + drag·dt) per step.
btScalar dampingOf(float drag) {
    // Without drag there is nothing to convert, and stopping here keeps negative drag from
    // producing a per-step factor above 1.
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * assumedStep);
    // Bullet multiplies velocity by (1 - damping)^dt, so the per-step factor is raised to the 50
    // steps in a second. Drag 1 gives 1 / 1.02 = 0.980 per step, 0.980^50 = 0.372 kept, and so a
    // damping of about 0.628.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / assumedStep), 0.0f, 1.0f);
}
}  // namespace

// A missing rigidbody yields the default settings: mass 1, no drag, gravity on, not kinematic.
Physics3DModule::Settings Physics3DModule::settingsOf(const Rigidbody* rb) {
    return rb ? Settings{rb->mass, rb->drag, rb->angularDrag, rb->useGravity, rb->isKinematic} : Settings{};
}

// Builds the native object around an empty compound and registers it; attach() fills the compound
// afterwards through rebuildShape(). A Body needs a non-null rb, since its life token is read
// below.
int Physics3DModule::createObject(Kind kind, GameObject& anchor, Rigidbody* rb) {
    auto [slot, w] = objects_.add();
    const int id = slot.id;
    slot.kind = kind;
    slot.object = Ref(&anchor);
    slot.anchorKey = &anchor;
    slot.rigidbody = Ref(rb);
    slot.compound = std::make_unique<btCompoundShape>();
    if (kind == Kind::Body) {
        // Mass 0 is a placeholder until applySettings() sets the real one. There is no motion
        // state because poses are written to and read from the world transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.compound.get());
        slot.native = std::make_unique<btRigidBody>(info);
    } else if (kind == Kind::Trigger) {
        slot.native = std::make_unique<btPairCachingGhostObject>();
        slot.native->setCollisionShape(slot.compound.get());
        slot.native->setCollisionFlags(slot.native->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        slot.native = std::make_unique<btCollisionObject>();
        slot.native->setCollisionShape(slot.compound.get());
        slot.native->setCollisionFlags(slot.native->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    // colliderAt() reads this index back to find the slot from a Bullet hit.
    slot.native->setUserIndex(id);
    Transform& t = anchor.transform();
    slot.pose = physics::PoseMark{t.position(), t.rotation()};
    const btTransform pose(toBt(slot.pose.rotation), toBt(slot.pose.position));
    slot.native->setWorldTransform(pose);
    w.native = slot.native.get();
    // movedByWorld() compares the native transform with this value, so a new object starts out as
    // not moved.
    w.written = pose;
    w.transform = &t;
    w.withRigidbody = kind == Kind::Body;
    w.rigidbody = rb;
    w.life = kind == Kind::Body ? rb->life().get() : anchor.life().get();
    // Several objects can share one anchor, for example a body and a zone on the same GameObject,
    // which makes the count 2.
    ++anchored_[&anchor];
    lists_.stale = true;
    if (kind == Kind::Body) {
        // Bullet derives a kinematic body's velocity from the difference between its interpolation
        // and world transforms. Left at identity, the body would appear to have jumped from the
        // origin.
        static_cast<btRigidBody*>(slot.native.get())->setInterpolationWorldTransform(pose);
        applySettings(slot);
    } else {
        if (kind == Kind::Trigger) ++zones_;
        addToWorld(slot);
    }
    return id;
}

// Unknown ids are ignored. The object leaves the world before its memory goes, the native object
// goes before the shapes it points to, and the slot is dropped last because everything above still
// uses it.
void Physics3DModule::destroyObject(int id) {
    ObjectSlot* slot = objects_.find(id);
    if (!slot) return;
    removeFromWorld(*slot);
    if (slot->kind == Kind::Trigger) --zones_;
    ObjectWatch& w = objects_.watchOf(*slot);
    // The raw key still works after the anchor has gone and its Ref is empty; it is compared, not
    // dereferenced. The entry goes with its last object, because carriesBodyBelow() tests for
    // presence.
    if (auto a = anchored_.find(slot->anchorKey); a != anchored_.end() && --a->second == 0) anchored_.erase(a);
    w.dead = true;
    w.life = nullptr;
    w.transform = nullptr;
    w.native = nullptr;
    slot->native.reset();
    slot->childShapes.clear();
    slot->compound.reset();
    slot->object.reset();
    slot->rigidbody.reset();
    lists_.stale = true;
    changed_ = true;
    objects_.drop(*slot);
}

// An object whose anchor, or whose rigidbody, vanished without leaving (a safety net, not the
// normal path): its colliders look for a place again.
void Physics3DModule::destroyVanished(int id) {
    // The list is copied because destroyObject() drops the slot that holds it. The id must exist
    // here; bodyLeft() checks that before calling.
    std::vector<int> orphans = objects_.find(id)->colliders;
    for (int cid : orphans)
        if (ColliderSlot* c = colliders_.find(cid)) {
            // Cutting the link first means resolveCollider() does not try to detach the collider
            // from the object being destroyed.
            c->carrier = -1;
            c->built = false;
            colliders_.watchOf(*c).settled = nullptr;
        }
    destroyObject(id);
    for (int cid : orphans)
        if (colliders_.find(cid)) resolveCollider(cid);
}

void Physics3DModule::addToWorld(ObjectSlot& slot) {
    if (slot.inWorld) return;
    if (slot.kind == Kind::Body) {
        auto* b = static_cast<btRigidBody*>(slot.native.get());
        world_->addRigidBody(b);
        // addRigidBody() leaves gravity alone on a body flagged to ignore world gravity, so a
        // value from when useGravity was on would persist unless cleared. This reads the applied
        // settings, which must therefore be stored before the call.
        if (!objects_.watchOf(slot).applied.useGravity) b->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    } else if (slot.kind == Kind::Trigger) {
        // Zones pair with everything except other zones.
        world_->addCollisionObject(slot.native.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    } else {
        // Static objects do not pair with each other, which spares the broadphase pairs that could
        // never move.
        world_->addCollisionObject(slot.native.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    slot.inWorld = true;
    changed_ = true;
}

void Physics3DModule::removeFromWorld(ObjectSlot& slot) {
    if (!slot.inWorld) return;
    if (slot.kind == Kind::Body) world_->removeRigidBody(static_cast<btRigidBody*>(slot.native.get()));
    else world_->removeCollisionObject(slot.native.get());
    slot.inWorld = false;
    changed_ = true;
}

// A new compound from the shapes the colliders were last described with.
void Physics3DModule::rebuildShape(ObjectSlot& slot) {
    // The object is taken out while its shape changes, so the world drops its broadphase proxy and
    // cached contacts for the old shape; the last lines put it back.
    removeFromWorld(slot);
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    for (int cid : slot.colliders) {
        const ColliderSlot* c = colliders_.find(cid);
        // A collider that cannot be found still gets a default child, which keeps child indices in
        // step with slot.colliders.
        const ShapeDesc3D d = c ? c->shape : ShapeDesc3D{};
        std::unique_ptr<btCollisionShape> s;
        if (d.kind == ShapeDesc3D::Kind::Box) {
            // The floor avoids degenerate shapes: a half extent of 0 becomes 0.001, and the margin
            // below then becomes 0.0005 instead of 0.04.
            glm::vec3 he = glm::max(d.halfExtents, glm::vec3(0.001f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // The default 0.04 margin lives inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            s = std::move(box);
        } else {
            s = std::make_unique<btSphereShape>(std::max(d.radius, 0.001f));
        }
        compound->addChildShape(btTransform(toBt(d.turn), toBt(d.center)), s.get());
        children.push_back(std::move(s));
    }
    // The native object is pointed at the new compound before the assignments below free the old
    // one, and the old compound goes before the old children it refers to.
    slot.native->setCollisionShape(compound.get());
    slot.compound = std::move(compound);
    slot.childShapes = std::move(children);
    // A body's inertia depends on its shape, so it goes through applySettings(), which also adds
    // it back to the world.
    if (slot.kind == Kind::Body) applySettings(slot);
    else addToWorld(slot);
}

// For bodies alone, as the cast requires. The body is removed and added again because
// addRigidBody() chooses its collision filter and gravity from the static and kinematic state.
void Physics3DModule::applySettings(ObjectSlot& slot) {
    auto* b = static_cast<btRigidBody*>(slot.native.get());
    removeFromWorld(slot);
    Settings s = settingsOf(slot.rigidbody.get());
    if (s.isKinematic) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or the world could overlook later moves of its
        // transform.
        b->forceActivationState(DISABLE_DEACTIVATION);
        b->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The forced form is needed: plain setActivationState() does not override
        // DISABLE_DEACTIVATION, which a formerly kinematic body still has.
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0.0f);
        // Bullet treats mass 0 as static, so zero and negative masses are raised to a tiny
        // positive one.
        float mass = std::max(s.mass, 1e-4f);
        // Stand-by inertia for a body without colliders, which has no shape to compute it from;
        // mass 2 gives 0.2 on each axis.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (slot.compound->getNumChildShapes() > 0) slot.compound->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
    }
    b->updateInertiaTensor();
    b->setDamping(dampingOf(s.drag), dampingOf(s.angularDrag));
    if (s.useGravity) b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Stored before addToWorld(), which reads useGravity from it.
    objects_.watchOf(slot).applied = s;
    lists_.stale = true;
    addToWorld(slot);
}

void Physics3DModule::touched(ObjectSlot& slot) {
    changed_ = true;
    markStale(slot);
}

// The flag keeps an object from being listed in stale_ twice, however often it moves before the
// list is processed.
void Physics3DModule::markStale(ObjectSlot& slot) {
    ObjectWatch& w = objects_.watchOf(slot);
    if (w.aabbStale) return;
    w.aabbStale = true;
    stale_.push_back(slot.id);
}

void Physics3DModule::teleport(ObjectSlot& slot, ObjectWatch& w, glm::vec3 p, glm::quat q) {
    const btTransform pose(toBt(q), toBt(p));
    slot.native->setWorldTransform(pose);
    if (slot.kind == Kind::Body) {
        auto* b = static_cast<btRigidBody*>(slot.native.get());
        b->setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
        b->activate(true);
    }
    // Recording the pose keeps movedByWorld() from taking this move for one made by the
    // simulation.
    w.written = pose;
    touched(slot);
}

void Physics3DModule::writePose(ObjectSlot& slot, ObjectWatch& w, Transform& t) {
    const btTransform& pose = slot.native->getWorldTransform();
    btQuaternion q = pose.getRotation();
    t.setPosition(toGlm(pose.getOrigin()));
    // glm's constructor takes w first, while Bullet's takes it last.
    t.setRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    w.written = pose;
    markStale(slot);  // the step that moved it needs no other
}

// Searches the descendants depth first and stops at the first one that anchors a collision object
// of any kind; obj itself does not count.
bool Physics3DModule::carriesBodyBelow(const GameObject& obj) const {
    for (const auto& child : obj.children())
        if (anchored_.count(child.get()) || carriesBodyBelow(*child)) return true;
    return false;
}

}  // namespace engine
