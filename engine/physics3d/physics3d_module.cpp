/*
 * Runs the Bullet world behind the 3D components and keeps it in step with their transforms.
 * Components, collision entries and Bullet objects refer to each other by integer ids, which go
 * through the tables entries_ and colliders_. A fixed step pulls in component changes, steps the
 * world, writes body poses back to transforms, moves the zones along and then compares overlaps.
 * The resulting enter and exit events wait in events_ until afterFixedStep() delivers them, and
 * queries synchronise the world first so that they see current transforms.
 */
#include "engine/physics3d/internal/physics3d_module.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {
// Gives each module instance its own number. An id stored on a component counts only together with
// a matching serial, so ids left over from an earlier module are ignored.
unsigned long long physics3dSerials = 0;
constexpr float assumedStep = 0.02f;  // drag is converted to Bullet's damping at the fixed rate

glm::mat4 localMatrix3d(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// Multiplies local matrices from the collider up to, but not including, the carrier. The carrier's
// world scale goes on the left because a Bullet pose has only position and rotation: a child at
// local x = 1 under a carrier scaled by 2 ends up at x = 2. When both are the same object, just
// the scale remains.
glm::mat4 relativeFrame(GameObject& colliderObject, GameObject& carrier) {
    glm::mat4 m(1.0f);
    for (GameObject* g = &colliderObject; g && g != &carrier; g = g->parent()) m = localMatrix3d(g->transform()) * m;
    return glm::scale(glm::mat4(1.0f), carrier.transform().lossyScale()) * m;
}

// Bullet damping is the fraction lost per second; this matches v / (1 + drag·dt) per step.
btScalar dampingOf(float drag) {
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * assumedStep);
    // Raising the per-step factor to the 50th power turns it into a per-second one. Drag 5 gives 1
    // / 1.1 = 0.909 per step, which leaves about 0.0085 after a second, so the damping is about
    // 0.991.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / assumedStep), 0.0f, 1.0f);
}

// Covers a null collider, one being destroyed and one whose GameObject is being destroyed.
bool alive(const Collider* c) { return c && !c->isDestroying() && !c->gameObject().isDestroying(); }

bool isSelfOrBelow(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// Collects the compound children of the other side that truly overlap (distance <= 0).
struct OverlapHits : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are merely close; a positive distance means
        // a gap.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // Bullet may pass the two objects in either order. One pair can also yield several contact
        // points, so callers must expect the same child more than once.
        bool zeroIsSelf = w0->getCollisionObject() == self;
        const btCollisionObject* other = zeroIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
        hits.emplace_back(other, zeroIsSelf ? index1 : index0);
        return 0.0f;
    }
};

struct ClosestWithChild : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex. Hits are reported
        // only when no farther than the closest so far, so the last stored child belongs to the
        // final hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
// The levels carry a few trigger zones and explosion queries, not thousands of contacts: the
// default pools (4096 manifolds and algorithms, about 4 MB written at start-up) would cost every
// run's start for nothing. Past these sizes the dispatcher takes memory from the heap.
btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

}  // namespace

Physics3DModule::Physics3DModule()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(collisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      serial_(++physics3dSerials) {
    // Without this callback Bullet does not fill the ghost objects' overlap lists, and
    // updateTriggers() would find nothing.
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

Physics3DModule::~Physics3DModule() {
    // The world keeps pointers to its objects: take them out before they go.
    for (auto& [id, e] : entries_) removeFromWorld(e);
    // The native objects are freed while the world still exists but no longer refers to them. The
    // world then goes before the solver, broadphase, dispatcher and configuration it was built on.
    entries_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

Physics3DModule* Physics3DModule::current() { return Runtime::running<Physics3DModule>(); }

glm::vec3 Physics3DModule::gravity() const { return toGlm(world_->getGravity()); }
void Physics3DModule::setGravity(glm::vec3 g) { world_->setGravity(toBt(g)); }

// A null rigidbody gives the default settings.
Physics3DModule::Settings Physics3DModule::settingsOf(const Rigidbody* rb) {
    Settings s;
    if (!rb) return s;
    s.mass = rb->mass;
    s.drag = rb->drag;
    s.angularDrag = rb->angularDrag;
    s.useGravity = rb->useGravity;
    s.isKinematic = rb->isKinematic;
    return s;
}

// Creates an entry with an empty compound and returns its id; the caller then links colliders and
// calls rebuildShape(). The anchor's current pose is recorded as already synchronised.
int Physics3DModule::createEntry(Kind kind, GameObject& anchor, Rigidbody* rb) {
    int id = nextEntryId_++;
    Entry e;
    e.kind = kind;
    e.anchor = Ref(&anchor);
    e.rigidbody = Ref(rb);
    e.compound = std::make_unique<btCompoundShape>();
    if (kind == Kind::Body) {
        // The real mass follows in applySettings(). No motion state is given, since poses pass
        // through the world transform.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e.compound.get());
        e.object = std::make_unique<btRigidBody>(info);
    } else if (kind == Kind::Trigger) {
        e.object = std::make_unique<btPairCachingGhostObject>();
        e.object->setCollisionShape(e.compound.get());
        e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.compound.get());
        e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    e.object->setUserIndex(id);
    Transform& t = anchor.transform();
    e.lastPosition = t.position();
    e.lastRotation = t.rotation();
    e.lastBody = btTransform(toBt(e.lastRotation), toBt(e.lastPosition));
    e.object->setWorldTransform(e.lastBody);
    // The entry moves into the map before it joins the world. Its native object lives on the heap,
    // so the pointer Bullet receives stays valid.
    Entry& stored = entries_.emplace(id, std::move(e)).first->second;
    if (kind == Kind::Body) {
        // Keeps Bullet from deriving a large first velocity for a kinematic body from an
        // interpolation pose still at the origin.
        static_cast<btRigidBody*>(stored.object.get())->setInterpolationWorldTransform(stored.lastBody);
        applySettings(stored);
    } else {
        addToWorld(stored);
    }
    return id;
}

void Physics3DModule::destroyEntry(int id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Erasing the entry frees the native object, so the world must let go of its pointer first.
    removeFromWorld(it->second);
    entries_.erase(it);
}

void Physics3DModule::addToWorld(Entry& e) {
    if (e.inWorld) return;
    if (e.kind == Kind::Body) {
        auto* b = static_cast<btRigidBody*>(e.object.get());
        world_->addRigidBody(b);
        // Bullet does not touch the gravity of a body flagged to ignore the world's, so an earlier
        // value has to be cleared by hand. applySettings() stores applied before it gets here.
        if (!e.applied.useGravity) b->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    } else if (e.kind == Kind::Trigger) {
        // The mask leaves out the sensor group, so zones never pair with zones; the static mask
        // below likewise leaves out static objects.
        world_->addCollisionObject(e.object.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    } else {
        world_->addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    e.inWorld = true;
}

void Physics3DModule::removeFromWorld(Entry& e) {
    if (!e.inWorld) return;
    if (e.kind == Kind::Body) world_->removeRigidBody(static_cast<btRigidBody*>(e.object.get()));
    else world_->removeCollisionObject(e.object.get());
    e.inWorld = false;
}

// Describes the colliders in list order, relative to the anchor. The order matters because
// colliderAt() uses a child index as a position in that list; a missing collider gets a default
// shape to hold its place. Without an anchor the result is empty.
std::vector<ShapeDesc3D> Physics3DModule::describeShapes(const Entry& e) const {
    std::vector<ShapeDesc3D> out;
    GameObject* anchor = e.anchor.get();
    if (!anchor) return out;
    for (int cid : e.colliders) {
        auto it = colliders_.find(cid);
        Collider* c = it == colliders_.end() ? nullptr : it->second.collider.get();
        out.push_back(c ? c->shape(relativeFrame(c->gameObject(), *anchor)) : ShapeDesc3D{});
    }
    return out;
}

void Physics3DModule::rebuildShape(int, Entry& e) {
    removeFromWorld(e);
    // Kept so that syncTransforms() can compare against it and rebuild only on a difference.
    e.shapes = describeShapes(e);
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    for (const ShapeDesc3D& d : e.shapes) {
        std::unique_ptr<btCollisionShape> s;
        if (d.kind == ShapeDesc3D::Kind::Box) {
            // Flat boxes get a minimum thickness: a half extent of 0.02 is kept and gets a margin
            // of 0.01, while 0 becomes 0.001 with a margin of 0.0005.
            glm::vec3 he = glm::max(d.halfExtents, glm::vec3(0.001f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // The default 0.04 margin lives inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            s = std::move(box);
        } else {
            s = std::make_unique<btSphereShape>(std::max(d.radius, 0.001f));
        }
        compound->addChildShape(btTransform(toBt(d.rotation), toBt(d.center)), s.get());
        children.push_back(std::move(s));
    }
    // Switch the native object over first, then free the old compound, then its children, so that
    // nothing points at a freed shape.
    e.object->setCollisionShape(compound.get());
    e.compound = std::move(compound);
    e.childShapes = std::move(children);
    // A changed shape changes a body's inertia, which applySettings() recomputes before it adds
    // the body back.
    if (e.kind == Kind::Body) applySettings(e);
    else addToWorld(e);
}

void Physics3DModule::applySettings(Entry& e) {
    auto* b = static_cast<btRigidBody*>(e.object.get());
    // Bullet fixes a body's collision filter and world gravity when it is added, so changes of
    // kind or gravity need a removal and a fresh add.
    removeFromWorld(e);
    Settings s = settingsOf(e.rigidbody.get());
    if (s.isKinematic) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->forceActivationState(DISABLE_DEACTIVATION);
        b->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because the ordinary setter refuses to leave the DISABLE_DEACTIVATION state set
        // for kinematic bodies.
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0.0f);
        // Zero mass would make the body static in Bullet.
        float mass = std::max(s.mass, 1e-4f);
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        // The rough inertia above remains for a body that has no colliders yet, as when
        // createEntry() has just made it.
        if (e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
    }
    b->updateInertiaTensor();
    b->setDamping(dampingOf(s.drag), dampingOf(s.angularDrag));
    if (s.useGravity) b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    e.applied = s;
    addToWorld(e);
}

// Clears the link before looking up the entry, so the slot ends up unattached even if the entry is
// already gone.
void Physics3DModule::detachCollider(int colliderId, ColliderSlot& slot) {
    if (slot.entryId < 0) return;
    int id = slot.entryId;
    slot.entryId = -1;
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    e.colliders.erase(std::remove(e.colliders.begin(), e.colliders.end(), colliderId), e.colliders.end());
    // Later colliders in the list move down one place, and rebuilding moves the compound's
    // children with them. A static object or zone has one collider and so goes with it.
    if (e.kind == Kind::Body) rebuildShape(id, e);
    else destroyEntry(id);
}

// Finds where a collider belongs: a trigger gets a zone of its own, a solid one joins the nearest
// registered rigidbody at or above it, and otherwise it becomes a static object. A collider
// already in the right place is left alone. The id must be in colliders_.
void Physics3DModule::resolveCollider(int colliderId) {
    ColliderSlot& slot = colliders_.at(colliderId);
    Collider* c = slot.collider.get();
    if (!c) return;
    auto current = entries_.find(slot.entryId);
    Entry* now = current == entries_.end() ? nullptr : &current->second;
    if (c->isTrigger) {
        if (now && now->kind == Kind::Trigger) return;
        detachCollider(colliderId, slot);
        int id = createEntry(Kind::Trigger, c->gameObject(), nullptr);
        slot.entryId = id;
        entries_.at(id).colliders = {colliderId};
        rebuildShape(id, entries_.at(id));
        return;
    }
    Rigidbody* rb = nullptr;
    for (GameObject* g = &c->gameObject(); g && !rb; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody>();
        // A rigidbody not registered with this module is passed over, and the search goes on to
        // the parents.
        if (r && r->bodyId_ >= 0 && r->moduleSerial_ == serial_) rb = r;
    }
    if (rb) {
        if (slot.entryId == rb->bodyId_) return;
        detachCollider(colliderId, slot);
        Entry& e = entries_.at(rb->bodyId_);
        e.colliders.push_back(colliderId);
        slot.entryId = rb->bodyId_;
        rebuildShape(rb->bodyId_, e);
        return;
    }
    if (now && now->kind == Kind::Static && now->anchor.get() == &c->gameObject()) return;
    // This may destroy the entry that now points to, so now must not be used after it.
    detachCollider(colliderId, slot);
    int id = createEntry(Kind::Static, c->gameObject(), nullptr);
    slot.entryId = id;
    entries_.at(id).colliders = {colliderId};
    rebuildShape(id, entries_.at(id));
}

void Physics3DModule::addCollider(Collider& c) {
    if (c.colliderId_ >= 0 && c.moduleSerial_ == serial_) return;
    int id = nextColliderId_++;
    c.colliderId_ = id;
    c.moduleSerial_ = serial_;
    ColliderSlot slot;
    slot.collider = Ref(&c);
    // resolveCollider() looks the slot up by id, so it has to be stored first.
    colliders_.emplace(id, std::move(slot));
    resolveCollider(id);
}

void Physics3DModule::removeCollider(Collider& c) {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return;
    int id = c.colliderId_;
    c.colliderId_ = -1;
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    // Detaching needs the slot's entry id, so it comes before the erase.
    detachCollider(id, it->second);
    colliders_.erase(id);
}

void Physics3DModule::addRigidbody(Rigidbody& rb) {
    if (rb.bodyId_ >= 0 && rb.moduleSerial_ == serial_) return;
    rb.moduleSerial_ = serial_;
    // The id is set before any collider is resolved, because resolveCollider() accepts only
    // rigidbodies that already have one.
    rb.bodyId_ = createEntry(Kind::Body, rb.gameObject(), &rb);
    std::vector<int> moved;
    for (auto& [id, slot] : colliders_)
        if (Collider* c = slot.collider.get(); c && isSelfOrBelow(&c->gameObject(), &rb.gameObject()))
            moved.push_back(id);
    for (int id : moved) resolveCollider(id);
}

void Physics3DModule::removeRigidbody(Rigidbody& rb) {
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return;
    int id = rb.bodyId_;
    // Cleared first so that the orphans resolved below skip this rigidbody and look farther up, or
    // become static.
    rb.bodyId_ = -1;
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // A copy, since destroyEntry() frees the original list.
    std::vector<int> orphans = it->second.colliders;
    for (int cid : orphans)
        if (auto s = colliders_.find(cid); s != colliders_.end()) s->second.entryId = -1;
    destroyEntry(id);
    for (int cid : orphans)
        if (colliders_.count(cid)) resolveCollider(cid);
}

btRigidBody* Physics3DModule::bodyOf(const Rigidbody& rb) {
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return nullptr;
    auto it = entries_.find(rb.bodyId_);
    if (it == entries_.end()) return nullptr;
    // Field changes made since the last sync are applied now, so the caller gets a body that
    // matches its component.
    if (settingsOf(&rb) != it->second.applied) applySettings(it->second);
    return static_cast<btRigidBody*>(it->second.object.get());
}

// A collider on a body takes the answer from its entry. For a zone or static object the parents
// are searched, so a trigger below a rigidbody still reports that rigidbody.
Rigidbody* Physics3DModule::rigidbodyOf(const Collider& c) const {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return nullptr;
    auto s = colliders_.find(c.colliderId_);
    if (s == colliders_.end()) return nullptr;
    auto e = entries_.find(s->second.entryId);
    if (e == entries_.end()) return nullptr;
    if (e->second.kind == Kind::Body) return e->second.rigidbody.get();
    for (GameObject* g = &c.gameObject(); g; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody>();
        if (r && r->bodyId_ >= 0 && r->moduleSerial_ == serial_) return r;
    }
    return nullptr;
}

// True for bodies and for zones at or below a registered rigidbody; static objects never count. A
// zone holds a single collider, hence front().
bool Physics3DModule::movesWithBody(const Entry& e) const {
    if (e.kind == Kind::Body) return true;
    if (e.kind != Kind::Trigger || e.colliders.empty()) return false;
    auto s = colliders_.find(e.colliders.front());
    Collider* c = s == colliders_.end() ? nullptr : s->second.collider.get();
    return c && rigidbodyOf(*c);
}

Collider* Physics3DModule::colliderAt(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    auto e = entries_.find(obj->getUserIndex());
    if (e == entries_.end()) return nullptr;
    const auto& list = e->second.colliders;
    // Bullet may give no usable child index, such as the -1 of a ray hit without shape info. With
    // one collider the answer is still certain; with several it is not.
    if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) {
        if (list.size() != 1) return nullptr;
        childIndex = 0;
    }
    auto s = colliders_.find(list[static_cast<size_t>(childIndex)]);
    return s == colliders_.end() ? nullptr : s->second.collider.get();
}

void Physics3DModule::syncTransforms() {
    // Slots whose component vanished without leaving (a safety net, not the normal path).
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        if (!it->second.collider) {
            detachCollider(it->first, it->second);
            it = colliders_.erase(it);
        } else {
            ++it;
        }
    }
    // Ids are gathered first because destroying and resolving entries changes the map being
    // walked.
    std::vector<int> dead;
    for (auto& [id, e] : entries_)
        if (!e.anchor || (e.kind == Kind::Body && !e.rigidbody)) dead.push_back(id);
    for (int id : dead) {
        std::vector<int> orphans = entries_.at(id).colliders;
        // Unlinked before the entry goes, so resolveCollider() treats these colliders as having no
        // place.
        for (int cid : orphans)
            if (auto s = colliders_.find(cid); s != colliders_.end()) s->second.entryId = -1;
        destroyEntry(id);
        for (int cid : orphans)
            if (colliders_.count(cid)) resolveCollider(cid);
    }

    std::vector<int> changed;
    for (auto& [cid, slot] : colliders_) {
        auto e = entries_.find(slot.entryId);
        bool isZone = e != entries_.end() && e->second.kind == Kind::Trigger;
        // Picks colliders without an entry and those whose isTrigger flag no longer matches the
        // kind of their entry.
        if (e == entries_.end() || slot.collider->isTrigger != isZone) changed.push_back(cid);
    }
    for (int cid : changed) {
        ColliderSlot& slot = colliders_.at(cid);
        // Detaching resets the entry id, so resolveCollider() cannot take one of its early
        // returns.
        detachCollider(cid, slot);
        resolveCollider(cid);
    }

    for (auto& [id, e] : entries_) {
        if (e.kind == Kind::Body && settingsOf(e.rigidbody.get()) != e.applied) applySettings(e);
        // The descriptions include the frame relative to the anchor, so moving or scaling a child
        // collider also leads to a rebuild.
        if (describeShapes(e) != e.shapes) rebuildShape(id, e);
    }
    syncPoses();
}

// Copies transforms into Bullet where they differ from the last recorded pose. The exact
// comparison works because writeBack() records what it wrote, so a simulated move is not sent back
// and does not wake the body.
void Physics3DModule::syncPoses() {
    for (auto& [id, e] : entries_) {
        GameObject* obj = e.anchor.get();
        if (!obj) continue;
        Transform& t = obj->transform();
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        if (p == e.lastPosition && q == e.lastRotation) continue;
        btTransform pose(toBt(q), toBt(p));
        e.object->setWorldTransform(pose);
        if (e.kind == Kind::Body) {
            auto* b = static_cast<btRigidBody*>(e.object.get());
            b->setInterpolationWorldTransform(pose);
            b->activate(true);
        }
        e.lastPosition = p;
        e.lastRotation = q;
        e.lastBody = pose;
    }
}

void Physics3DModule::writeBack() {
    for (auto& [id, e] : entries_) {
        // Kinematic bodies are driven by their transforms, so their poses flow the other way,
        // through syncPoses().
        if (e.kind != Kind::Body || e.applied.isKinematic) continue;
        const btTransform& pose = e.object->getWorldTransform();
        if (pose == e.lastBody) continue;
        GameObject* obj = e.anchor.get();
        if (!obj) continue;
        Transform& t = obj->transform();
        btQuaternion q = pose.getRotation();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
        e.lastBody = pose;
        // Read back from the transform instead of taken from Bullet, because storing a world pose
        // in local terms can round it and syncPoses() compares exactly.
        e.lastPosition = t.position();
        e.lastRotation = t.rotation();
    }
}

// Compares what each zone overlaps now with its set from the previous call and queues the
// differences. The broadphase is refreshed first because zones may have moved since the step, and
// the ghost overlap lists depend on its pairs.
void Physics3DModule::updateTriggers() {
    world_->updateAabbs();
    world_->computeOverlappingPairs();
    for (auto& [id, e] : entries_) {
        if (e.kind != Kind::Trigger || e.colliders.empty()) continue;
        auto zoneSlot = colliders_.find(e.colliders.front());
        if (zoneSlot == colliders_.end()) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(e.object.get());
        bool zoneMoves = movesWithBody(e);
        std::set<int> now;
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            btCollisionObject* obj = ghost->getOverlappingObject(i);
            auto other = entries_.find(obj->getUserIndex());
            if (other == entries_.end() || other->second.kind == Kind::Trigger) continue;
            // At least one side must move with a body: a fixed zone around a static wall gives no
            // events, while a zone carried by a rigidbody does.
            if (!zoneMoves && !movesWithBody(other->second)) continue;
            OverlapHits hits;
            hits.self = ghost;
            // The ghost's list holds bounding box overlaps; this tests the actual shapes.
            world_->contactPairTest(ghost, obj, hits);
            // The set merges the several contact points one collider can produce.
            for (const auto& [o, child] : hits.hits)
                if (Collider* c = colliderAt(o, child)) now.insert(c->colliderId_);
        }
        for (int cid : now)
            if (!e.inside.count(cid)) events_.push_back({zoneSlot->second.collider, colliders_.at(cid).collider, true});
        // A collider that has been removed since the last comparison has no slot any more and gets
        // no exit event.
        for (int cid : e.inside)
            if (!now.count(cid))
                if (auto s = colliders_.find(cid); s != colliders_.end())
                    events_.push_back({zoneSlot->second.collider, s->second.collider, false});
        e.inside = std::move(now);
    }
}

void Physics3DModule::fixedStep(double dt) {
    syncTransforms();
    // With 0 substeps Bullet advances once by exactly dt, without its own accumulator or
    // interpolation, so the world keeps pace with the engine's fixed step.
    world_->stepSimulation(static_cast<btScalar>(dt), 0);
    writeBack();
    syncPoses();  // zones carried by moving objects follow them before the overlap test
    updateTriggers();
}

void Physics3DModule::deliver(Collider& receiverSide, Collider& other, bool enter) {
    // The components are listed as Refs beforehand because a callback may add or remove
    // components, which would upset a walk over the live list. Those gone or being destroyed by
    // their turn are skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& comp : receiverSide.gameObject().components()) receivers.emplace_back(comp.get());
    for (const Ref<Component>& r : receivers) {
        Component* comp = r.get();
        if (!comp || comp->isDestroying()) continue;
        if (enter) comp->onTriggerEnter(other);
        else comp->onTriggerExit(other);
    }
}

void Physics3DModule::afterFixedStep() {
    std::vector<TriggerEvent> events;
    // Swapping empties the queue before any callback runs, so the loop walks a list that callbacks
    // cannot change.
    events.swap(events_);
    for (const TriggerEvent& ev : events) {
        if (!alive(ev.zone.get()) || !alive(ev.other.get())) continue;
        deliver(*ev.zone.get(), *ev.other.get(), ev.enter);
        // Checked again because the first delivery may have destroyed either collider. The zone's
        // side hears of the event first, then the other side.
        if (!alive(ev.zone.get()) || !alive(ev.other.get())) continue;
        deliver(*ev.other.get(), *ev.zone.get(), ev.enter);
    }
}

std::vector<Collider*> Physics3DModule::overlapSphere(glm::vec3 centre, float radius) {
    syncTransforms();
    // The contact test finds its candidates by bounding box, so boxes must match the poses just
    // synchronised.
    world_->updateAabbs();
    // A zero or negative radius becomes a tiny sphere, which makes the query act nearly as a point
    // test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;  // never added to the world
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapHits hits;
    hits.self = &probe;
    world_->contactTest(&probe, hits);
    std::vector<Collider*> out;
    for (const auto& [obj, child] : hits.hits)
        if (Collider* c = colliderAt(obj, child); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

std::optional<RaycastHit> Physics3DModule::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return std::nullopt;
    // Bullet needs a finite end point, so an unlimited ray is cut at 10000 units.
    if (!std::isfinite(maxDistance)) maxDistance = 1.0e4f;
    syncTransforms();
    world_->updateAabbs();
    btVector3 from = toBt(origin), to = toBt(origin + direction / len * maxDistance);
    ClosestWithChild cb(from, to);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    Collider* c = colliderAt(cb.m_collisionObject, cb.child);
    // If the closest hit cannot be tied to a collider the whole query finds nothing; it does not
    // look for the next hit.
    if (!c) return std::nullopt;
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 unit ray is a distance of 10,
    // whatever the length of direction.
    return RaycastHit{c, toGlm(cb.m_hitPointWorld), toGlm(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance};
}

}  // namespace engine
