// Every level in assets/levels/ is replayed with its stored solution (it must be won with a
// full score and three stars) and left alone for a minute (it must not be won, unless the
// file says it is a level that wins by itself); the coins its solution picks up are counted.
// Beside that, the solution must be fair and tight: it still wins with any one action 0.15 s
// early or late, it loses without any one of its actions, and every "mustNotWin" input of the
// file loses. Levels join by being added to the folder; each check of each level is a test of
// its own, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/LevelProof.hpp"
#include "game/levelfile/LevelFile.hpp"
#include "game/shop/Coins.hpp"
#include "game/state/GameData.hpp"

namespace {

namespace fs = std::filesystem;

struct LevelCase {
    std::string name;  // "level3"
    int number = 0;
    std::string path;
};

// Test names and failure messages show the level, not the bytes of the case.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

std::vector<LevelCase> levelFiles() {
    std::vector<LevelCase> out;
    fs::path dir = fs::path(SHAMBLE_SOURCE_DIR) / "assets" / "levels";
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".level") continue;
        std::string stem = e.path().stem().string();
        if (stem.rfind("level", 0) != 0) continue;
        out.push_back({stem, std::stoi(stem.substr(5)), e.path().string()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

// The shipped level by its build-list name, as level select opens it.
game::LevelProof proofFor(const LevelCase& lc) {
    std::string parseError;
    auto file = game::LevelFile::load(lc.path, parseError);
    EXPECT_TRUE(file) << parseError;
    return game::LevelProof(file ? std::move(*file) : game::LevelFile{}, lc.path, lc.name);
}

// The findings of one check as test output, one line each.
std::string described(const std::vector<game::ProofFinding>& findings, const std::string& level) {
    std::string out;
    for (const auto& f : findings) out += level + ": " + f.message + "\n";
    return out;
}

class LevelSolution : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSolution, SolutionWinsWithThreeStars) {
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    game::LevelProof::SolutionRun run = proof.playSolution();
    ASSERT_EQ(run.loadError, "");
    ASSERT_EQ(run.outcome, game::RunOutcome::Won) << lc.name << " was not won by its solution\n" << run.errors;
    EXPECT_FALSE(run.lost);
    auto pref = [&](const std::string& key) { return run.prefs.value(key, 0); };
    int score = pref("levelScore_" + std::to_string(lc.number));
    EXPECT_GE(score, 561);
    EXPECT_LE(score, 620);
    EXPECT_EQ(run.score, score);
    EXPECT_EQ(pref("levelStar_" + std::to_string(lc.number - 1)), 3);
    EXPECT_EQ(run.stars, 3);
    EXPECT_EQ(pref("levelPassed"), lc.number < static_cast<int>(levelFiles().size()) ? lc.number : 0);
    EXPECT_EQ(run.errors, "");

    // Coins on the way are counted: every pick-up is saved at once, so the balance is what
    // the level's coins report as taken.
    RecordProperty("coinsTaken", run.coinsTaken);
    EXPECT_EQ(pref("Coins"), run.coinsTaken * game::Coins::kValue);
    if (run.hasCoins) {
        EXPECT_GT(run.coinsTaken, 0) << lc.name << ": its solution walks past every coin";
    }
}

TEST_P(LevelSolution, IdleIsNotWonAndNotLostEarly) {
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    game::LevelProof::IdleRun run = proof.playIdle();
    ASSERT_EQ(run.loadError, "");
    EXPECT_FALSE(run.lostEarly) << lc.name << " is lost within 2 s of its start";
    if (proof.level().idleWins) return;
    EXPECT_NE(run.outcome, game::RunOutcome::Won) << lc.name << " wins without the player";
}

// The variant replays (shifted, shortened, must-not-win) run the same code as the solution and
// idle runs, many times over; under the sanitizers, which make every run several times slower,
// they are left to the check build so that the whole check stays within its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#define SKIP_VARIANTS_WHEN_SANITIZED() \
    if (kSanitized) GTEST_SKIP() << "variant replays run in the check build"

// A player's taps are never exact: any action 0.15 s early or late still wins. The actions
// after it move with it, as a player times them by what the zombie does, not by the clock.
TEST_P(LevelSolution, SolutionWinsWithEachActionShifted) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    auto findings = proof.checkShifted();
    EXPECT_TRUE(findings.empty()) << described(findings, lc.name);
}

// A solution with an action to spare teaches less than it says: without any one it loses.
TEST_P(LevelSolution, EveryActionIsNeeded) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    auto findings = proof.checkRemoved();
    EXPECT_TRUE(findings.empty()) << described(findings, lc.name);
}

TEST_P(LevelSolution, MustNotWinInputsDoNotWin) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    auto findings = proof.checkMustNotWin();
    EXPECT_TRUE(findings.empty()) << described(findings, lc.name);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
