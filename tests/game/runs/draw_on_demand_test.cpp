// Headless runs draw only the frames a screenshot reads. Whether a frame is drawn must never
// change what happens: a level played with every frame drawn and with only the captured one
// drawn gives the same report byte for byte, and the same screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/command_line.hpp"
#include "engine/app/runner.hpp"
#include "engine/core/files.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/register.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Whole runs through the program's runner, which makes and ends its own engine (and clears the
// log): no fixture engine here.
class DrawOnDemandRun : public ::testing::Test {
protected:
    int run(const std::string& scene, double seconds, bool drawEveryFrame, const std::string& tag) {
        engine::RunOptions o;
        o.headless = true;
        o.scene = scene;
        o.runSeconds = seconds;
        o.playSolution = true;
        o.dataDir = engine::PrefStore::kInMemory;
        o.reportFile = (dir_ / (tag + ".json")).string();
        o.reportScene = true;
        o.screenshots.push_back({seconds - 0.5, (dir_ / (tag + ".png")).string()});
        o.width = 320;
        o.height = 180;
        o.drawEveryFrame = drawEveryFrame;
        return engine::runWithOptions(o, &game::registerGame);
    }
    std::string bytes(const std::string& file) const {
        return engine::readFile((dir_ / file).string()).value_or("");
    }

    testsupport::TempFolder tmp_{"shamble-draw"};
    const std::filesystem::path dir_ = tmp_.path();
};

TEST_F(DrawOnDemandRun, ReportAndScreenshotAreTheSameWithAndWithoutDrawingEveryFrame) {
    // The title (interface, tweens) and a level played through its solution (sprites,
    // particles, the win panel).
    for (const auto& [scene, seconds] : {std::pair<std::string, double>{"MainMenu", 3.0}, {"level6", 14.0}}) {
        SCOPED_TRACE(scene);
        ASSERT_EQ(run(scene, seconds, true, "all"), 0);
        ASSERT_EQ(run(scene, seconds, false, "some"), 0);
        const std::string all = bytes("all.json");
        ASSERT_FALSE(all.empty());
        EXPECT_TRUE(all == bytes("some.json")) << "the reports differ";
        const std::string shot = bytes("all.png");
        ASSERT_FALSE(shot.empty());
        EXPECT_TRUE(shot == bytes("some.png")) << "the screenshots differ";
    }
}

}  // namespace
