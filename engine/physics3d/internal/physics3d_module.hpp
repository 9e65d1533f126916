#pragma once
// Physics3DModule: the 3D bridge. Private to engine/physics3d, its tests and benches: the rest
// of the engine and the game reach 3D physics through Physics3D and the components.
// Owns the Bullet world and the tables that tie collision objects to components; Bullet's
// user index holds an id into them, never a pointer. Every collision object carries a
// compound shape whose children are its colliders, so a hit names the collider by child
// index. A rigidbody's object is one body with the solid colliders on it and below it; any
// other solid collider is a static object of its own, and a trigger collider a zone of its
// own that follows its transform.
//
// The world is brought up to date only when something can come of it. Each fixed step the
// bridge compares its colliders' fields (a few bytes each); only when the scene has a zone or
// a dynamic body does it bring poses and shapes up to date (the shared walks: a shape is
// described again only when its collider's fields or frame changed), and only then
// - the world steps, when a dynamic body is awake, or when one exists and something moved or
//   changed (which may wake it);
// - each zone compares what it overlaps with the step before, when a step ran or something
//   moved; the enters and exits are delivered in afterFixedStep(), outside Bullet's callbacks.
// A query first brings the whole world up to date. So a scene whose only 3D pieces are static
// colliders and kinematic bodies costs one compare per collider a step until it is queried.
// The sources, by concern: objects3d.cpp (collision objects, their shapes and settings),
// colliders3d.cpp, sync3d.cpp (the step and its walks), triggers3d.cpp, queries3d.cpp.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/body_sync.hpp"
#include "engine/physics/bridge_module.hpp"
#include "engine/physics/collider_sync.hpp"
#include "engine/physics/id_table.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"

namespace engine {

class Physics3DModule : public physics::BridgeModule<Physics3DModule, Collider, Rigidbody, btDiscreteDynamicsWorld> {
public:
    Physics3DModule();
    ~Physics3DModule() override;
    const char* moduleName() const override { return "physics3d"; }
    void fixedStep(double dt) override;
    void afterFixedStep() override;

    // bodyOf(rb) (BridgeModule) gives the pose of the last step or query that brought the world
    // up to date.

    // Brings every collision object up to date with transforms and component fields.
    void syncTransforms();
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius);
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance);
    // Collider of a collision object's compound child; none when unknown.
    Collider* colliderAt(const btCollisionObject* obj, int childIndex) const;

    // How many times the Bullet world has stepped.
    unsigned long long worldSteps() const { return worldSteps_; }

    enum class Kind { Body, Static, Trigger };
    struct Settings {
        float mass = 1.0f, drag = 0.0f, angularDrag = 0.0f;
        bool useGravity = true, isKinematic = false;
        bool operator==(const Settings&) const = default;
    };
    // One collision object: a body, a static collider or a zone.
    struct ObjectSlot {
        int id = 0;
        bool dead = false;
        Kind kind = Kind::Static;
        Ref<GameObject> object;  // whose world pose the collision object takes
        const GameObject* anchorKey = nullptr;  // the same object, as a key of anchored_ after it went
        Ref<Rigidbody> rigidbody;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::unique_ptr<btCollisionObject> native;
        std::vector<int> colliders;  // in child order
        bool inWorld = false;
        physics::PoseMark pose;
        std::set<int> inside;  // zones: collider ids overlapping after the last comparison
    };
    struct ObjectWatch : physics::BodyWatch<Rigidbody, Settings> {
        btCollisionObject* native = nullptr;
        btTransform written = btTransform::getIdentity();  // the pose as last written or read
        bool aabbStale = false;                            // listed in stale_
    };

    // The body walks' hooks (engine/physics/body_sync.hpp); nothing
    // else calls them.
    static constexpr bool kKeepsBodyOfLostRigidbody = false;
    static Settings settingsOf(const Rigidbody* rb);
    void applySettings(ObjectSlot& slot);
    void teleport(ObjectSlot& slot, ObjectWatch& w, glm::vec3 p, glm::quat q);
    bool movedByWorld(const ObjectWatch& w) const { return !(w.native->getWorldTransform() == w.written); }
    void writePose(ObjectSlot& slot, ObjectWatch& w, Transform& t);
    bool carriesBodyBelow(const GameObject& obj) const;

    struct ColliderSlot {
        int id = 0;
        bool dead = false;
        Ref<Collider> collider;
        int carrier = -1;  // the collision object's id
        int frameCarrier = -1;
        glm::mat4 frame{1.0f};
        bool built = false;  // shape is described and is a child of the carrier's compound
        ShapeDesc3D shape;
    };
    // A collider's centre and trigger flag (ColliderFields): the block up to the end of the flag.
    static constexpr size_t kTriggerByte = offsetof(ColliderFields, isTrigger);  // the flag's place in the block
    static constexpr size_t kFieldBlock = kTriggerByte + sizeof(bool);
    using ColliderWatch = physics::ColliderWatch<kFieldBlock, 3>;

private:
    friend BridgeModule;  // membership and the collider walk, through the tables and hooks below
    struct TriggerEvent {
        Ref<Collider> a, b;  // the zone and what entered or left it
        bool enter;
    };

    bool hasWork() const { return zones_ > 0 || !lists_.moving.empty(); }
    void refreshLists();
    void compact();
    void syncPoses();
    bool dynamicAwake() const;
    bool mayHaveNewWork() const;
    void touched(ObjectSlot& slot);
    void markStale(ObjectSlot& slot);
    void updateAabbs(bool update);
    int createObject(Kind kind, GameObject& anchor, Rigidbody* rb);
    int joinBody(Rigidbody& rb) { return createObject(Kind::Body, rb.gameObject(), &rb); }
    static btRigidBody* nativeBody(ObjectSlot& slot) { return static_cast<btRigidBody*>(slot.native.get()); }
    void bodyLeft(int id) {
        if (objects_.find(id)) destroyVanished(id);
    }
    void destroyObject(int id);
    void destroyVanished(int id);
    void addToWorld(ObjectSlot& slot);
    void removeFromWorld(ObjectSlot& slot);
    void rebuildShape(ObjectSlot& slot);
    void resolveCollider(int colliderId);
    void colliderVanished(ColliderSlot& slot);
    bool built(const ColliderSlot& slot) const { return slot.built; }
    void reshape(ColliderSlot& slot);
    void describe(ColliderSlot& slot, const GameObject& carrier);
    void attach(ColliderSlot& slot, int objectId);
    void detachCollider(ColliderSlot& slot);
    void updateTriggers();
    bool movesWithBody(const ObjectSlot& slot) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    physics::IdTable<ObjectSlot, ObjectWatch> objects_;
    physics::BodyLists lists_;  // moving: the dynamic bodies
    std::map<const GameObject*, int> anchored_;  // how many collision objects follow each object
    physics::IdTable<ColliderSlot, ColliderWatch> colliders_;
    std::vector<TriggerEvent> events_;
    std::vector<int> vanished_;
    std::vector<int> stale_;  // objects moved or rebuilt since their bounding boxes were last updated
    size_t zones_ = 0;
    bool changed_ = false;  // something moved or changed in the world since the last step's look
    unsigned long long worldSteps_ = 0;
    static constexpr auto kCarriers = &Physics3DModule::objects_;
};

}  // namespace engine
