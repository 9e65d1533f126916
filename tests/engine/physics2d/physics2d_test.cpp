// Queries, contacts, transform sync and determinism of the 2D physics bridge.
#include <vector>

#include "bridge2d.hpp"
#include "physics2d_fixture.hpp"

using namespace engine;
using enginetest::Physics2DTest;

namespace {

// What a handler saw, kept outside the receiver so it outlives a self-destroying one.
struct Seen {
    const GameObject* self;
    const GameObject* other;
    // True when the collider passed as otherCollider belongs to the object that received the call,
    // so it checks which side of the pair each name stands for.
    bool ownColliderIsMine;
    glm::vec2 point, normal, relativeVelocity;
};
std::vector<Seen> g_seen;

struct ContactLog : Component {
    static void describe(TypeBuilder<ContactLog>&) {}
    bool destroySelf = false;
    void onCollisionEnter2D(const Collision2D& c) override {
        // The entry is written before the object may be destroyed below, so the contact that
        // triggers the destruction is still recorded.
        g_seen.push_back({&gameObject(), c.gameObject.get(), &c.otherCollider->gameObject() == &gameObject(), c.point,
                          c.normal, c.relativeVelocity});
        if (destroySelf) GameObject::destroy(&gameObject());
    }
};

}  // namespace

TEST_F(Physics2DTest, RayFromInsideOneBoxReportsTheOthersNearestFirst) {
    box("start", {0, 0}, {1, 1});
    // Far is created before near, so a result in creation order would fail the checks on the order
    // of hits.
    GameObject* far = box("far", {4, 0}, {1, 1});
    GameObject* near = box("near", {2, 0}, {1, 1});
    box("aside", {2, 3}, {1, 1});

    auto hits = Physics2D::raycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].collider->gameObject(), near);
    EXPECT_EQ(&hits[1].collider->gameObject(), far);
    // Each box is 1 wide, so near begins at 2 - 0.5 = 1.5 and far at 4 - 0.5 = 3.5. The ray's
    // origin lies at 0, inside start, which is left out of the hits.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5);

    EXPECT_EQ(Physics2D::raycastAll({0, 0}, {1, 0}, 1.2f).size(), 0u) << "the near box starts at 1.5";
    // A direction of zero length and a distance of zero both give an empty result.
    EXPECT_TRUE(Physics2D::raycastAll({0, 0}, {0, 0}, 10).empty());
    EXPECT_TRUE(Physics2D::raycastAll({0, 0}, {1, 0}, 0).empty());
}

TEST_F(Physics2DTest, AreaPointAndCircleQueriesAreExact) {
    GameObject* block = box("block", {0.5f, -0.5f}, {1, 1});  // x 0..1, y -1..0
    struct Case {
        const char* what;
        glm::vec2 a, b;
        bool found;
    };
    // The first strip stops 0.05 short of the block's right edge at x 1, and the last lies 0.1
    // below its bottom at y -1. Box2D's tree stores enlarged bounding boxes, so an answer taken
    // from the tree alone could report such near misses; the query has to test the real shape.
    const Case cases[] = {
        {"strip 0.05 beside the block", {1.05f, 0.0f}, {1.2f, -2.0f}, false},
        {"strip overlapping the block's edge", {0.9f, 0.0f}, {1.05f, -2.0f}, true},
        {"corners given in either order", {1.05f, -2.0f}, {0.9f, 0.0f}, true},
        {"strip below the block", {0.2f, -1.1f}, {0.4f, -3.0f}, false},
    };
    for (const Case& c : cases) {
        auto found = Physics2D::overlapAreaAll(c.a, c.b);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
        if (c.found) {
            EXPECT_EQ(&found[0]->gameObject(), block) << c.what;
        }
    }
    EXPECT_EQ(Physics2D::overlapPointAll({0.99f, -0.5f}).size(), 1u);
    EXPECT_EQ(Physics2D::overlapPointAll({1.02f, -0.5f}).size(), 0u);
    // The block's nearest point to the centre is (1, -0.5), 0.5 away, so a radius of 0.45 misses
    // and 0.55 reaches it.
    EXPECT_EQ(Physics2D::overlapCircleAll({1.5f, -0.5f}, 0.45f).size(), 0u);
    EXPECT_EQ(Physics2D::overlapCircleAll({1.5f, -0.5f}, 0.55f).size(), 1u);
}

TEST_F(Physics2DTest, ContactHandlerThatDestroysItsOwnObjectIsSafe) {
    TypeRegistry::instance().add<ContactLog>("ContactLog");
    g_seen.clear();
    GameObject* ground = box("ground", {0, -0.5f}, {20, 1});
    ground->addComponent<ContactLog>();
    // These references turn false once their objects are destroyed, so the balls can be checked
    // after the run where plain pointers would dangle.
    std::vector<Ref<GameObject>> balls;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        GameObject* b = ball("ball", {x, 2.0f}, 0.25f);
        b->addComponent<ContactLog>()->destroySelf = true;
        balls.emplace_back(b);
    }
    frames(120);
    for (const auto& b : balls) EXPECT_FALSE(b) << "each ball destroyed itself";
    EXPECT_EQ(enginetest::bridge2d().bodyCount(), 1u) << "only the ground's body is left";

    // Three balls with one contact each, told to both the ball and the ground, make 3 * 2 = 6
    // entries. A ball that bounced and touched again would add more.
    ASSERT_EQ(g_seen.size(), 6u) << "one contact per ball, seen from both sides";
    int groundSide = 0;
    for (const Seen& s : g_seen) {
        EXPECT_TRUE(s.ownColliderIsMine);
        EXPECT_NEAR(s.point.y, 0.0f, 0.05f);
        // Only the address is compared, because a ball named in an entry no longer exists. Normal
        // and relative velocity are seen from the receiver: the normal points towards the other
        // object, and the velocity is the other's minus its own, so both change sign between the
        // two sides.
        if (s.self == ground) {
            ++groundSide;
            EXPECT_NEAR(s.normal.y, 1.0f, 1e-4) << "from the ground towards the ball";
            EXPECT_LT(s.relativeVelocity.y, -3.0f) << "the ball comes down at the ground";
        } else {
            EXPECT_EQ(s.other, ground);
            EXPECT_NEAR(s.normal.y, -1.0f, 1e-4);
            EXPECT_GT(s.relativeVelocity.y, 3.0f);
        }
    }
    EXPECT_EQ(groundSide, 3);
}

TEST_F(Physics2DTest, MovedTransformTeleportsAndWakesItsBody) {
    box("ground", {0, -0.5f}, {40, 1});
    GameObject* crate = box("crate", {0, 0.5f}, {1, 1}, true);
    auto* rb = crate->getComponent<Rigidbody2D>();
    frames(180);
    // The crate has to be asleep here, or finding it awake after the move would prove nothing.
    ASSERT_FALSE(rb->isAwake()) << "resting long enough to sleep";

    crate->transform().setPosition({10, 3, 0});
    frames(2);  // at least one fixed step
    EXPECT_TRUE(rb->isAwake());
    EXPECT_NEAR(pos(crate).x, 10.0f, 1e-4);
    EXPECT_LT(pos(crate).y, 3.0f) << "falls from where it was put";
    EXPECT_GT(pos(crate).y, 2.9f);

    // A larger scale resizes the fixture at the next step.
    EXPECT_TRUE(Physics2D::overlapPointAll({10.8f, pos(crate).y}).empty());
    // At scale 1 the crate covers x 9.5 to 10.5, so 10.8 lies outside; at scale 2 it covers 9 to
    // 11 and the same x is inside.
    crate->transform().setLocalScale({2, 2, 1});
    frames(2);
    EXPECT_EQ(Physics2D::overlapPointAll({10.8f, pos(crate).y}).size(), 1u);
}

TEST_F(Physics2DTest, ColliderOnAChildJoinsTheParentsBody) {
    box("ground", {0, -0.5f}, {40, 1});
    GameObject* parent = GameObject::create("parent");
    parent->transform().setPosition({0, 3, 0});
    GameObject* child = GameObject::create("child", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    auto* col = child->addComponent<BoxCollider2D>();
    // Without a rigidbody above it, the collider stands on a static body of its own, which goes
    // away when the parent gets its Rigidbody2D.
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    auto* rb = parent->addComponent<Rigidbody2D>();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_EQ(enginetest::bridge2d().bodyCount(), 2u) << "the child's static body was folded into the parent's";

    frames(120);
    // The child sits at the parent's own height, so the parent's y ends half a box above the
    // ground's top at 0.
    EXPECT_NEAR(pos(parent).y, 0.5f, 0.05f) << "the parent rests on the child's box";
    // Disabling the rigidbody detaches the collider again. The count stays at 2: the ground's body
    // and one for the collider.
    rb->setEnabled(false);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_EQ(enginetest::bridge2d().bodyCount(), 2u);
}

TEST_F(Physics2DTest, IdenticalWorldsStayIdentical) {
    // Each run builds a new engine and returns positions by value, because the crates of the first
    // run do not outlive its world.
    auto run = [this] {
        makeEngine();
        box("ground", {0, -0.5f}, {40, 1});
        // Six rows of 1 to 6 crates make 21. Each row is shifted by a further 0.1, so the pile is
        // lopsided and its collapse depends on the order in which contacts are solved.
        std::vector<GameObject*> crates;
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i <= row; ++i)
                crates.push_back(box("crate", {i - row * 0.5f + 0.1f * row, 6.0f - row}, {0.9f, 0.9f}, true));
        frames(150);
        std::vector<glm::vec3> out;
        for (GameObject* c : crates) out.push_back(c->transform().position());
        return out;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // The comparison is exact, with no tolerance, so even a difference in the last bit fails.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "crate " << i;
}

TEST_F(Physics2DTest, BodyTypeFieldReadsNamesAndRefusesOthers) {
    GameObject* g = GameObject::create("g");
    auto* rb = g->addComponent<Rigidbody2D>();
    const FieldInfo* f = TypeRegistry::instance().of<Rigidbody2D>().field("bodyType");
    ASSERT_NE(f, nullptr);
    LoadContext ctx;
    f->load(*rb, "kinematic", ctx);
    EXPECT_EQ(rb->bodyType, BodyType2D::Kinematic);
    // A name that matches no body type throws and must leave the field as it was, which is why
    // Kinematic is checked again afterwards.
    EXPECT_THROW(f->load(*rb, "dynamc", ctx), FieldError);
    EXPECT_EQ(rb->bodyType, BodyType2D::Kinematic);
}
