// Tappable blocks: crumbling, exploding, fuse crates, chains through the hierarchy, the 3D push,
// the tutorial finger; and boulders.
#include "actors_fixture.hpp"
#include "engine/picking/world_picker.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"
#include "game/level/Boulder.hpp"
#include "game/level/TouchBlock.hpp"
#include "game/level/TouchHero.hpp"

namespace actorstest {
namespace {

using game::TouchBlock;

// Type 0 crumbles, 1 explodes and 2 burns a fuse before its blast. With explodable false, a
// neighbour's blast passes the block by, but its own tap still works. Both fields are set after
// the component is added, so they are in place only once this returns.
engine::GameObject* tappable(const std::string& name, glm::vec2 pos, int type, engine::GameObject* parent,
                             bool explodable = true) {
    auto* g = ActorsTest::make(name, {pos, 0.0f}, parent);
    g->addComponent<engine::BoxCollider2D>();
    auto* b = g->addComponent<TouchBlock>();
    b->type = type;
    b->explodable = explodable;
    return g;
}

TouchBlock& blockOf(engine::GameObject* g) { return *g->getComponent<TouchBlock>(); }
// The event goes straight to the object without a pick by screen position, so blocks that overlap
// cannot take each other's taps.
void tap(engine::GameObject* g) { engine::WorldPicker::sendMouseDown(*g); }

int effectCopies() {
    int n = 0;
    // The name is matched as a prefix, so copies with a suffix count too. The tests place the
    // original effect at x 10, and the x limit of 5 keeps it out of the count.
    for (auto* root : engine::Engine::instance().scenes().activeScene()->rootObjects())
        if (root->name().rfind("explode", 0) == 0 && root->transform().position().x < 5.0f) ++n;
    return n;
}

TEST_F(ActorsTest, CrumblingBlockAnswersOnlyItsFirstTap) {
    engine::GameObject* b = nullptr;
    scene("level5", [&] {
        levelBasics();
        b = tappable("crumble", {0, 0}, 0, make("blocks"));
    });
    tap(b);
    tap(b);
    EXPECT_FALSE(blockOf(b).cantouch);
    EXPECT_EQ(plays("pour"), 1);
    // The block is still there at 0.35 s and gone by 0.45 s, so its removal is delayed and falls
    // between the two.
    runFor(0.35);
    EXPECT_NE(obj("crumble"), nullptr);
    runFor(0.1);
    EXPECT_EQ(obj("crumble"), nullptr);
}

TEST_F(ActorsTest, ExplosionChainsStrictlyWithinOneUnit) {
    struct Case {
        float gap;
        bool chains;
    };
    // Reach is a strict comparison: a neighbour at 0.9 is set off, one at exactly 1.0 is not.
    for (Case c : {Case{0.9f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        makeEngine(1280, 720);
        engine::GameObject *a = nullptr, *b = nullptr;
        scene("level5", [&] {
            levelBasics();
            make("explode", {10.0f, 10.0f, 0.0f});
            auto* blocks = make("blocks");
            a = tappable("bombA", {0, 0}, 1, blocks);
            b = tappable("bombB", {c.gap, 0}, 1, blocks);
        });
        // No frame runs between the tap and the checks below, so the whole chain has to finish
        // inside the tap call.
        tap(a);
        EXPECT_TRUE(blockOf(a).destoryed);
        EXPECT_EQ(blockOf(b).destoryed, c.chains);
        EXPECT_EQ(plays("explosion"), c.chains ? 2 : 1);
        EXPECT_EQ(effectCopies(), c.chains ? 2 : 1);
        // The copied effects must clean themselves up within 0.9 s.
        runFor(0.9);
        EXPECT_EQ(effectCopies(), 0);
        // Explosive blocks stay; the original effect is only copied.
        EXPECT_NE(obj("bombA"), nullptr);
        EXPECT_NE(obj("bombB"), nullptr);
        EXPECT_NE(obj("explode"), nullptr);
    }
}

TEST_F(ActorsTest, BlockSetOffByANeighbourStillExplodesOnItsOwnTap) {
    engine::GameObject *a = nullptr, *b = nullptr;
    scene("level5", [&] {
        levelBasics();
        auto* blocks = make("blocks");
        a = tappable("bombA", {0, 0}, 1, blocks);
        b = tappable("bombB", {0.5f, 0}, 1, blocks);
    });
    tap(a);
    ASSERT_TRUE(blockOf(b).destoryed);
    tap(b);
    // The first tap gives two explosions, bombA's and the chained one of bombB. The tap on bombB
    // adds a third, but bombA, already set off, does not answer that blast. A further tap on bombB
    // adds nothing, since its own tap is now used up.
    EXPECT_EQ(plays("explosion"), 3);
    tap(b);
    EXPECT_EQ(plays("explosion"), 3);
}

TEST_F(ActorsTest, CrumblingBlockReachedByTwoExplosionsPoursTwice) {
    scene("level5", [&] {
        levelBasics();
        auto* blocks = make("blocks");
        tappable("bombA", {0, 0}, 1, blocks);
        tappable("bombB", {0.6f, 0}, 1, blocks);
        // It lies about 0.42 from each bomb, and the bombs are 0.6 apart. The tapped bomb reaches
        // both the other bomb and this block, and the second blast reaches the block again, hence
        // two pours.
        tappable("crumble", {0.3f, 0.3f}, 0, blocks);
    });
    tap(obj("bombA"));
    EXPECT_EQ(plays("pour"), 2);
    EXPECT_TRUE(blockOf(obj("crumble")).cantouch);  // its own tap is still to come
    // Two pours still end in one removal, with the block gone by 0.5 s.
    runFor(0.5);
    EXPECT_EQ(obj("crumble"), nullptr);
}

TEST_F(ActorsTest, NonExplodableBlockSurvivesButAnswersItsTap) {
    scene("level5", [&] {
        levelBasics();
        auto* blocks = make("blocks");
        tappable("bomb", {0, 0}, 1, blocks);
        // Both shielded blocks sit 0.5 from the bomb, well within its reach, so the flag and not
        // the distance spares them. One crumbles and the other explodes, to cover both types.
        tappable("stone", {0.5f, 0}, 0, blocks, false);
        tappable("bomb2", {0, 0.5f}, 1, blocks, false);
    });
    tap(obj("bomb"));
    EXPECT_FALSE(blockOf(obj("bomb2")).destoryed);
    runFor(0.5);
    ASSERT_NE(obj("stone"), nullptr);
    EXPECT_EQ(plays("pour"), 0);
    tap(obj("stone"));
    EXPECT_EQ(plays("pour"), 1);
    runFor(0.5);
    EXPECT_EQ(obj("stone"), nullptr);
}

// A fuse crate lit by a neighbour's blast neither goes off at once nor answers its own tap: it
// blasts once, when its fuse has burnt, and that blast reaches what the first did not.
TEST_F(ActorsTest, FuseCrateBlastsOnceWhenItsFuseHasBurnt) {
    scene("level5", [&] {
        levelBasics();
        make("explode", {10.0f, 10.0f, 0.0f});
        auto* blocks = make("blocks");
        tappable("bomb", {0, 0}, 1, blocks);
        tappable("fuse", {0.9f, 0}, 2, blocks);
        // At 1.8 from the bomb it is out of the first blast's reach, but 0.9 from the fuse crate.
        // A pour therefore proves that the crate's own blast went off.
        tappable("crumble", {1.8f, 0}, 0, blocks);
    });
    tap(obj("bomb"));
    EXPECT_TRUE(blockOf(obj("fuse")).lit);
    EXPECT_EQ(plays("fuse"), 1);
    EXPECT_EQ(plays("explosion"), 1);
    tap(obj("fuse"));
    EXPECT_EQ(plays("fuse"), 1);
    // The checks bracket the fuse: no second explosion by 1.35 s, but one by 1.65 s. The 2 s run
    // at the end shows that the crate does not blast again.
    runFor(1.35);
    EXPECT_EQ(plays("explosion"), 1);
    EXPECT_EQ(plays("pour"), 0);
    runFor(0.3);
    EXPECT_EQ(plays("explosion"), 2);
    EXPECT_EQ(plays("pour"), 1);
    EXPECT_NE(obj("fuse"), nullptr);
    runFor(2.0);
    EXPECT_EQ(plays("explosion"), 2);
}

// A boulder lands with one thud and stays; one with nothing under it is gone below its fall line.
TEST_F(ActorsTest, BoulderLandsOrFallsOutOfTheLevel) {
    auto boulder = [](const std::string& name, glm::vec2 pos) {
        auto* g = make(name, {pos, 0.0f});
        g->addComponent<engine::Rigidbody2D>();
        g->addComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
        // Set close below the platform so that the falling boulder crosses it well within the 2 s
        // run.
        g->addComponent<game::Boulder>()->fallLine = -3.0f;
    };
    scene("level5", [&] {
        levelBasics();
        platform(-1, 1);
        boulder("landing", {0.0f, 2.0f});
        boulder("falling", {6.0f, 2.0f});
    });
    runFor(2.0);
    ASSERT_NE(obj("landing"), nullptr);
    // The platform's top is at y 0, so a box 0.9 high comes to rest with its centre at 0.45.
    EXPECT_NEAR(obj("landing")->transform().position().y, 0.45f, 0.05f);
    EXPECT_EQ(plays("thud"), 1);
    EXPECT_EQ(obj("falling"), nullptr);
}

TEST_F(ActorsTest, ExplosionPushesNearby3DBodiesOnly) {
    engine::GameObject *near = nullptr, *far = nullptr, *bomb = nullptr;
    scene("level5", [&] {
        levelBasics();
        bomb = tappable("bomb", {0, 0}, 1, make("blocks"));
        bomb->addComponent<engine::SphereCollider>()->radius = 0.2f;  // its own body is left alone
        bomb->addComponent<engine::Rigidbody>()->useGravity = false;
        // With gravity off, the blast is the one thing here that can give these bodies speed. At
        // 0.5 the near one is within reach; at 1.5 the far one is not.
        for (auto [name, x] : {std::pair{"near", 0.5f}, std::pair{"far", 1.5f}}) {
            auto* g = make(name, {x, 0.0f, 0.0f});
            g->addComponent<engine::SphereCollider>()->radius = 0.1f;
            g->addComponent<engine::Rigidbody>()->useGravity = false;
        }
        near = obj("near");
        far = obj("far");
    });
    tap(bomb);
    // The velocities are read after a few frames, to give the physics time to apply the push.
    frame(3);
    EXPECT_GT(near->getComponent<engine::Rigidbody>()->velocity().x, 0.1f);
    EXPECT_FLOAT_EQ(far->getComponent<engine::Rigidbody>()->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(bomb->getComponent<engine::Rigidbody>()->velocity().x, 0.0f);
}

TEST_F(ActorsTest, EveryBlockTapHidesTheFinger) {
    // Type 7 is used by no other test here; the finger must go whatever the block's type.
    for (int type : {0, 1, 7}) {
        SCOPED_TRACE("type " + std::to_string(type));
        makeEngine(1280, 720);
        scene("level5", [&] {
            levelBasics();
            tappable("block", {0, 0}, type, make("blocks"));
        });
        // Without this the check after the tap would also pass if the finger had never been shown.
        ASSERT_TRUE(fingerShown());
        tap(obj("block"));
        EXPECT_FALSE(fingerShown());
    }
}

TEST_F(ActorsTest, BlockTapWithoutTutorialLogsAnError) {
    scene("level5", [&] {
        // Just the music is set up, without levelBasics and so without a tutorial. The tap must
        // log the missing finger as an error and still crumble the block, which the pour sound
        // shows.
        make("music")->addComponent<game::musicScript>();
        tappable("block", {0, 0}, 0, make("blocks"));
    });
    tap(obj("block"));
    EXPECT_EQ(plays("pour"), 1);
    EXPECT_EQ(engine::log::count("hideFinger", engine::log::Level::Error), 1);
}

TEST_F(ActorsTest, TappedHeroWritesItsLine) {
    scene("level5", [&] { make("someone")->addComponent<game::TouchHero>(); });
    tap(obj("someone"));
    EXPECT_EQ(engine::log::count("ffffff!!!", engine::log::Level::Info), 1);
}

}  // namespace
}  // namespace actorstest
