// Trigger zones, explosion force and queries of the 3D physics bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"

using namespace engine;

namespace {

std::vector<std::string> g_zoneEvents;

struct TriggerLog : Component {
    static void describe(TypeBuilder<TriggerLog>&) {}
    bool destroyVisitor = false;
    void onTriggerEnter(Collider& other) override {
        g_zoneEvents.push_back(name() + " enter " + other.name());
        if (destroyVisitor) GameObject::destroy(&other.gameObject());
    }
    void onTriggerExit(Collider& other) override { g_zoneEvents.push_back(name() + " exit " + other.name()); }
};

class Physics3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>(EngineConfig{});
        registerCoreTypes();
        registerPhysics3DTypes();
        TypeRegistry::instance().add<TriggerLog>("TriggerLog");
        installPhysics3DModule(*engine_);
        g_zoneEvents.clear();
    }
    void TearDown() override { engine_.reset(); }

    GameObject* zone(glm::vec3 at) {
        GameObject* g = GameObject::create("zone");
        g->transform().setPosition(at);
        auto* c = g->addComponent<BoxCollider>();
        c->size = glm::vec3(2.0f);
        c->isTrigger = true;
        g->addComponent<TriggerLog>();
        return g;
    }
    GameObject* body(const char* name, glm::vec3 at, bool kinematic = false) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(at);
        auto* rb = g->addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        g->addComponent<SphereCollider>()->radius = 0.25f;
        g->addComponent<TriggerLog>();
        return g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(Physics3DTest, BodyPassingThroughAZoneEntersAndLeavesOnce) {
    zone({0, 0, 0});
    GameObject* ball = body("ball", {-4, 0, 0});
    ball->getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    frames(120);
    EXPECT_GT(ball->transform().position().x, 4.0f);
    EXPECT_EQ(g_zoneEvents, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone exit ball",
                                                  "ball exit zone"}));
}

TEST_F(Physics3DTest, KinematicBodyMovedByItsTransformTriggersTheZone) {
    zone({0, 0, 0});
    GameObject* player = body("player", {-4, 0, 0}, true);
    frames(2);
    EXPECT_TRUE(g_zoneEvents.empty());
    player->transform().setPosition({0.5f, 0, 0});
    frames(2);
    player->transform().setPosition({6, 0, 0});
    frames(2);
    EXPECT_EQ(g_zoneEvents, (std::vector<std::string>{"zone enter player", "player enter zone", "zone exit player",
                                                  "player exit zone"}));
}

TEST_F(Physics3DTest, StaticColliderInsideAZoneIsNotReported) {
    zone({0, 0, 0});
    GameObject* rock = GameObject::create("rock");
    rock->addComponent<BoxCollider>();
    frames(5);
    EXPECT_TRUE(g_zoneEvents.empty()) << "neither side moves with a rigidbody";
}

TEST_F(Physics3DTest, DestroyingTheVisitorInsideTheHandlerIsSafe) {
    zone({0, 0, 0})->getComponent<TriggerLog>()->destroyVisitor = true;
    Ref<GameObject> a(body("a", {-4, 0, 0}));
    Ref<GameObject> b(body("b", {-4, 3, 0}));
    a->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    b->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    b->transform().setPosition({0, 3, 0});
    frames(60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The zone's handler ran first and destroyed each visitor, which then heard nothing.
    EXPECT_EQ(g_zoneEvents, (std::vector<std::string>{"zone enter b", "zone enter a"}));
}

TEST_F(Physics3DTest, ExplosionPushesBodiesInsideItsRadiusOnly) {
    GameObject* nearBody = body("near", {1, 0, 0});
    GameObject* farBody = body("far", {-3, 0, 0});
    for (GameObject* g : {nearBody, farBody})
        g->getComponent<Rigidbody>()->addExplosionForce(1000.0f, {0, 0, 0}, 2.0f);
    frames(2);  // one fixed step
    glm::vec3 v = nearBody->getComponent<Rigidbody>()->velocity();
    // Half the force (1 - 1/2) for one 0.02 s step on a 1 kg body.
    EXPECT_NEAR(v.x, 10.0f, 1e-3);
    EXPECT_NEAR(v.y, 0.0f, 1e-5);
    EXPECT_EQ(farBody->getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(farBody->transform().position(), glm::vec3(-3, 0, 0));
    EXPECT_GT(nearBody->transform().position().x, 1.0f);

    nearBody->getComponent<Rigidbody>()->addExplosionForce(10.0f, {0, 0, 0}, 2.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(nearBody->getComponent<Rigidbody>()->velocity().x, 10.0f + 10.0f * (1.0f - 1.2f / 2.0f), 0.05f);
}

TEST_F(Physics3DTest, SphereOverlapAndRaycastFindColliders) {
    GameObject* a = body("a", {1, 0, 0});
    GameObject* b = body("b", {3, 0, 0});
    GameObject* wall = GameObject::create("wall");
    wall->transform().setPosition({0, 0, 5});
    wall->addComponent<BoxCollider>()->size = {4, 4, 1};

    auto found = Physics3D::overlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), a);
    EXPECT_EQ(Physics3D::overlapSphere({2, 0, 0}, 1.0f).size(), 2u);
    EXPECT_TRUE(Physics3D::overlapSphere({0, 5, 0}, 1.0f).empty());

    auto hit = Physics3D::raycast({-5, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), a);
    EXPECT_NEAR(hit->distance, 5.75f, 1e-3);
    auto wallHit = Physics3D::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(wallHit);
    EXPECT_EQ(&wallHit->collider->gameObject(), wall);
    EXPECT_FALSE(Physics3D::raycast({-5, 0, 0}, {1, 0, 0}, 5.0f));
    (void)b;
}
