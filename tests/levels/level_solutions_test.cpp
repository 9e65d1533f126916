// Every level in assets/levels/ is proven as the editor proves a level: its stored solution
// must win with a full score and three stars (the coins it picks up are counted), it must not
// be won left alone (unless the file says it is a level that wins by itself), it must still
// win with any one action 0.15 s early or late, lose without any one of its actions, and none
// of its "mustNotWin" inputs nor the cheap inputs a lazy player tries may win, unless its
// "mayWin" says which and why. One proof a level plays all of that, sharing its runs; its
// figures must be those docs/levels.md gives for the level. Levels join by being added to the
// folder; each level is a test of its own, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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
    auto file = game::LevelFile::load(lc.path);
    EXPECT_TRUE(file) << file.error();
    return game::LevelProof(file ? std::move(*file) : game::LevelFile{}, lc.path, lc.name);
}

// The findings of one check as test output, one line each.
std::string described(const std::vector<game::ProofFinding>& findings, const std::string& level) {
    std::string out;
    for (const auto& f : findings) out += level + ": " + f.message + "\n";
    return out;
}

// The variant replays (shifted, shortened, must-not-win, cheap inputs, windows) run the same
// code as the solution and idle runs, many times over; under the sanitizers, which make every
// run several times slower, they are left to the check build so that the whole check stays
// within its time.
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

// A row of the ramp table in docs/levels.md:
// | level | idea | taps | narrowest window | difficulty |
struct RampRow {
    std::string idea;
    int taps = -1;
    std::string window;  // "0.62 s" or "untimed"
    int difficulty = 0;
};

std::map<int, RampRow> rampTable() {
    std::map<int, RampRow> out;
    std::ifstream in(fs::path(SHAMBLE_SOURCE_DIR) / "docs" / "levels.md");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        for (std::string cell; std::getline(ss, cell, '|');) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() < 5 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0]))) continue;
        out[std::stoi(cells[0])] = {cells[1], std::atoi(cells[2].c_str()), cells[3], std::atoi(cells[4].c_str())};
    }
    return out;
}

class LevelSolution : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSolution, ProvenAsDocumented) {
    const LevelCase& lc = GetParam();
    game::LevelProof proof = proofFor(lc);
    game::ProofOptions options;
    options.variants = !kSanitized;
    game::LevelProof::SolutionRun run;
    game::ProofReport report = proof.run(options, &run);
    EXPECT_TRUE(report.proven) << described(report.findings, lc.name);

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

    // The ramp table says what the level is, and its figures are the proof's.
    const auto table = rampTable();
    auto row = table.find(lc.number);
    ASSERT_NE(row, table.end()) << "docs/levels.md has no row for " << lc.name;
    EXPECT_FALSE(row->second.idea.empty());
    EXPECT_EQ(row->second.taps, static_cast<int>(proof.level().solution.size())) << lc.name << ": taps";
    EXPECT_GE(row->second.difficulty, 1);
    EXPECT_LE(row->second.difficulty, 5);
    if (kSanitized) return;
    if (auto narrowest = report.narrowestWindow()) {
        EXPECT_NEAR(std::atof(row->second.window.c_str()), *narrowest, game::ActionWindow::kStep + 0.011)
            << lc.name << ": narrowest window " << *narrowest << " s, docs/levels.md says " << row->second.window;
    } else {
        EXPECT_EQ(row->second.window, "untimed") << lc.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace

// The level's time (how long it shows something new when left alone) is what the cheap inputs'
// moments run to, so it must be the idle run's own end, whichever runs of the proof happen to
// finish first. Level 24 is left alone until its retry offer, a moment that hangs on when a
// run's last tap was; it once took a moment another run had taught.
TEST(LevelProofFigures, LevelTimeDoesNotHangOnWhichRunsEndFirst) {
    if (kSanitized) GTEST_SKIP() << "the variant runs are left to the check build";
    const auto levels = levelFiles();
    auto lc = std::find_if(levels.begin(), levels.end(), [](const LevelCase& c) { return c.number == 24; });
    ASSERT_NE(lc, levels.end());
    game::LevelProof proof = proofFor(*lc);
    const game::LevelProof::IdleRun idle = proof.playIdle();
    ASSERT_LT(idle.endedAt, 60.0);
    game::ProofOptions options;
    options.workers = 4;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(proof.run(options).levelTime, idle.endedAt, 1e-6) << "proof " << i + 1;
}
