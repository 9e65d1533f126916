// Where the program looks for its assets: next to itself, then SHAMBLE_ASSETS, then the
// source tree; only a folder holding the build list counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/asset_dir.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class AssetDir : public ::testing::Test {
protected:
    // The variable is cleared before each test as well as after, since a value exported by the
    // shell that runs the tests would be searched too and change both the folder found and the
    // count of places tried.
    void SetUp() override {
        fs::create_directories(root_ / "prefix" / "bin");
        unsetenv("SHAMBLE_ASSETS");
    }
    void TearDown() override {
        unsetenv("SHAMBLE_ASSETS");
    }
    // Makes a folder that holds a build list.
    std::string assetsAt(const fs::path& dir) {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "build.json") << "{}";
        return dir.string();
    }
    // Stands for the folder of the program; the installed assets are looked for beside it, so
    // prefix/bin leads to prefix/share/shamble.
    std::string bin() const { return (root_ / "prefix" / "bin").string(); }
    testsupport::TempFolder tmp_{"shamble-assets"};
    // Must stay below tmp_: members are initialised in the order they are declared, and this one
    // reads tmp_.
    const fs::path root_ = tmp_.path();
};

TEST_F(AssetDir, InstalledTreeComesBeforeTheVariableAndTheSourceTree) {
    const std::string installed = assetsAt(root_ / "prefix" / "share" / "shamble");
    setenv("SHAMBLE_ASSETS", assetsAt(root_ / "elsewhere").c_str(), 1);
    engine::AssetSearch s = engine::findAssetsDir(bin());
    ASSERT_TRUE(s.found);
    EXPECT_EQ(*s.found, installed);
    // The search stops at the first hit, so the folder named by the variable is not even listed,
    // though it holds a build list.
    EXPECT_EQ(s.tried.size(), 1u);
}

TEST_F(AssetDir, FallsBackInOrderAndPassesOverFoldersWithoutABuildList) {
    fs::create_directories(root_ / "prefix" / "share" / "shamble");  // empty: half installed
    const std::string env = assetsAt(root_ / "elsewhere");
    setenv("SHAMBLE_ASSETS", env.c_str(), 1);
    engine::AssetSearch s = engine::findAssetsDir(bin());
    ASSERT_TRUE(s.found);
    EXPECT_EQ(*s.found, env);

    unsetenv("SHAMBLE_ASSETS");
    s = engine::findAssetsDir(bin());
    ASSERT_TRUE(s.found);
    EXPECT_EQ(*s.found, std::string(SHAMBLE_SOURCE_DIR) + "/assets");
    // An unset variable adds no entry: the two places are the half installed folder and the source
    // tree.
    ASSERT_EQ(s.tried.size(), 2u);
    EXPECT_EQ(s.tried[0], (root_ / "prefix" / "share" / "shamble").string());
}

TEST_F(AssetDir, MessageNamesEveryPlaceLookedIn) {
    engine::AssetSearch s;
    s.tried = {"/a/share/shamble", "/from/env"};
    const std::string m = s.message();
    EXPECT_NE(m.find("scenes/build.json"), std::string::npos);
    EXPECT_NE(m.find("/a/share/shamble"), std::string::npos);
    EXPECT_NE(m.find("/from/env"), std::string::npos);
}

}  // namespace
