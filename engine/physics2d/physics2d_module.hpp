#pragma once
// Physics2DModule: owns the Box2D world and the tables that tie bodies and fixtures to
// components. Box2D user data holds only integer ids into these tables, never pointers.
// Each fixed step: transforms moved since the last step teleport their bodies (and wake
// them), changed collider shapes are rebuilt, the world steps, moved bodies write back to
// their transforms, and the contacts begun in the step are kept for afterFixedStep(), which
// calls onCollisionEnter2D outside Box2D's callbacks. Nothing here may be called from inside
// a Box2D callback. Components reach the module through current(); game code uses Physics2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/app/module.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"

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

    size_t bodyCount() const { return bodies_.size(); }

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
    struct BodySlot {
        Ref<GameObject> object;
        Ref<Rigidbody2D> rigidbody;  // none: a static body of plain colliders
        b2Body* body = nullptr;
        int colliderCount = 0;
        BodySettings applied;
        glm::vec3 lastPosition{0.0f};  // the transform's world pose as last seen or written
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lastScale{1.0f};
        b2Vec2 bodyPosition{0.0f, 0.0f};  // the body's pose as last written to the transform
        float bodyAngle = 0.0f;
        std::uint64_t poseStamp = 0;  // the transform's world stamp when its pose was last read
    };
    struct Material {
        float friction = 0, bounciness = 0, density = 0;
        bool trigger = false;
        bool operator==(const Material&) const = default;
    };
    struct ColliderSlot {
        Ref<Collider2D> collider;
        int bodyId = -1;
        b2Fixture* fixture = nullptr;
        ShapeDesc2D shape;
        Material material;
        glm::mat4 frame{1.0f};           // the collider in its body's frame, as last computed
        std::uint64_t frameStamp = 0;    // the collider object's world stamp then (0: never)
        int frameBodyId = -1;            // the body it was computed for
    };
    struct RawContact {
        int a, b;
        b2Vec2 point, normal, velocityA, velocityB;
    };
    struct PendingContact {
        Ref<Collider2D> a, b;
        glm::vec2 point, normal, velocityA, velocityB;
    };
    class Listener;
    friend class Listener;

    void resolveCollider(int colliderId);
    void detachFixture(ColliderSlot& slot);
    void buildFixture(int colliderId, ColliderSlot& slot);
    int bodyFor(GameObject& obj, Rigidbody2D* rb);
    void releaseBodyIfUnused(int bodyId);
    void applySettings(BodySlot& slot);
    void applyMass(BodySlot& slot);
    static BodySettings settingsOf(const Rigidbody2D* rb);
    glm::mat4 relativeFrame(GameObject& colliderObject, GameObject& bodyObject) const;
    void writeBack();
    void deliver(Collider2D& self, Collider2D& other, const PendingContact& c, bool selfIsA);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::map<int, BodySlot> bodies_;
    std::map<const GameObject*, int> bodyByObject_;
    std::map<int, ColliderSlot> colliders_;
    std::vector<RawContact> rawContacts_;
    std::vector<PendingContact> pending_;
    int nextBodyId_ = 1;
    int nextColliderId_ = 1;
    unsigned long long serial_;
    static constexpr std::uint64_t kNotSynced = ~std::uint64_t{0};
    std::uint64_t posesStamp_ = kNotSynced;  // Transform::changeStamp() at the last full pose sync
};

}  // namespace engine
