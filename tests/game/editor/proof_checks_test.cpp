// The checks a level's proof plays beside its solution: the cheap inputs made from the grid,
// the windows of the solution's actions, and runs that part from kept copies of the solution's
// run rather than from the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/editor/CheapInputs.hpp"
#include "game/editor/LevelProof.hpp"
#include "tests/game/editor/editor_test_support.hpp"

namespace {

using namespace game;

LevelFile parsed(nlohmann::json doc) {
    doc["version"] = 1;
    auto lf = LevelFile::parse(doc, "t.level");
    EXPECT_TRUE(lf) << lf.error();
    return lf ? *lf : LevelFile{};
}

// "1.00 tap X, 1.50 tap Y" for comparing inputs at a glance.
std::string described(const std::vector<engine::ScriptedAction>& actions) {
    std::string out;
    char buf[32];
    for (const auto& a : actions) {
        std::snprintf(buf, sizeof buf, "%.2f", a.time);
        out += (out.empty() ? "" : ", ") + std::string(buf) + " tap " + a.object;
    }
    return out;
}

LevelProof proofOf(const std::string& fixture) {
    auto proof = LevelProof::fromFile(editortest::fixture(fixture));
    EXPECT_TRUE(proof) << proof.error();
    return std::move(*proof);
}

TEST(CheapInputs, AreMadeFromTheGridAndTheSolution) {
    // Columns 1..4: a crate chain X_1_1-X_2_1 with cracked blocks beside it, a tough block,
    // two zombies; the solution fires the chain.
    LevelFile lf = parsed({{"grid", {".Z....z.", ".XXCT.C.", "########"}}, {"solution", {"3.0 tap X_2_1", "4.0 tap T_4_1"}}});
    CheapInputOptions options;
    options.levelTime = 3.0;
    std::map<std::string, std::vector<std::string>> byProbe;
    for (const CheapInput& in : cheapInputs(lf, options)) byProbe[in.probe].push_back(described(in.actions));

    EXPECT_EQ(byProbe["tapAll"], std::vector<std::string>{"1.00 tap X_1_1, 1.00 tap X_2_1, 1.00 tap C_3_1, 1.00 tap T_4_1, 1.00 tap C_6_1"});
    EXPECT_EQ(byProbe["sweepRight2"],
              std::vector<std::string>{"1.00 tap X_1_1, 1.50 tap X_2_1, 2.00 tap C_3_1, 2.50 tap T_4_1, 3.00 tap C_6_1"});
    EXPECT_EQ(byProbe["sweepLeft3"],
              std::vector<std::string>{"1.00 tap C_6_1, 1.33 tap T_4_1, 1.67 tap C_3_1, 2.00 tap X_2_1, 2.33 tap X_1_1"});
    // Six moments to 3 s; zombies and everything at once at every other one, the wait from 2.5 s.
    EXPECT_EQ(byProbe["waitThenTapAll"].size(), 1u);
    EXPECT_EQ(byProbe["tapZombies"], (std::vector<std::string>{"0.50 tap hero, 0.50 tap hero#2", "1.50 tap hero, 1.50 tap hero#2",
                                                               "2.50 tap hero, 2.50 tap hero#2"}));
    // The chain's second crate goes off with the first, so it has no taps of its own; each
    // zombie alone too, since there are two.
    const auto& single = byProbe["singleTap"];
    EXPECT_EQ(single.size(), 6u * 4u + 3u * 2u);
    EXPECT_EQ(std::count(single.begin(), single.end(), "2.00 tap X_2_1"), 0);
    EXPECT_EQ(std::count(single.begin(), single.end(), "2.00 tap C_3_1"), 1);
    EXPECT_EQ(std::count(single.begin(), single.end(), "1.50 tap hero#2"), 1);
    // The chain's job by hand: the cracked block beside it, at the crate's moment.
    EXPECT_EQ(byProbe["crateByHand"],
              (std::vector<std::string>{"3.00 tap C_3_1, 4.00 tap T_4_1", "3.00 tap C_3_1, 4.00 tap T_4_1"}));

    // Tapping just what a one-tap solution taps is that solution at another moment: no probe.
    LevelFile one = parsed({{"grid", {".Z.C.B", "######"}}, {"solution", {"1.0 tap C_3_0"}}});
    for (const CheapInput& in : cheapInputs(one, options)) EXPECT_NE(in.probe, "singleTap") << in.what;
}

// A copy of the run kept where a replay parts from the solution plays exactly as a replay
// from the load: every finding and window agree.
TEST(ProofChecks, CopiesOfTheRunPlayAsRunsFromTheLoad) {
    LevelProof proof = proofOf("timed_drop.level");
    ProofOptions options;
    options.workers = 2;
    ProofReport copied = proof.run(options);
    options.copies = false;
    options.workers = 1;
    ProofReport fromLoad = proof.run(options);
    EXPECT_EQ(copied.toJson().dump(), fromLoad.toJson().dump());
    EXPECT_GT(copied.runs, 20);
}

// A drop timed to the zombie's walk has a window well under a second around its moment; a
// wall that may go at any time has none.
TEST(ProofChecks, WindowsOfTimedAndUntimedActions) {
    ProofReport timed = proofOf("timed_drop.level").run();
    EXPECT_TRUE(timed.proven) << timed.toJson().dump(2);
    ASSERT_EQ(timed.windows.size(), 1u);
    const ActionWindow& w = timed.windows[0];
    EXPECT_TRUE(w.timed());
    EXPECT_GT(w.early, 0.15);
    EXPECT_GT(w.late, 0.15);
    EXPECT_LT(w.width(), 1.0);
    EXPECT_EQ(timed.narrowestWindow(), w.width());

    ProofReport untimed = proofOf("wall.level").run();
    ASSERT_EQ(untimed.windows.size(), 1u);
    EXPECT_TRUE(untimed.windows[0].lateOpen);
    EXPECT_FALSE(untimed.narrowestWindow());
}

// Turning both zombies wins where the lesson is to turn the second: a cheap win, named by its
// probe, until the level's "mayWin" lets it. Tapping the second zombie alone is the solution.
TEST(ProofChecks, CheapWinIsFoundUntilMayWinLetsIt) {
    LevelProof proof = proofOf("second_zombie.level");
    ProofReport report = proof.run();
    EXPECT_TRUE(report.solutionWon);
    ASSERT_EQ(report.findings.size(), 1u) << report.toJson().dump(2);
    EXPECT_EQ(report.findings[0].check, "cheapInput");
    EXPECT_EQ(report.findings[0].message, "a cheap win (tapZombies): the level is won by the zombies at 0.5 s");

    LevelFile allowed = proof.level();
    allowed.mayWin.push_back({"tapZombies", "the first zombie is penned in"});
    EXPECT_TRUE(LevelProof(allowed, editortest::fixture("second_zombie.level")).run().proven);
}

}  // namespace
