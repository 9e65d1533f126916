// A child process wins levels and flips settings while the test kills it with SIGKILL at
// seeded random moments. After every kill the store must open cleanly, pass SQLite's
// integrity check, hold only old or new values, and hold every win whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/WinRecord.hpp"
#include "tests/support/prefs_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

// An engine that knows the shipped levels (the build list lists them), as the game's has.
void loadShippedBuildList(engine::Engine& e) {
    if (auto listed = e.scenes().loadBuildList(e.assetPath("scenes/build.json")); !listed) throw std::runtime_error(listed.error());
}
// The last level that leaves a progress marker (the last of all leaves none).
int lastMarkedLevel() {
    engine::Engine e(engine::EngineConfig{});
    loadShippedBuildList(e);
    return game::GameData::totalLevel() - 1;
}
int scoreFor(int level) { return 100 + level; }
int starsFor(int level) { return 1 + level % 3; }

// The child: wins the next level, flips a setting, again, until it is killed.
[[noreturn]] void playUntilKilled(const std::string& dir, int lastLevel) {
    engine::Engine e(engine::EngineConfig{});  // the facade writes through the engine's store
    loadShippedBuildList(e);
    e.addModule(std::make_unique<engine::PrefStore>(dir));
    for (int flip = 0;; ++flip) {
        int next = engine::Prefs::getInt(game::keys::levelPassed, 0) + 1;
        // Every level won: keep rewriting the last win (same values) rather than exit, so a
        // quick child is still writing when the kill lands; exiting here made the count of
        // kills that landed mid-run depend on the machine's speed.
        if (next > lastLevel) next = lastLevel;
        game::saveWin(next, scoreFor(next), starsFor(next));
        engine::Prefs::setInt("soundOn", flip % 2);
        engine::Prefs::setFloat("volume", flip % 2 ? 0.25f : 0.75f);
    }
}

TEST(KillTest, WinHalfSavedWhenKilledMidWrite) {
    const testsupport::TempFolder tmp("kill-test");
    const std::string dir = tmp.str();
    const char* seedText = std::getenv("SHAMBLE_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 12u;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int killedMidRun = 0;
    const int kLastLevel = lastMarkedLevel();

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playUntilKilled(dir, kLastLevel);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++killedMidRun;

        if (!fs::exists(dir + "/prefs.db")) continue;  // killed before the store was made
        std::string integrity;
        auto keys = testsupport::readPrefsFile(dir + "/prefs.db", integrity);
        ASSERT_EQ(integrity, "ok");
        const int passed = keys.count("levelPassed") ? static_cast<int>(keys["levelPassed"]) : 0;
        for (int level = 1; level <= kLastLevel; ++level) {
            const std::string score = game::keys::levelScore(level), star = game::keys::levelStar(level - 1);
            const bool won = level <= passed;
            // Every key of a win is there with its new value exactly when the progress says so.
            EXPECT_EQ(keys.count(score), won ? 1u : 0u) << score;
            EXPECT_EQ(keys.count(star), won ? 1u : 0u) << star;
            if (won) {
                EXPECT_EQ(keys[score], scoreFor(level)) << score;
                EXPECT_EQ(keys[star], starsFor(level)) << star;
            }
        }
        if (keys.count("soundOn")) {
            EXPECT_TRUE(keys["soundOn"] == 0 || keys["soundOn"] == 1);
        }
        if (keys.count("volume")) {
            EXPECT_TRUE(keys["volume"] == 0.25 || keys["volume"] == 0.75);
        }

        // The game's own open of the store finds nothing to repair.
        engine::log::clear();
        { engine::PrefStore reopened(dir); }
        EXPECT_EQ(engine::log::count("", engine::log::Level::Error), 0);
        if (passed >= kLastLevel) {  // start over
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(killedMidRun, 20);  // the kills did land while the child was writing
}

}  // namespace
