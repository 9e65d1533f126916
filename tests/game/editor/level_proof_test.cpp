// The proof of a level, in this process and in a child process of the game. Each proof plays
// the level several times over, so these are few and use small fixture levels.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "game/editor/EditorModel.hpp"
#include "game/editor/LevelProof.hpp"
#include "game/editor/ProofJob.hpp"
#include "tests/game/editor/editor_test_support.hpp"

namespace {

using namespace game;

LevelProof proofOf(const EditorDocument& doc, const editortest::ScratchDir& dir) {
    EXPECT_EQ(doc.save(dir / "level.level").error_or(""), "");
    auto proof = LevelProof::fromFile(dir / "level.level");
    EXPECT_TRUE(proof) << proof.error();
    return std::move(*proof);
}

// Times to the millisecond and taps by object name, as a recorded test play writes them.
TEST(LevelProof, RecordedSolutionOnAFixtureProves) {
    auto proof = LevelProof::fromFile(editortest::fixture("wall.level"));
    ASSERT_TRUE(proof) << proof.error();
    ProofOptions options;
    options.generatedProbes = true;
    ProofReport report = proof->run(options);
    EXPECT_TRUE(report.proven) << report.toJson().dump(2);
    EXPECT_TRUE(report.solutionWon);
    EXPECT_EQ(report.stars, 3);
    EXPECT_GT(report.score, 0);
}

// A level played from a file is none of the shipped levels, even when named like one: its win
// leaves their scores, stars and progress alone.
TEST(LevelProof, WinOfALevelFromAFileLeavesShippedProgressAlone) {
    editortest::ScratchDir dir;
    auto doc = EditorDocument::load(editortest::fixture("wall.level"));
    ASSERT_TRUE(doc) << doc.error();
    ASSERT_EQ(doc->save(dir / "level5.level").error_or(""), "");
    auto proof = LevelProof::fromFile(dir / "level5.level");
    ASSERT_TRUE(proof) << proof.error();
    LevelProof::SolutionRun run = proof->playSolution();
    ASSERT_EQ(run.outcome, RunOutcome::Won) << run.errors << run.loadError;
    for (const auto& [key, value] : run.prefs.items()) EXPECT_NE(key.rfind("level", 0), 0u) << key << " = " << value;
    EXPECT_EQ(run.interstitials, 0) << "a proof's win shows no ad";
}

TEST(LevelProof, MovedCellKeepsTheSolutionWinning) {
    editortest::ScratchDir dir;
    auto doc = EditorDocument::load(editortest::fixture("wall.level"));
    ASSERT_TRUE(doc) << doc.error();
    EditorModel model(*doc);
    EditResult moved = model.move({4, 3, 4, 3}, 1, 0);
    ASSERT_TRUE(moved.broken.empty());
    EXPECT_EQ(model.document().solution, std::vector<std::string>{"1.250 tap C_5_3"});
    LevelProof proof = proofOf(model.document(), dir);
    LevelProof::SolutionRun run = proof.playSolution();
    EXPECT_EQ(run.outcome, RunOutcome::Won) << run.errors << run.loadError;
    EXPECT_EQ(run.stars, 3);
}

// The fault: the fall line sat at a fixed height, so a zombie standing on row 36 of a 40-row
// grid had "fallen" at once and the level was lost within 2 s.
TEST(LevelProof, TallGridPlaysOnItsLowestRows) {
    auto proof = LevelProof::fromFile(editortest::fixture("tall.level"));
    ASSERT_TRUE(proof) << proof.error();
    EXPECT_TRUE(proof->checkIdle().empty());
    LevelProof::SolutionRun run = proof->playSolution();
    EXPECT_EQ(run.outcome, RunOutcome::Won) << run.errors << run.loadError;
    EXPECT_EQ(run.stars, 3);
}

// A solution that does not win says why in the maker's terms: the tap that found nothing
// (its block was painted over), the zombie that fell and when.
TEST(LevelProof, ALosingSolutionSaysWhichTapFoundNothingAndWhatFellWhen) {
    struct Case {
        std::vector<std::string> grid;
        std::vector<std::string> solution;
        const char* message;
    };
    const Case cases[] = {
        {{"..........", ".Z..C..B..", "##########"}, {"1.250 tap C_5_1"},
         "the solution does not win: its tap \"1.250 tap C_5_1\" found nothing at 1.25 s, and no zombie "
         "reached the brain in 60 s"},
        // Walled in above a cracked block, the zombie drops out when it goes.
        {{"..........", "..........", "#Z#....B..", "#C########"}, {"1.000 tap C_1_3"},
         "the solution does not win: the zombie from column 1, row 2 fell out of the level at "},
    };
    for (const Case& c : cases) {
        editortest::ScratchDir dir;
        EditorDocument doc;
        doc.grid = c.grid;
        doc.solution = c.solution;
        LevelProof proof = proofOf(doc, dir);
        const auto findings = proof.checkSolution();
        ASSERT_EQ(findings.size(), 1u) << c.solution[0];
        EXPECT_EQ(findings[0].message.rfind(c.message, 0), 0u) << findings[0].message;
    }
}

TEST(LevelProof, CheapWinShowsAsAFindingNamingIt) {
    auto proof = LevelProof::fromFile(editortest::fixture("cheap_win.level"));
    ASSERT_TRUE(proof) << proof.error();
    ProofReport report = proof->run();
    EXPECT_FALSE(report.proven);
    EXPECT_TRUE(report.solutionWon);
    ASSERT_EQ(report.findings.size(), 1u) << report.toJson().dump(2);
    EXPECT_EQ(report.findings[0].check, "mustNotWin");
    EXPECT_EQ(report.findings[0].message, "a cheap win: the level is won by \"tapping the wall at once\"");
    EXPECT_EQ(report.findings[0].line, "0.5 tap C_4_3");

    // A level that lists no inputs of its own is tried with the generated ones: tapping every
    // block in grid order wins here, through a block the solution never needs.
    editortest::ScratchDir dir;
    auto doc = EditorDocument::load(editortest::fixture("wall.level"));
    ASSERT_TRUE(doc) << doc.error();
    doc->set(0, 0, 'T');
    ProofOptions options;
    options.generatedProbes = true;
    auto findings = proofOf(*doc, dir).checkMustNotWin(options);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "a cheap win: the level is won by \"tapEverything\"");
    EXPECT_EQ(findings[0].line, "1.000 tap T_0_0");
}

// A level left alone ends its minute early only once it provably repeats: a zombie pacing
// before a wall ends the run before its minute is up, while one that reaches the brain after a long
// walk, alone or beside a pacing one far from it, is still seen to win.
TEST(LevelProof, IdleRunEndsEarlyOnlyWhenNothingCanChangeAnyMore) {
    struct Case {
        const char* file;
        RunOutcome outcome;
        bool endsEarly;
    };
    const Case cases[] = {
        {"wall.level", RunOutcome::Undecided, true},
        {"long_walk.level", RunOutcome::Won, false},
        {"pacer_and_walker.level", RunOutcome::Won, false},
    };
    for (const Case& c : cases) {
        auto proof = LevelProof::fromFile(editortest::fixture(c.file));
        ASSERT_TRUE(proof) << proof.error();
        // Asked to run the whole minute even for a level that wins by itself.
        LevelFile level = proof->level();
        level.idleWins = false;
        LevelProof idle(level, editortest::fixture(c.file));
        LevelProof::IdleRun run = idle.playIdle();
        ASSERT_EQ(run.loadError, "") << c.file;
        EXPECT_EQ(run.outcome, c.outcome) << c.file;
        if (c.endsEarly) {
            EXPECT_LT(run.endedAt, 59.0) << c.file << ": the pacing zombie repeats well within the minute";
        } else {
            EXPECT_GT(run.endedAt, 15.0) << c.file << ": won too soon for the fixture's walk";
        }
    }
}

TEST(ProofReport, ReadsBackWhatItWrites) {
    ProofReport r;
    r.findings.push_back({"shifted", "1.0 tap C_1_2", "late"});
    r.score = 600;
    r.stars = 3;
    auto back = ProofReport::fromJson(r.toJson());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->toJson(), r.toJson());
    EXPECT_EQ(ProofReport::fromJson({{"proven", "yes"}}).error_or(""), "proof report: /proven: expected true or false");
}

ProofJob::State waitFor(ProofJob& job) {
    for (int i = 0; i < 600 && job.poll() == ProofJob::State::Running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return job.state();
}

// The `--prove` command through the job that runs it: exit 0 proven, 1 a check failed, 2 a
// file the loader refuses (with its message).
TEST(ProofJob, ProvesInAChildProcessWithTheCommandsExitCodes) {
    editortest::ScratchDir dir;
    struct Case {
        const char* fixture;
        int exitCode;
        bool proven;
        const char* firstMessage;
    } cases[] = {
        {"wall.level", 0, true, ""},
        {"no_win.level", 1, false, "the solution does not win: no zombie reached the brain in 60 s"},
        // A file the game reads but cannot build: its legend names a prefab that is not there.
        {"broken.level", 2, false, "level.level: /objects/0/children/1/prefab: cannot open 'no_such_prefab.json'"},
    };
    for (const auto& c : cases) {
        EditorDocument doc;
        ProofJob job;
        job.setProgram(SHAMBLE_PROGRAM);
        job.setWorkFolder(dir.path());
        if (std::string(c.fixture) == "broken.level") {
            doc = EditorDocument::blank(10, 3);
            doc.legend = {{"Q", {{"prefab", "no_such_prefab.json"}}}};
            doc.grid = {"..........", ".Z..Q..B..", "##########"};
        } else {
            auto loaded = EditorDocument::load(editortest::fixture(c.fixture));
            ASSERT_TRUE(loaded) << loaded.error();
            doc = *loaded;
        }
        ASSERT_TRUE(job.start(doc)) << job.message();
        ASSERT_EQ(waitFor(job), ProofJob::State::Done) << c.fixture << ": " << job.message();
        EXPECT_EQ(job.exitCode(), c.exitCode) << c.fixture;
        EXPECT_EQ(job.report().proven, c.proven) << c.fixture;
        EXPECT_EQ(job.message().rfind(c.firstMessage, 0), 0u) << c.fixture << ": " << job.message();
    }
    // Nothing is left in the work folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// A file the loader refuses never becomes a document; the command names it with the loader's words.
TEST(ProofJob, ProveCommandRefusesABrokenFileWithTheLoadersMessage) {
    editortest::ScratchDir dir;
    const std::string file = editortest::fixture("broken.level"), report = dir / "report.json";
    const char* argv[] = {"shamble", "--prove", file.c_str(), "--report", report.c_str()};
    testing::internal::CaptureStdout();
    EXPECT_EQ(proveCommand(5, argv), 2);
    testing::internal::GetCapturedStdout();
    auto r = ProofReport::fromJson(nlohmann::json::parse(editortest::readFile(report)));
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->findings.size(), 1u);
    EXPECT_EQ(r->findings[0].message, "broken.level: /grid/1: row 1, column 4: unknown character 'Q' (not in the legend)");
    const char* bare[] = {"shamble", "--prove"};
    EXPECT_EQ(proveCommand(2, bare), 2);
}

TEST(ProofJob, ANewerStartEndsTheOlderChild) {
    editortest::ScratchDir dir;
    // What a crashed editor left behind goes; a running process's folder stays.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    std::filesystem::create_directories(dir / ("shamble-proof-" + std::to_string(gone) + "-1"));
    std::filesystem::create_directories(dir / ("shamble-proof-" + std::to_string(getppid()) + "-1"));
    auto doc = EditorDocument::load(editortest::fixture("wall.level"));
    ASSERT_TRUE(doc) << doc.error();
    ProofJob job;
    job.setProgram(SHAMBLE_PROGRAM);
    job.setWorkFolder(dir.path());
    ASSERT_TRUE(job.start(*doc));
    EXPECT_FALSE(std::filesystem::exists(dir / ("shamble-proof-" + std::to_string(gone) + "-1")));
    doc->set(0, 0, '#');
    ASSERT_TRUE(job.start(*doc));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // the older job's files are gone
    job.cancel();
    EXPECT_EQ(job.state(), ProofJob::State::Idle);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
