// The scene helpers: the world point under a screen position, and objects made, copied and
// hidden by name, with names that no object bears.
#include "game/common/Util.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/game/extras/extras_fixture.hpp"

namespace extrastest {
namespace {

using game::Util;

// Runs the Util helpers against a small scene of a camera and a holder with one tilted crate and
// its label. Each test gets the scene built afresh, so one can switch off the camera or add
// objects without touching the other. The first test turns screen points into world points; the
// second makes, copies and hides objects and reads the results back from the tree.
class UtilTest : public ExtrasTest {
protected:
    // The holder sets no transform, so the crate's local (3, -1, 0) is its world position too,
    // which the axis locks rely on.
    void SetUp() override {
        ExtrasTest::SetUp();
        build(std::string("[") + cameraJson + R"(,
            {"name": "holder", "children": [
              {"name": "crate", "transform": {"position": [3, -1, 0], "rotation": [0, 0, 30]},
               "components": [{"type": "SpriteRenderer", "sprite": "sprites/block_solid.svg"}],
               "children": [{"name": "label"}]}]}])");
    }
};

TEST_F(UtilTest, WorldPointUnderTheScreenWithAxisLocks) {
    engine::GameObject* crate = obj("holder/crate");
    // The screen centre shows the camera's x and y; 36 pixels are one unit on a 360 px screen.
    struct Case {
        glm::vec2 screen;
        bool locky, lockx;
        glm::vec3 world;
    };
    // Screen y grows upwards: (356, 144) is 36 pixels right of the centre and 36 below it, so (1,
    // 2) becomes (2, 1). A locked axis takes the crate's coordinate instead: locky gives y = -1,
    // lockx gives x = 3.
    for (Case c : {Case{{320, 180}, false, false, {1, 2, 0}}, Case{{356, 144}, false, false, {2, 1, 0}},
                   Case{{0, 0}, true, true, {3, -1, 0}}, Case{{356, 144}, true, false, {2, -1, 0}},
                   Case{{356, 144}, false, true, {3, 1, 0}}}) {
        auto p = Util::GetWorldPos(c.screen, crate, c.locky, c.lockx);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.world.x, 1e-4f);
        EXPECT_NEAR(p->y, c.world.y, 1e-4f);
        EXPECT_NEAR(p->z, 0.0f, 1e-5f);
    }
    EXPECT_FALSE(Util::GetWorldPos({0, 0}, nullptr, false, false)) << "no object to lock to";
    // Comes last, as every conversion above needs the active camera.
    obj("Main Camera")->setActive(false);
    EXPECT_FALSE(Util::GetWorldPos({0, 0}, crate, false, false)) << "no camera";
}

TEST_F(UtilTest, ObjectsMadeCopiedAndHiddenByName) {
    engine::GameObject* crate = obj("holder/crate");
    // The new object becomes a sibling of the crate, not its child, and the position is local to
    // that shared parent.
    engine::GameObject* shadow = Util::createSp(crate, {1, 2, 3}, "ignored", 7);
    EXPECT_EQ(shadow->name(), "shadow");
    EXPECT_EQ(shadow->parent(), obj("holder"));
    EXPECT_EQ(shadow->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Util::createSp(obj("holder"), {}, "", 0)->parent(), nullptr) << "a top-level sibling";

    // The copy lands at the top level at the given world position but keeps the crate's 30 degree
    // turn.
    engine::GameObject* copy = Util::copyObj("holder/crate", {5, 5, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 5, 0));
    EXPECT_NEAR(copy->transform().localEulerAngles().z, 30.0f, 1e-3f);

    // Hiding switches off only the renderer; the object stays active.
    Util::showHideUI("holder/crate", false);
    EXPECT_FALSE(crate->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(crate->activeInHierarchy());
    EXPECT_NE(obj("holder/crate/label"), nullptr);
    Util::showHideUI("holder/crate", true);
    EXPECT_TRUE(crate->getComponent<engine::SpriteRenderer>()->enabled());

    EXPECT_EQ(Util::copyObj("nobody", {}), nullptr);
    Util::showHideUI("nobody", false);
    // One warning from each of the two calls above.
    EXPECT_EQ(engine::log::count("nobody", engine::log::Level::Warning), 2);
    EXPECT_EQ(Util::AddPos({1, 2, 3}, 1, -2, 0.5f), glm::vec3(2, 0, 3.5f));
}

}  // namespace
}  // namespace extrastest
