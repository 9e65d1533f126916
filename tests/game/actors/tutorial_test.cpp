// Tutorial hints: the finger's start place, and the instructions of the level-2 trigger zone.
#include "actors_fixture.hpp"
#include "engine/physics3d/box_collider.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/physics3d/sphere_collider.hpp"
#include "game/level/TriggerArea.hpp"

namespace actorstest {
namespace {

TEST_F(ActorsTest, FingerStartsAtTheFirstBlockOnlyInLevel1) {
    struct Case {
        const char* level;
        bool withTarget;
        glm::vec3 expected;
    };
    // The finger stands at `placed` when nothing moves it, and `target` is where the block is put.
    // Both the level and the block are needed for the move, so two of the three cases leave the
    // finger where it was.
    const glm::vec3 placed(-3.0f, 2.0f, 0.0f), target(4.0f, 1.0f, 0.0f);
    for (Case c : {Case{"level1", true, target}, Case{"level1", false, placed}, Case{"level3", true, placed}}) {
        SCOPED_TRACE(std::string(c.level) + (c.withTarget ? " with" : " without") + " orangerRect");
        makeEngine(1280, 720);
        scene(c.level, [&] {
            levelBasics();
            if (c.withTarget) make("orangerRect", target);
        });
        EXPECT_EQ(obj("finger")->transform().position(), c.expected);
        // After each new engine the shared pointer must refer to the GameMain of the scene just
        // built, not to that of an earlier round.
        EXPECT_EQ(game::GameData::getInstance()->maing.get(), obj("Tutorial")->getComponent<game::GameMain>());
    }
}

class TriggerZoneTest : public ActorsTest {
protected:
    // The zone at x 0, the player at x -5; instructions 0, 1, 2 and 100, and btnBox.
    void build(const char* level, bool withBoxIcon) {
        scene(level, [=] {
            levelBasics();
            for (const char* n : {"instruct0", "instruct1", "instruct2", "instruct100"})
                make(n)->setTag("instructs");
            make("btnBox");
            if (withBoxIcon) make("icon")->setTag("boxicon");
            auto* zone = make("zone");
            auto* box = zone->addComponent<engine::BoxCollider>();
            // The zone spans x -1 to 1. The player's sphere of radius 0.3 is well outside it at -5
            // and fully inside at 0.
            box->size = glm::vec3(2.0f);
            box->isTrigger = true;
            zone->addComponent<game::TriggerArea>();
            auto* player = make("Player", {-5.0f, 0.0f, 0.0f});
            player->setTag("Player");
            player->addComponent<engine::SphereCollider>()->radius = 0.3f;
            // Kinematic, so the body stays where the test puts it instead of falling, and still
            // sets off the trigger.
            player->addComponent<engine::Rigidbody>()->isKinematic = true;
        });
        frame(2);
    }
    // Setting the position alone reports nothing; the frames let the physics notice the new
    // overlap, or its end, and tell the zone.
    void movePlayer(float x) {
        player()->transform().setPosition({x, 0.0f, 0.0f});
        frame(3);
    }
    // Looked up by name once and then kept, so the pointer is good for one scene only. A test that
    // builds a second scene must reset player_ first.
    engine::GameObject* player() { return player_ ? player_ : (player_ = obj("Player")); }
    game::TriggerArea& area() { return *obj("zone")->getComponent<game::TriggerArea>(); }
    // Active flags of instruct0, instruct1, instruct100, btnBox.
    std::vector<bool> shown() {
        // Read through the zone's own fields, because a search by name would not find the hidden
        // ones.
        auto& a = area();
        return {a.instruct0->activeSelf(), a.instruct1->activeSelf(), a.instruct100->activeSelf(),
                a.btnBox->activeSelf()};
    }
    engine::GameObject* player_ = nullptr;
};

using Flags = std::vector<bool>;

TEST_F(TriggerZoneTest, Level2EnterAndLeaveWithAndWithoutBoxIcons) {
    struct Case {
        bool boxIcon;
        Flags afterEnter, afterLeave;  // instruct0, instruct1, instruct100, btnBox
    };
    // Without a box icon, entering leaves just the button and going out changes nothing more. With
    // one, entering swaps instruct0 for instruct1, instruct100 and the button, and leaving
    // restores the starting state.
    for (Case c : {Case{false, {false, false, false, true}, {false, false, false, true}},
                   Case{true, {false, true, true, true}, {true, false, false, false}}}) {
        SCOPED_TRACE(c.boxIcon ? "with a boxicon" : "without boxicons");
        makeEngine(1280, 720);
        // The cached player belongs to the previous round's engine and would dangle.
        player_ = nullptr;
        build("level2", c.boxIcon);
        EXPECT_EQ(shown(), (Flags{true, false, false, false}));
        movePlayer(0.0f);
        EXPECT_EQ(shown(), c.afterEnter);
        movePlayer(-5.0f);
        EXPECT_EQ(shown(), c.afterLeave);
    }
}

TEST_F(TriggerZoneTest, OtherLevelsKeepTheButtonAndIgnoreTheZone) {
    build("level3", true);
    EXPECT_EQ(shown(), (Flags{true, false, false, true}));
    movePlayer(0.0f);
    EXPECT_EQ(shown(), (Flags{true, false, false, true}));
    // Called directly, as the zone does not react in this level: instruct0 gives way to instruct1
    // and the button stays.
    area().collectedEnough();
    EXPECT_EQ(shown(), (Flags{false, true, false, true}));
    EXPECT_FALSE(obj("instruct2"));  // hidden objects are not found
}

TEST_F(TriggerZoneTest, OnlyThePlayerTagCounts) {
    build("level2", true);
    // Position, collider and box icon are the same as in the case that does react, so the tag
    // alone makes the difference.
    player()->setTag("Untagged");
    movePlayer(0.0f);
    EXPECT_EQ(shown(), (Flags{true, false, false, false}));
}

TEST_F(TriggerZoneTest, BoxCreatedShowsTheNextInstruction) {
    build("level2", false);
    area().boxCreated();
    EXPECT_EQ(shown(), (Flags{false, false, false, false}));
    // The list holds the four tagged instructions, hidden ones included, and not btnBox.
    EXPECT_TRUE(area().instructs.size() == 4);
    bool shown2 = false;
    // shown() does not cover instruct2, so it is picked out of the list by name.
    for (auto& i : area().instructs)
        if (i->name() == "instruct2") shown2 = i->activeSelf();
    EXPECT_TRUE(shown2);
}

}  // namespace
}  // namespace actorstest
