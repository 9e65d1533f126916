#pragma once
// Physics2DModule: the 2D bridge. Private to engine/physics2d, its tests and benches: the rest
// of the engine and the game reach 2D physics through Physics2D and the components.
// Owns the Box2D world and the tables that tie bodies and fixtures to components; Box2D user
// data holds only integer ids into these tables, never pointers. Each fixed step: transforms
// moved since the last step teleport their bodies (and wake them), changed collider shapes
// are rebuilt, the world steps, moved bodies write back to their transforms, and the
// contacts begun in the step are kept for afterFixedStep(), which calls onCollisionEnter2D
// outside Box2D's callbacks. Nothing here may be called from inside a Box2D callback.
// The sources, by concern: bodies2d.cpp (bodies, their settings and mass), fixtures2d.cpp
// (colliders and their fixtures), sync2d.cpp (the step and its walks), queries2d.cpp,
// contacts2d.cpp, image2d.cpp (the world as bytes for the cycle watch).
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/body_sync.hpp"
#include "engine/physics/bridge_module.hpp"
#include "engine/physics/collider_sync.hpp"
#include "engine/physics/id_table.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/physics2d/world_image2d.hpp"

namespace engine {

class Physics2DModule : public physics::BridgeModule<Physics2DModule, Collider2D, Rigidbody2D, b2World> {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    Physics2DModule();
    ~Physics2DModule() override;
    const char* moduleName() const override { return "physics2d"; }
    void fixedStep(double dt) override;
    void afterFixedStep() override;

    const b2Fixture* fixtureOf(const Collider2D& c) const;
    Collider2D* colliderOf(const b2Fixture* f) const;

    // Brings bodies and fixtures up to date with transforms and component fields. Queries
    // only move bodies (syncPosesIfMoved); changed shapes and materials are rebuilt before a
    // step. Poses are read once a step, and again by a query only when some transform has
    // changed since (Transform::changeStamp), so queries between moves cost no sync.
    void syncTransforms();
    void syncPoses();
    void syncPosesIfMoved();
    void syncShapes();

    std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance);
    std::vector<Collider2D*> overlapArea(glm::vec2 a, glm::vec2 b);
    std::vector<Collider2D*> overlapPoint(glm::vec2 p);
    std::vector<Collider2D*> overlapCircle(glm::vec2 c, float r);

    void image(WorldImage2D& out, bool withStatics) const;
    void imageContacts(std::vector<ContactImage2D>& out) const;

    size_t bodyCount() const { return bodies_.live(); }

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
        int id = 0;
        bool dead = false;
        Ref<GameObject> object;
        Ref<Rigidbody2D> rigidbody;  // none: a static body of plain colliders
        b2Body* body = nullptr;
        int colliderCount = 0;
        physics::PoseMark pose;  // the transform's world pose as last seen or written
    };
    struct BodyWatch : physics::BodyWatch<Rigidbody2D, BodySettings> {
        b2Body* body = nullptr;
        b2Vec2 bodyPosition{0.0f, 0.0f};  // the body's pose as last written to the transform
        float bodyAngle = 0.0f;
    };

    // The body walks' hooks (engine/physics/body_sync.hpp); nothing
    // else calls them.
    static constexpr bool kKeepsBodyOfLostRigidbody = true;
    static BodySettings settingsOf(const Rigidbody2D* rb);
    void applySettings(BodySlot& slot);
    void teleport(BodySlot& slot, BodyWatch& w, glm::vec3 p, glm::quat q);
    bool movedByWorld(const BodyWatch& w) const {
        return w.body->GetPosition() != w.bodyPosition || w.body->GetAngle() != w.bodyAngle;
    }
    void writePose(BodySlot& slot, BodyWatch& w, Transform& t);
    bool carriesBodyBelow(const GameObject& obj) const;

    struct Material {
        float friction = 0, bounciness = 0, density = 0;
        bool trigger = false;
        bool operator==(const Material&) const = default;
    };
    struct ColliderSlot {
        int id = 0;
        bool dead = false;
        Ref<Collider2D> collider;
        int carrier = -1;  // the body's id
        b2Fixture* fixture = nullptr;
        int frameCarrier = -1;  // the body frame was computed for
        Material material;
        ShapeDesc2D shape;
        glm::mat4 frame{1.0f};  // the collider in its body's frame, as last computed
    };
    // A collider's offset, trigger flag and material (Collider2DFields), and its two shape fields.
    static constexpr size_t kFieldBlock = sizeof(Collider2DFields);
    using ColliderWatch = physics::ColliderWatch<kFieldBlock, 2>;

private:
    friend BridgeModule;  // membership and the collider walk, through the tables and hooks below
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
    static std::unique_ptr<b2ContactListener> makeListener(Physics2DModule& m);

    void dropBody(BodySlot& slot);
    void setRigidbody(BodySlot& slot, Rigidbody2D* rb);
    void resolveCollider(int colliderId);
    void colliderVanished(ColliderSlot& slot);
    bool built(const ColliderSlot& slot) const { return slot.fixture != nullptr; }
    void reshape(ColliderSlot& slot);
    void dropCollider(ColliderSlot& slot);
    void detachFixture(ColliderSlot& slot);
    void buildFixture(ColliderSlot& slot);
    int bodyFor(GameObject& obj, Rigidbody2D* rb);
    int joinBody(Rigidbody2D& rb) { return bodyFor(rb.gameObject(), &rb); }
    static b2Body* nativeBody(BodySlot& slot) { return slot.body; }
    void bodyLeft(int id);
    void releaseBodyIfUnused(int bodyId);
    void destroyVanishedBody(int bodyId);
    void applyMass(BodySlot& slot);
    void refreshBodyLists();
    void keepContacts();
    void deliver(Collider2D& self, Collider2D& other, const PendingContact& c, bool selfIsA);
    // The candidates of an area query, in Box2D's order; reuses one buffer.
    const std::vector<b2Fixture*>& candidatesIn(const b2AABB& box);
    std::vector<Collider2D*> overlapping(const b2Shape& shape, glm::vec2 lo, glm::vec2 hi);

    std::unique_ptr<b2ContactListener> listener_;
    physics::IdTable<BodySlot, BodyWatch> bodies_;
    physics::BodyLists bodyLists_;
    std::map<const GameObject*, int> bodyByObject_;
    physics::IdTable<ColliderSlot, ColliderWatch> colliders_;
    std::vector<RawContact> rawContacts_;
    std::vector<PendingContact> pending_;
    std::vector<RayHit> rayHits_;  // query scratch, kept between queries
    std::vector<b2Fixture*> candidates_;
    std::vector<int> vanished_;
    static constexpr auto kCarriers = &Physics2DModule::bodies_;
};

}  // namespace engine
