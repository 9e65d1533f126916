// A skin bought and worn in one run is still worn after a restart, in the shop and by the
// zombies of a level (the real build list, preferences in a folder on disk).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/frames.hpp"

namespace {

namespace fs = std::filesystem;

class SkinRestart : public gametestsupport::GameEngineTest {
protected:
    void SetUp() override {}  // each test starts the game on the scene it names
    engine::EngineConfig config() const override {
        engine::EngineConfig c;
        c.dataDir = dir_.string();  // a store on disk, kept across the restart
        c.screenWidth = 320;
        c.screenHeight = 180;
        return c;
    }
    // A fresh process as far as the game can tell: a new engine on the same folder.
    void start(const std::string& scene) {
        FreshEngineTest::start();
        auto loaded = engine_->scenes().loadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        testsupport::stepFrames(*engine_, 3);
    }

    testsupport::TempFolder tmp_{"shamble-skin"};
    const fs::path dir_ = tmp_.path();
};

TEST_F(SkinRestart, BoughtSkinIsWornAfterARestart) {
    start("Shop");
    engine::Prefs::setInt("Coins", 35);  // earned in an earlier run
    start("Shop");
    engine::GameObject::find("UICanvas/panelShop/panel/items/Scin2/btnBuy")->getComponent<engine::Button>()->click();

    start("level6");
    const auto sprite = engine::GameObject::find("Level/hero/body/outfit")->getComponent<engine::SpriteRenderer>()->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path(), "sprites/skin_cap.svg");

    start("Shop");
    EXPECT_EQ(engine::Prefs::getInt("Coins", -1), 5);
    auto face = [](const std::string& stem) {
        return engine::GameObject::find("UICanvas/panelShop/panel/items/" + stem + "/btnBuy")
            ->getComponent<engine::Image>()
            ->sprite->path();
    };
    EXPECT_EQ(face("Scin2"), "sprites/shop_equipped.svg");
    EXPECT_EQ(face("Scin1"), "sprites/shop_equip.svg");
    EXPECT_EQ(engine::GameObject::find("UICanvas/panelShop/panel/coins/count")->getComponent<engine::Text>()->text, "5");
}

}  // namespace
