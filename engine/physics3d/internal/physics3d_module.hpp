#pragma once
// Physics3DModule: owns the Bullet world and the tables that tie collision objects to
// components; Bullet's user index holds an id into them, never a pointer. Every collision
// object carries a compound shape whose children are its colliders, so a hit names the
// collider by child index. Each fixed step: moved transforms teleport their objects, changed
// shapes are rebuilt, the world steps, dynamic bodies write back to their transforms, and
// each trigger zone compares what it overlaps with the step before; the enters and exits are
// delivered in afterFixedStep(), outside Bullet's callbacks.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class Physics3DModule : public Module {
public:
    Physics3DModule();
    ~Physics3DModule() override;
    const char* moduleName() const override { return "physics3d"; }
    void fixedStep(double dt) override;
    void afterFixedStep() override;

    // The module of the running engine, or none.
    static Physics3DModule* current();
    unsigned long long serial() const { return serial_; }
    btDiscreteDynamicsWorld& world() { return *world_; }
    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    btRigidBody* bodyOf(const Rigidbody& rb);  // settings applied; none when not simulated
    Rigidbody* rigidbodyOf(const Collider& c) const;

    void syncTransforms();
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius);
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance);
    // Collider of a collision object's compound child; none when unknown.
    Collider* colliderAt(const btCollisionObject* obj, int childIndex) const;

private:
    enum class Kind { Body, Static, Trigger };
    struct Settings {
        float mass = 1.0f, drag = 0.0f, angularDrag = 0.0f;
        bool useGravity = true, isKinematic = false;
        bool operator==(const Settings&) const = default;
    };
    struct Entry {
        Kind kind = Kind::Static;
        Ref<GameObject> anchor;  // the object whose world pose the collision object takes
        Ref<Rigidbody> rigidbody;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::unique_ptr<btCollisionObject> object;
        std::vector<int> colliders;  // in child order
        std::vector<ShapeDesc3D> shapes;
        Settings applied;
        bool inWorld = false;
        glm::vec3 lastPosition{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        btTransform lastBody = btTransform::getIdentity();
        std::set<int> inside;  // trigger zones: collider ids overlapping after the last step
    };
    struct ColliderSlot {
        Ref<Collider> collider;
        int entryId = -1;
    };
    struct TriggerEvent {
        Ref<Collider> zone, other;
        bool enter;
    };

    int createEntry(Kind kind, GameObject& anchor, Rigidbody* rb);
    void destroyEntry(int id);
    void addToWorld(Entry& e);
    void removeFromWorld(Entry& e);
    void rebuildShape(int id, Entry& e);
    void applySettings(Entry& e);
    void resolveCollider(int colliderId);
    void detachCollider(int colliderId, ColliderSlot& slot);
    static Settings settingsOf(const Rigidbody* rb);
    std::vector<ShapeDesc3D> describeShapes(const Entry& e) const;
    void syncPoses();
    void writeBack();
    void updateTriggers();
    bool movesWithBody(const Entry& e) const;
    static void deliver(Collider& receiverSide, Collider& other, bool enter);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::map<int, Entry> entries_;
    std::map<int, ColliderSlot> colliders_;
    std::vector<TriggerEvent> events_;
    int nextEntryId_ = 1;
    int nextColliderId_ = 1;
    unsigned long long serial_;
};

}  // namespace engine
