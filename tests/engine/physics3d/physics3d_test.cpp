// Trigger zones, explosion force and queries of the 3D physics bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"
#include "tests/support/frames.hpp"
#include "tests/support/fresh_engine.hpp"

using namespace engine;

namespace {

// Entries from all receivers go into this one list, so comparing it whole checks the order of the
// handlers as well as their number.
std::vector<std::string> g_zoneEvents;

struct TriggerLog : Component {
    static void describe(TypeBuilder<TriggerLog>&) {}
    bool destroyVisitor = false;
    // The receiver's name comes first and the visitor's second. The entry is written before the
    // visitor may be destroyed, while its name can still be read.
    void onTriggerEnter(Collider& other) override {
        g_zoneEvents.push_back(name() + " enter " + other.name());
        if (destroyVisitor) GameObject::destroy(&other.gameObject());
    }
    void onTriggerExit(Collider& other) override { g_zoneEvents.push_back(name() + " exit " + other.name()); }
};

// Gives each test an engine with the 3D physics module and helpers for the two kinds of object it
// needs: trigger zones without a rigidbody, and spheres that move only as the test tells them.
// Both carry a TriggerLog, so each side of a meeting leaves its own entry.
class Physics3DTest : public testsupport::FreshEngineTest {
protected:
    void install(Engine& e) override {
        registerCoreTypes();
        registerPhysics3DTypes();
        TypeRegistry::instance().add<TriggerLog>("TriggerLog");
        installPhysics3DModule(e);
        // The list is global and would otherwise carry entries over from the previous test.
        g_zoneEvents.clear();
    }

    // The box is 2 wide and centred on the given point, so a zone at the origin reaches from -1 to
    // 1 on each axis.
    GameObject* zone(glm::vec3 at) {
        GameObject* g = GameObject::create("zone");
        g->transform().setPosition(at);
        auto* c = g->addComponent<BoxCollider>();
        c->size = glm::vec3(2.0f);
        c->isTrigger = true;
        g->addComponent<TriggerLog>();
        return g;
    }
    // Gravity is off, so a body keeps the velocity it is given and travels in a straight line; a
    // test that wants a fall has to switch gravity on.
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
        testsupport::stepFrames(*engine_, n);
    }

};

}  // namespace

TEST_F(Physics3DTest, BodyPassingThroughAZoneEntersAndLeavesOnce) {
    zone({0, 0, 0});
    GameObject* ball = body("ball", {-4, 0, 0});
    // With radius 0.25 the ball touches the zone at x -1.25 and leaves it at 1.25. From -4 at
    // speed 5 that is after 0.55 s and 1.05 s, and passing x 4 takes 1.6 s, so the run covers the
    // whole crossing.
    ball->getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    frames(120);
    EXPECT_GT(ball->transform().position().x, 4.0f);
    EXPECT_EQ(g_zoneEvents, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone exit ball",
                                                  "ball exit zone"}));
}

TEST_F(Physics3DTest, KinematicBodyMovedByItsTransformTriggersTheZone) {
    zone({0, 0, 0});
    GameObject* player = body("player", {-4, 0, 0}, true);
    // The body starts well outside, so the list must still be empty. Frames follow each later move
    // too, so that a step can see the body inside the zone before it is put outside again.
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
    // The zone has a log of its own, so an empty list shows that even its side was not told about
    // the rock.
    frames(5);
    EXPECT_TRUE(g_zoneEvents.empty()) << "neither side moves with a rigidbody";
}

TEST_F(Physics3DTest, DestroyingTheVisitorInsideTheHandlerIsSafe) {
    zone({0, 0, 0})->getComponent<TriggerLog>()->destroyVisitor = true;
    Ref<GameObject> a(body("a", {-4, 0, 0}));
    Ref<GameObject> b(body("b", {-4, 3, 0}));
    a->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    b->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    // From here b falls onto the zone; at its first x of -4 it would have missed it. It touches at
    // y 1.25 after 1.75 / 10 = 0.175 s, while a needs 2.75 / 10 = 0.275 s, which is why b comes
    // first in the list.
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
    // Both bodies get the same call. Near is 1 away from the centre, within the radius of 2, while
    // far is 3 away and must not move at all.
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

    // VelocityChange acts at once, so no frame is needed before reading the velocity. The step
    // before moved the body to about 1 + 10 * 0.02 = 1.2, which leaves a share of 1 - 1.2 / 2 =
    // 0.4 and adds 4 to the 10 it already had.
    nearBody->getComponent<Rigidbody>()->addExplosionForce(10.0f, {0, 0, 0}, 2.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(nearBody->getComponent<Rigidbody>()->velocity().x, 10.0f + 10.0f * (1.0f - 1.2f / 2.0f), 0.05f);
}

TEST_F(Physics3DTest, SphereOverlapAndRaycastFindColliders) {
    GameObject* a = body("a", {1, 0, 0});
    GameObject* b = body("b", {3, 0, 0});
    GameObject* wall = GameObject::create("wall");
    wall->transform().setPosition({0, 0, 5});
    wall->addComponent<BoxCollider>()->size = {4, 4, 1};

    // No frame has run yet, so the queries have to find colliders that were only just created.
    // Sphere a covers x 0.75 to 1.25 and is reached by a radius of 1 from the origin; b begins at
    // 2.75 and is not.
    auto found = Physics3D::overlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), a);
    // Reaching from x 1 to 3, this sphere touches both bodies.
    EXPECT_EQ(Physics3D::overlapSphere({2, 0, 0}, 1.0f).size(), 2u);
    EXPECT_TRUE(Physics3D::overlapSphere({0, 5, 0}, 1.0f).empty());

    auto hit = Physics3D::raycast({-5, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), a);
    // The ray meets a's surface at x 0.75, which is 5.75 from its start at -5.
    EXPECT_NEAR(hit->distance, 5.75f, 1e-3);
    // Called without a maximum distance, the ray still reaches the wall, whose front face is at z
    // 4.5.
    auto wallHit = Physics3D::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(wallHit);
    EXPECT_EQ(&wallHit->collider->gameObject(), wall);
    // A length of 5 ends the ray at x 0, short of a's surface at 0.75.
    EXPECT_FALSE(Physics3D::raycast({-5, 0, 0}, {1, 0, 0}, 5.0f));
    (void)b;
}

// The world is stepped only while a dynamic body is awake or may be woken; everything else
// waits for a step with work or a query.
TEST_F(Physics3DTest, WorldStepsOnlyWhileADynamicBodyIsAwakeOrMayBeWoken) {
    // Twenty blocks side by side form a floor from x -10 to 9, its top at y -0.5.
    for (int i = 0; i < 20; ++i) {
        GameObject* block = GameObject::create("block");
        block->transform().setPosition({i - 10.0f, -1.0f, 0.0f});
        block->addComponent<BoxCollider>();
    }
    GameObject* sensor = body("sensor", {-8, 1, 0}, true);
    auto steps = [] { return Physics3DModule::current()->worldSteps(); };
    for (int f = 0; f < 30; ++f) {
        // The sensor really moves, 0.1 per frame and clear above the floor, so the zero below does
        // not come from a world where nothing changed.
        sensor->transform().setPosition({-8.0f + f * 0.1f, 1.0f, 0.0f});
        frames(1);
    }
    EXPECT_EQ(steps(), 0u) << "static colliders and a kinematic body give the world nothing to do";

    GameObject* ball = GameObject::create("ball");
    ball->transform().setPosition({5, 1, 0});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>()->radius = 0.25f;
    frames(10);
    EXPECT_GT(steps(), 0u) << "a falling ball";
    // Waits for the ball to fall asleep, giving up after 600 frames so that a ball that never
    // rests fails the assertion instead of hanging the test.
    for (int f = 0; f < 600 && !ball->getComponent<Rigidbody>()->isSleeping(); ++f) frames(1);
    ASSERT_TRUE(ball->getComponent<Rigidbody>()->isSleeping());
    const glm::vec3 rest = ball->transform().position();
    // The floor's top at -0.5 plus the radius of 0.25.
    EXPECT_NEAR(rest.y, -0.25f, 0.05f);
    const auto asleep = steps();
    frames(60);
    EXPECT_LE(steps() - asleep, 1u) << "a sleeping ball and nothing moving";

    // The kinematic body walks into the sleeping ball, which wakes and is pushed.
    for (int f = 0; f < 100; ++f) {
        // The sensor moves at the height of the resting ball. Both radii are 0.25, so they meet
        // when the centres are 0.5 apart: near x 4.5 for a ball at 5, about halfway through the
        // loop.
        sensor->transform().setPosition({2.0f + f * 0.05f, -0.25f, 0.0f});
        frames(1);
    }
    EXPECT_GT(glm::length(ball->transform().position() - rest), 0.1f);
}

TEST_F(Physics3DTest, KinematicBodyMadeDynamicInAnIdleWorldFalls) {
    GameObject* crate = body("crate", {0, 5, 0}, true);
    frames(10);
    auto* rb = crate->getComponent<Rigidbody>();
    // Nothing else in the world is moving, so changing this field has to be enough to get the
    // world stepped again. Gravity was switched off by body() and has to be turned on as well.
    rb->isKinematic = false;
    rb->useGravity = true;
    frames(30);
    EXPECT_LT(crate->transform().position().y, 4.0f);
}

TEST_F(Physics3DTest, QueriesSeeWhatMovedAndChangedWhileTheWorldWasIdle) {
    GameObject* crate = GameObject::create("crate");
    crate->addComponent<BoxCollider>();
    frames(5);
    crate->transform().setPosition({10, 0, 0});
    // No frame runs between these changes and the queries, so the queries themselves must bring
    // the collider up to date. At x 10 and size 3 it covers 8.5 to 11.5, while a box of size 1
    // would end at 10.5.
    crate->getComponent<BoxCollider>()->size = {3, 3, 3};
    EXPECT_TRUE(Physics3D::overlapSphere({0, 0, 0}, 0.5f).empty());
    ASSERT_EQ(Physics3D::overlapSphere({11.3f, 0, 0}, 0.1f).size(), 1u) << "inside only as the grown box";
    auto hit = Physics3D::raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3);
    frames(5);
    // The queries took in the changes without a single step of the world.
    EXPECT_EQ(Physics3DModule::current()->worldSteps(), 0u);
}

// A zone on a child of a body is moved by the body's step, and compared where it went.
TEST_F(Physics3DTest, ZoneOnABodysChildFollowsItPastAStaticCollider) {
    GameObject* rock = GameObject::create("rock");
    rock->addComponent<BoxCollider>();
    rock->addComponent<TriggerLog>();
    GameObject* cart = body("cart", {-4, 0, 5});
    GameObject* scoop = GameObject::create("scoop", &cart->transform());
    // The cart travels at z 5, well clear of the rock, and only the scoop, carried at z 0, meets
    // it. The scoop has no rigidbody of its own; it is reported against a static collider because
    // it moves with the cart's.
    scoop->transform().setLocalPosition({0, 0, -5});
    scoop->addComponent<BoxCollider>()->isTrigger = true;
    scoop->addComponent<TriggerLog>();
    cart->getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    frames(120);
    EXPECT_GT(scoop->transform().position().x, 4.0f);
    EXPECT_EQ(g_zoneEvents, (std::vector<std::string>{"scoop enter rock", "rock enter scoop", "scoop exit rock",
                                                  "rock exit scoop"}));
}
