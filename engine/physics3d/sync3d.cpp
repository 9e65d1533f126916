// The 3D bridge's step: the collider fields are compared every step; the rest of the world is
// brought up to date, stepped and compared with its zones only when something can come of it
// (see the header).
#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

namespace {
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
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()) {
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

Physics3DModule::~Physics3DModule() {
    // The world keeps pointers to its objects: take them out before they go.
    for (ObjectSlot& slot : objects_) removeFromWorld(slot);
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

std::unique_ptr<Module> makePhysics3DModule() { return std::make_unique<Physics3DModule>(); }

void Physics3DModule::refreshLists() {
    lists_.refresh(objects_.watches(), [](const ObjectWatch& w) { return w.withRigidbody && !w.applied.isKinematic; });
}

void Physics3DModule::compact() {
    if (objects_.compact()) lists_.stale = true;
    colliders_.compact();
}

void Physics3DModule::syncPoses() {
    refreshLists();
    vanished_.clear();
    physics::syncBodies(*this, objects_, lists_, poses_, vanished_);
    for (int id : vanished_) destroyVanished(id);
}

void Physics3DModule::syncTransforms() {
    syncColliders();
    syncPoses();
}

// A byte a collider: its trigger flag against the one last seen (an unsettled collider wants
// a full look anyway); and the settings of the few rigidbodies, all kinematic here.
bool Physics3DModule::mayHaveNewWork() const {
    for (const ColliderWatch& w : colliders_.watches())
        if (!w.settled || w.block[kTriggerByte] != w.blockCopy[kTriggerByte]) return true;
    for (size_t i : lists_.withRigidbody)
        if (!objects_.watch(i).unchanged(true, [](const Rigidbody* rb) { return settingsOf(rb); })) return true;
    return false;
}

bool Physics3DModule::dynamicAwake() const {
    for (size_t i : lists_.moving)
        if (objects_.watch(i).native->isActive()) return true;
    return false;
}

// Between steps only what moved gets a new bounding box (with update false, the list is
// only emptied: a step makes every box new itself).
void Physics3DModule::updateAabbs(bool update) {
    for (int id : stale_)
        if (ObjectSlot* slot = objects_.find(id)) {
            objects_.watchOf(*slot).aabbStale = false;
            if (update && slot->inWorld) world_->updateSingleAabb(slot->native.get());
        }
    stale_.clear();
}

void Physics3DModule::fixedStep(double dt) {
    compact();
    refreshLists();
    if (!hasWork()) {
        // Only a collider made a trigger or a rigidbody made dynamic can give the world work
        // now; anything else waits for a step that has work, or a query.
        if (!mayHaveNewWork()) return;
        syncColliders(true);
        syncPoses();
        refreshLists();
        if (!hasWork()) return;
    }
    syncTransforms();
    refreshLists();
    const bool moved = changed_;
    changed_ = false;
    const bool step = dynamicAwake() || (moved && !lists_.moving.empty());
    if (step) {
        updateAabbs(false);
        world_->stepSimulation(static_cast<btScalar>(dt), 0);
        ++worldSteps_;
        refreshLists();
        physics::writeBackBodies(*this, objects_, lists_, poses_, frames_);
        syncPoses();  // zones carried by moving objects follow them before the overlap test
    }
    if (zones_ > 0 && (step || moved || changed_)) updateTriggers();
    changed_ = false;
}

}  // namespace engine
