// The bridge's bookkeeping between steps: which bodies and fixtures it brings up to date,
// and that removing colliders keeps every fixture mapped to its own collider.
#include <vector>

#include "bridge2d.hpp"
#include "physics2d_fixture.hpp"

using namespace engine;
using enginetest::Physics2DTest;

namespace {
bool finds(glm::vec2 p, const Collider2D* c) {
    for (Collider2D* hit : Physics2D::overlapPointAll(p))
        if (hit == c) return true;
    return false;
}
}  // namespace

// A body carried by a falling body moves with it in the transforms only; the query after the
// step must still find it where it now is, not where the step left its body.
TEST_F(Physics2DTest, BodyCarriedByAFallingBodyIsFoundWhereItWentAfterTheStep) {
    GameObject* crate = box("crate", {0, 10}, {1, 1}, true);
    GameObject* rider = GameObject::create("rider", &crate->transform());
    rider->transform().setLocalPosition({3, 0, 0});
    rider->addComponent<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
    auto* riderBox = rider->addComponent<BoxCollider2D>();
    riderBox->size = {0.2f, 0.2f};

    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_TRUE(finds(pos(rider), riderBox)) << "frame " << i << ", rider at y " << pos(rider).y;
    }
    EXPECT_LT(pos(rider).y, 9.0f) << "the crate fell and took the rider along";
}

// Fields and child transforms changed while only the bodies' own motion moved anything take
// effect at the next step.
TEST_F(Physics2DTest, ShapeChangesAfterAStepOfMotionAloneTakeEffect) {
    GameObject* crate = box("crate", {0, 10}, {1, 1}, true);
    auto* crateBox = crate->getComponent<BoxCollider2D>();
    GameObject* arm = GameObject::create("arm", &crate->transform());
    arm->transform().setLocalPosition({2, 0, 0});
    auto* ball = arm->addComponent<CircleCollider2D>();
    ball->radius = 0.2f;
    crate->getComponent<Rigidbody2D>()->gravityScale = 0.1f;
    frames(3);

    crateBox->size = {3, 1};
    ball->radius = 0.4f;
    crateBox->friction = 0.9f;
    frames(2);  // at least one fixed step
    EXPECT_TRUE(finds(pos(crate) + glm::vec2(1.3f, 0), crateBox)) << "wider box";
    EXPECT_TRUE(finds(pos(arm) + glm::vec2(0, 0.35f), ball)) << "larger circle";
    EXPECT_FLOAT_EQ(enginetest::bridge2d().fixtureOf(*crateBox)->GetFriction(), 0.9f);

    frames(2);
    crateBox->offset = {0, 2};
    arm->transform().setLocalPosition({-2, 0, 0});
    crateBox->isTrigger = true;
    frames(2);
    EXPECT_TRUE(finds(pos(crate) + glm::vec2(0, 2), crateBox)) << "moved by its offset";
    EXPECT_TRUE(finds(pos(crate) + glm::vec2(-2, 0), ball)) << "moved with its child object";
    EXPECT_FALSE(finds(pos(crate) + glm::vec2(2, 0), ball));
    EXPECT_TRUE(enginetest::bridge2d().fixtureOf(*crateBox)->IsSensor());
}

// Removed colliders leave holes in the bridge's tables until the next step compacts them;
// before and after, every fixture answers for its own collider, and new ones join in.
TEST_F(Physics2DTest, RemovingCollidersKeepsEveryFixtureMappedToItsOwn) {
    std::vector<GameObject*> row;
    for (int i = 0; i < 8; ++i) row.push_back(box("block", {i * 2.0f, 0}, {1, 1}));
    auto check = [&](const char* when) {
        for (int i = 0; i < 8; ++i) {
            auto* c = row[i] ? row[i]->getComponent<BoxCollider2D>() : nullptr;
            const bool live = c && c->isActiveAndEnabled();
            auto hits = Physics2D::overlapPointAll({i * 2.0f, 0});
            ASSERT_EQ(hits.size(), live ? 1u : 0u) << when << ", block " << i;
            if (live) {
                EXPECT_EQ(hits[0], c) << when << ", block " << i;
            }
        }
    };
    row[1]->getComponent<BoxCollider2D>()->setEnabled(false);
    GameObject::destroy(row[4]);
    row[6]->getComponent<BoxCollider2D>()->setEnabled(false);
    frames(1);
    row[4] = nullptr;
    check("after removals");
    EXPECT_EQ(enginetest::bridge2d().bodyCount(), 5u);

    row[1]->getComponent<BoxCollider2D>()->setEnabled(true);
    row[4] = box("block", {8.0f, 0}, {1, 1});
    check("re-added, before a step");
    frames(1);
    check("re-added, after a step");
    EXPECT_EQ(enginetest::bridge2d().bodyCount(), 7u);
}

// The step skips colliders whose fields and frame it saw unchanged; in a world at rest, after
// removals have shifted the bridge's tables, a change to any one field still reaches the
// fixture of the collider it was made on, and only that one.
TEST_F(Physics2DTest, EachFieldChangedInAWorldAtRestReachesItsFixture) {
    struct Case {
        const char* field;
        void (*change)(Collider2D&);
        bool (*seen)(const b2Fixture&, glm::vec2 at);
    };
    const Case cases[] = {
        {"offset", [](Collider2D& c) { c.offset = {0, 2}; },
         [](const b2Fixture& f, glm::vec2 at) { return f.TestPoint({at.x, at.y + 2}); }},
        {"isTrigger", [](Collider2D& c) { c.isTrigger = true; }, [](const b2Fixture& f, glm::vec2) { return f.IsSensor(); }},
        {"friction", [](Collider2D& c) { c.friction = 0.9f; },
         [](const b2Fixture& f, glm::vec2) { return f.GetFriction() == 0.9f; }},
        {"bounciness", [](Collider2D& c) { c.bounciness = 0.7f; },
         [](const b2Fixture& f, glm::vec2) { return f.GetRestitution() == 0.7f; }},
        {"density", [](Collider2D& c) { c.density = 3.0f; },
         [](const b2Fixture& f, glm::vec2) { return f.GetDensity() == 3.0f; }},
        {"size", [](Collider2D& c) { static_cast<BoxCollider2D&>(c).size = {3, 1}; },
         [](const b2Fixture& f, glm::vec2 at) { return f.TestPoint({at.x + 1.3f, at.y}); }},
    };
    const int n = static_cast<int>(std::size(cases));
    std::vector<GameObject*> blocks;
    for (int i = 0; i < n + 3; ++i) blocks.push_back(box("block", {i * 10.0f, 0}, {1, 1}));
    GameObject* ball = GameObject::create("ball");
    ball->transform().setPosition({-10, 0, 0});
    auto* round = ball->addComponent<CircleCollider2D>();
    frames(2);
    for (int i = 0; i < 3; ++i) GameObject::destroy(blocks[i]);
    frames(2);  // the removals are compacted away
    blocks.erase(blocks.begin(), blocks.begin() + 3);

    for (int i = 0; i < n; ++i) cases[i].change(*blocks[i]->getComponent<BoxCollider2D>());
    round->radius = 1.5f;
    frames(2);
    for (int i = 0; i < n; ++i) {
        const glm::vec2 at = pos(blocks[i]);
        const b2Fixture* f = enginetest::bridge2d().fixtureOf(*blocks[i]->getComponent<BoxCollider2D>());
        ASSERT_NE(f, nullptr) << cases[i].field;
        EXPECT_TRUE(cases[i].seen(*f, at)) << cases[i].field << " changed on its own block";
        const b2Fixture* other = enginetest::bridge2d().fixtureOf(*blocks[(i + 1) % n]->getComponent<BoxCollider2D>());
        EXPECT_FALSE(cases[i].seen(*other, pos(blocks[(i + 1) % n]))) << cases[i].field << " reached another block";
    }
    EXPECT_TRUE(finds({-10, 1.4f}, round)) << "radius";
}

// Settings of resting bodies are compared every step, and a body turned from static into
// dynamic is one the step moves and writes back; a plain static body moved by its transform
// is met where it now is.
TEST_F(Physics2DTest, SettingsAndStaticMovesInAWorldAtRestTakeEffect) {
    GameObject* lift = box("lift", {5, 4}, {1, 1}, true);
    lift->getComponent<Rigidbody2D>()->bodyType = BodyType2D::Static;
    frames(2);  // at least one fixed step: the lift is static before the bodies below join
    box("ground", {0, -0.5f}, {40, 1});
    GameObject* crate = box("crate", {0, 0.5f}, {1, 1}, true);
    GameObject* shelf = box("shelf", {-20, 2}, {2, 0.2f});
    frames(180);
    ASSERT_FALSE(crate->getComponent<Rigidbody2D>()->isAwake()) << "resting long enough to sleep";
    ASSERT_NEAR(pos(lift).y, 4.0f, 1e-5) << "a static rigidbody stays";

    lift->getComponent<Rigidbody2D>()->bodyType = BodyType2D::Dynamic;
    shelf->transform().setPosition({5, 2, 0});
    frames(60);
    EXPECT_NEAR(pos(lift).y, 2.6f, 0.05f) << "fell and landed on the shelf where it was moved to";
    EXPECT_NEAR(pos(lift).x, 5.0f, 0.05f);

    crate->getComponent<Rigidbody2D>()->bodyType = BodyType2D::Static;
    crate->transform().setPosition({0, 5, 0});
    frames(30);
    EXPECT_NEAR(pos(crate).y, 5.0f, 1e-5) << "a body made static is not moved by the step";
}
