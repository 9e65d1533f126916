// Switching scenes: a file that is refused leaves the running scene as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_loader.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

std::vector<std::string> g_events;

class SwitchProbe : public Component {
public:
    static void describe(TypeBuilder<SwitchProbe>& t) { t.field("label", &SwitchProbe::label); }
    void awake() override { g_events.push_back("awake " + label); }
    void onDestroy() override { g_events.push_back("destroy " + label); }
    std::string label;
};

class SceneSwitch : public testsupport::FreshEngineTest {
protected:
    void SetUp() override {
        fs::create_directories(dir_ + "/scenes");
        auto scene = [&](const std::string& file, const std::string& objects) {
            std::ofstream(dir_ + "/scenes/" + file) << R"({"version": 1, "objects": [)" << objects << "]}";
        };
        auto probe = [](const std::string& name) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "SwitchProbe", "label": ")" + name +
                   R"("}]})";
        };
        scene("first.json", probe("Keeper"));
        scene("second.json", probe("Newcomer"));
        // The first object is built before the second is refused.
        scene("broken.json", probe("Half") + R"(, {"name": 5})");
        g_events.clear();
        FreshEngineTest::SetUp();
        ASSERT_TRUE(engine_->scenes().loadSceneNow("first"));
    }
    EngineConfig config() const override {
        EngineConfig cfg;
        cfg.assetsDir = dir_;
        return cfg;
    }
    void install(Engine& e) override {
        registerCoreTypes();
        TypeRegistry::instance().add<SwitchProbe>("SwitchProbe");
        installSceneLoaders(e);
        e.scenes().setBuildList(
            {{"first", "first.json"}, {"second", "second.json"}, {"broken", "broken.json"}, {"gone", "none.json"}});
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        for (GameObject* g : engine_->scenes().activeScene()->rootObjects()) out.push_back(g->name());
        return out;
    }

    testsupport::TempFolder tmp_{"scene-switch"};
    const std::string dir_ = tmp_.str();
};

TEST_F(SceneSwitch, RefusedSceneFileKeepsTheRunningScene) {
    for (const char* bad : {"broken", "gone"}) {
        SCOPED_TRACE(bad);
        GameObject* keeper = GameObject::find("Keeper");
        ASSERT_NE(keeper, nullptr);
        g_events.clear();
        engine_->scenes().loadScene(bad);
        frame();  // the load happens at the end of the frame
        EXPECT_EQ(engine_->scenes().activeSceneName(), "first");
        EXPECT_EQ(rootNames(), std::vector<std::string>{"Keeper"});
        EXPECT_EQ(GameObject::find("Keeper"), keeper);
        // Nothing of the refused file ran a hook; the running scene lost nothing.
        EXPECT_EQ(g_events, std::vector<std::string>{});
        EXPECT_EQ(log::count(std::string(bad == std::string("broken") ? "broken.json" : "none.json"),
                             log::Level::Error),
                  1);
    }
    EXPECT_EQ(engine_->scenes().failedLoads(), 2);
    EXPECT_EQ(engine_->scenes().loadedHistory(), std::vector<std::string>{"first"});
}

TEST_F(SceneSwitch, GoodSwitchTearsDownTheOldSceneBeforeTheNewOneWakes) {
    g_events.clear();
    engine_->scenes().loadScene("second");
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "second");
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Newcomer"});
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroy Keeper", "awake Newcomer"}));
    EXPECT_EQ(engine_->scenes().failedLoads(), 0);
}

// A scene file outside the build list (a level the player made) loads by its path, keeps its
// file's name, reloads from the same file when loaded again by that name, and a refused one
// leaves the running scene.
TEST_F(SceneSwitch, SceneFileByPathReloadsByItsNameAndNeverTakesABuildListScene) {
    const std::string outside = dir_ + "/elsewhere/first.json";
    fs::create_directories(dir_ + "/elsewhere");
    std::ofstream(outside) << R"({"version": 1, "objects": [{"name": "Mine"}]})";
    engine_->scenes().loadSceneFile(outside);
    frame();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "first.json");
    EXPECT_EQ(engine_->scenes().activeSceneFile(), outside);
    EXPECT_EQ(engine_->scenes().activeScene()->buildIndex(), -1);
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Mine"});

    // A retry reads the file again (changed in between), not the build list's "first".
    std::ofstream(outside) << R"({"version": 1, "objects": [{"name": "Mine again"}]})";
    engine_->scenes().loadScene("first.json");
    frame();
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Mine again"});

    EXPECT_FALSE(engine_->scenes().loadSceneFileNow(dir_ + "/scenes/broken.json"));
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Mine again"});
    ASSERT_TRUE(engine_->scenes().loadSceneNow("first"));
    EXPECT_EQ(engine_->scenes().activeSceneFile(), "");
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Keeper"});
}

}  // namespace
