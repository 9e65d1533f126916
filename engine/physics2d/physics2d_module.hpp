#pragma once
// Physics2DModule: owns the Box2D world and the tables that tie bodies and fixtures to
// components. Box2D user data holds only integer ids into these tables, never pointers.
// Each fixed step: transforms moved since the last step teleport their bodies (and wake
// them), changed collider shapes are rebuilt, the world steps, moved bodies write back to
// their transforms, and the contacts begun in the step are kept for afterFixedStep(), which
// calls onCollisionEnter2D outside Box2D's callbacks. Nothing here may be called from inside
// a Box2D callback. Components reach the module through current(); game code uses Physics2D.
#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class Physics2DModule : public Module {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    Physics2DModule();
    ~Physics2DModule() override;
    const char* moduleName() const override { return "physics2d"; }
    void fixedStep(double dt) override;
    void afterFixedStep() override;

    // The module of the running engine, or none.
    static Physics2DModule* current();
    unsigned long long serial() const { return serial_; }

    b2World& world() { return *world_; }
    glm::vec2 gravity() const;
    void setGravity(glm::vec2 g);

    // Component side. Ids are stored in the components together with serial().
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    // The collider's memory is about to go while it is still registered; the next step drops it.
    void colliderDeleted(const Collider2D& c);
    void addRigidbody(Rigidbody2D& rb);
    void removeRigidbody(Rigidbody2D& rb);
    // The body of a registered rigidbody with its settings applied, or none.
    b2Body* bodyOf(const Rigidbody2D& rb);
    const b2Fixture* fixtureOf(const Collider2D& c) const;
    Rigidbody2D* rigidbodyOf(const Collider2D& c) const;

    // Brings bodies and fixtures up to date with transforms and component fields. Queries
    // only move bodies (syncPosesIfMoved); changed shapes and materials are rebuilt before a
    // step. Poses are read once a step, and again by a query only when some transform has
    // changed since (Transform::changeStamp), so queries between moves cost no sync.
    void syncTransforms();
    void syncPoses();
    void syncPosesIfMoved();
    void syncShapes();
    Collider2D* colliderOf(const b2Fixture* f) const;

    std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance);
    std::vector<Collider2D*> overlapArea(glm::vec2 a, glm::vec2 b);
    std::vector<Collider2D*> overlapPoint(glm::vec2 p);
    std::vector<Collider2D*> overlapCircle(glm::vec2 c, float r);

    size_t bodyCount() const { return bodies_.size() - deadBodies_; }

private:
    struct BodySettings {
        BodyType2D type = BodyType2D::Static;
        float mass = 1.0f;
        bool autoMass = true;
        float gravityScale = 1.0f;
        float linearDrag = 0.0f;
        float angularDrag = 0.0f;
        bool fixedRotation = false;
        bool operator==(const BodySettings&) const = default;
    };
    // Slots live in vectors kept in id order (ids only grow), so every walk visits bodies and
    // colliders in the order they were made, as Box2D's own lists would be rebuilt; a removed
    // slot is marked dead and dropped at the start of the next step. What the per-step walks
    // read is kept apart from the slot, in a watch vector of the same length and order, so
    // that a walk over unchanged bodies and colliders is one pass over contiguous memory plus
    // the component fields it has to compare.
    struct BodySlot {
        int id = 0;
        bool dead = false;
        Ref<GameObject> object;
        Ref<Rigidbody2D> rigidbody;  // none: a static body of plain colliders
        b2Body* body = nullptr;
        int colliderCount = 0;
        glm::vec3 lastPosition{0.0f};  // the transform's world pose as last seen or written
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct BodyWatch {
        bool dead = false;
        bool withRigidbody = false;  // rigidbody was set (it may have died since)
        // The rigidbody's liveness cell, or the object's for a body of plain colliders; the
        // slot's handles keep it.
        const detail::Life* life = nullptr;
        const Rigidbody2D* rigidbody = nullptr;  // read only while life says alive
        Transform* transform = nullptr;          // the object's; read only while the object is alive
        std::uint64_t poseStamp = 0;  // the transform's world stamp when its pose was last read
        b2Body* body = nullptr;
        b2Vec2 bodyPosition{0.0f, 0.0f};  // the body's pose as last written to the transform
        float bodyAngle = 0.0f;
        BodySettings applied;
    };
    struct Material {
        float friction = 0, bounciness = 0, density = 0;
        bool trigger = false;
        bool operator==(const Material&) const = default;
    };
    // A collider's own shape and material fields as last checked: the block of its memory
    // from offset to density (declared together, they lie together), and the values of its
    // shape fields. Compared byte for byte: equal bytes and an unchanged frame mean an
    // unchanged fixture (a padding byte that changed would only cost a full look).
    static constexpr size_t kFieldBlock = 24;
    struct ColliderFields {
        unsigned char block[kFieldBlock];
        float shape[2];
    };
    struct ColliderSlot {
        int id = 0;
        bool dead = false;
        Ref<Collider2D> collider;
        int bodyId = -1;
        b2Fixture* fixture = nullptr;
        int frameBodyId = -1;  // the body frame was computed for
        Material material;
        ShapeDesc2D shape;
        glm::mat4 frame{1.0f};  // the collider in its body's frame, as last computed
    };
    struct ColliderWatch {
        // The collider while its fixture is built from fields and frameStamp below for the
        // body it is on (the slot's full look found nothing to do); none makes the step look
        // at the slot in full. Anything that changes the slot's fixture or body clears it, and
        // so does the collider's destructor: while set, the collider is alive.
        const Collider2D* settled = nullptr;
        Transform* transform = nullptr;  // the collider object's; read only while the collider is alive
        std::uint64_t frameStamp = 0;        // the collider object's world stamp when frame was computed (0: never)
        std::array<const float*, 2> shape{};  // the collider's shapeFields()
        ColliderFields fields{};              // the collider's fields when they were last checked
    };
    static ColliderFields fieldsOf(const ColliderWatch& w, const Collider2D& c);
    static bool sameFields(const ColliderWatch& w, const Collider2D& c);
    struct RawContact {
        int a, b;
        b2Vec2 point, normal, velocityA, velocityB;
    };
    struct PendingContact {
        Ref<Collider2D> a, b;
        glm::vec2 point, normal, velocityA, velocityB;
    };
    struct RayHit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    class Listener;
    friend class Listener;

    BodyWatch& watchOf(const BodySlot& slot) { return bodyWatch_[static_cast<size_t>(&slot - bodies_.data())]; }
    ColliderWatch& watchOf(const ColliderSlot& slot) {
        return colliderWatch_[static_cast<size_t>(&slot - colliders_.data())];
    }
    void refreshBodyLists();
    bool bodyUnchanged(const BodyWatch& w, bool posesFresh) const;
    void syncBody(size_t index, bool posesFresh, std::vector<int>& vanished);
    void syncCollider(size_t index, bool framesFresh);
    void writeBackBody(size_t index, bool& movesOtherBodies);
    BodySlot* findBody(int id);
    const BodySlot* findBody(int id) const;
    ColliderSlot* findCollider(int id);
    const ColliderSlot* findCollider(int id) const;
    void dropBody(BodySlot& slot);
    void setRigidbody(BodySlot& slot, Rigidbody2D* rb);
    void dropCollider(ColliderSlot& slot);
    void compact();
    void resolveCollider(int colliderId);
    void detachFixture(ColliderSlot& slot);
    void buildFixture(ColliderSlot& slot);
    int bodyFor(GameObject& obj, Rigidbody2D* rb);
    void releaseBodyIfUnused(int bodyId);
    void applySettings(BodySlot& slot);
    void applyMass(BodySlot& slot);
    static BodySettings settingsOf(const Rigidbody2D* rb);
    glm::mat4 relativeFrame(GameObject& colliderObject, GameObject& bodyObject) const;
    void writeBack();
    bool carriesBodyBelow(const GameObject& obj) const;
    void deliver(Collider2D& self, Collider2D& other, const PendingContact& c, bool selfIsA);
    // The candidates of an area query, in Box2D's order; reuses one buffer.
    const std::vector<b2Fixture*>& candidatesIn(const b2AABB& box);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<BodySlot> bodies_;
    std::vector<BodyWatch> bodyWatch_;  // same length and order as bodies_
    // Indices of the live bodies with a rigidbody, and of those not static (the only ones a
    // step can move), in id order; rebuilt before a walk when bodies or their settings changed.
    std::vector<size_t> rigidbodyBodies_;
    std::vector<size_t> movingBodies_;
    bool bodyListsStale_ = true;
    std::map<const GameObject*, int> bodyByObject_;
    std::vector<ColliderSlot> colliders_;
    std::vector<ColliderWatch> colliderWatch_;  // same length and order as colliders_
    size_t deadBodies_ = 0;
    size_t deadColliders_ = 0;
    std::vector<RawContact> rawContacts_;
    std::vector<PendingContact> pending_;
    std::vector<RayHit> rayHits_;              // query scratch, kept between queries
    std::vector<b2Fixture*> candidates_;
    int nextBodyId_ = 1;
    int nextColliderId_ = 1;
    unsigned long long serial_;
    static constexpr std::uint64_t kNotSynced = ~std::uint64_t{0};
    // Transform::changeStamp() when every body's pose, and every collider's frame, was last
    // known to match its transform.
    std::uint64_t posesStamp_ = kNotSynced;
    std::uint64_t framesStamp_ = kNotSynced;
};

}  // namespace engine
