// A level file that fails to load: the player stays in the running scene and is told.
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/menus/menus_fixture.hpp"

namespace {

using menustest::click;

class LoadError : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        const std::string here = std::filesystem::path(__FILE__).parent_path().string();
        auto list = engine_->scenes().buildList();
        for (auto& e : list)
            if (e.name == "level2")
                e.file = std::filesystem::relative(here + "/data/damaged.level", engine_->assetPath("scenes"))
                             .generic_string();
        engine_->scenes().setBuildList(list);
    }
};

TEST_F(LoadError, DamagedLevelKeepsTheRunningSceneAndSaysSoInANotice) {
    load("MainMenu");
    frame(3);
    engine::log::clear();
    engine_->scenes().loadScene("level2");  // what "Next" after level 1 asks for
    frame();
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(engine::log::count("damaged.level", engine::log::Level::Error), 1);
    EXPECT_EQ(engine_->scenes().failedLoads(), 1);

    engine::GameObject* text = menustest::obj("LoadErrorNotice/banner/text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getComponent<engine::Text>()->text, "This level could not be loaded. You are still where you were.");
    runFor(4.1);
    EXPECT_EQ(menustest::obj("LoadErrorNotice"), nullptr);  // gone after its seconds

    // The running scene still answers the player.
    click("UICanvas/btnStart");
    runFor(1.2);
    EXPECT_EQ(scene(), "LevelMenu");
}

}  // namespace
