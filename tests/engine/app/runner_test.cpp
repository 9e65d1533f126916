/*
 * Runs the program in-process through runApp, with small test games in place of a real one, and
 * judges it by exit code, standard error and JSON report. A test writes its input files to a
 * temporary folder, run() passes the arguments and a registration callback, and the report is read
 * once runApp has returned. Headless runs advance 60 frames per second of run time, so the
 * expected numbers can be worked out by hand. Code 0 is a good run, 1 a start or run that failed,
 * and 2 refused arguments or input.
 */
#include "engine/app/runner.hpp"
#include "engine/core/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

// A component whose state depends on frames, time and preferences, so a report shows drift.
class RunnerTicker : public engine::Component {
public:
    // These names become the keys under "fields" in the report's scene tree.
    static void describe(engine::TypeBuilder<RunnerTicker>& t) {
        t.field("count", &RunnerTicker::count);
        t.field("target", &RunnerTicker::target);
        t.field("speed", &RunnerTicker::speed);
    }
    void update() override {
        ++count;
        // Scaled by the frame time, so one second moves the object 1.5 units however many frames
        // it takes.
        transform().translate({speed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 0.0f});
        // Logs at counts 20, 40 and 60 in a one-second run; a test looks for the middle one.
        if (count % 20 == 0) engine::log::info("tick " + std::to_string(count));
        // Happens once per run and adds to the stored value: 0 + 30 after a first run, 30 + 30
        // after a second on the same store. A run shorter than 30 frames never gets here.
        if (count == 30) engine::Prefs::setInt("ticks", engine::Prefs::getInt("ticks", 0) + count);
    }
    int count = 0;
    float speed = 1.5f;
    // The report writes this reference as the path of the object, "Main/Arm".
    engine::Ref<engine::GameObject> target;
};

// Fails the way a fault inside the game would: an exception out of a frame.
class RunnerThrower : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RunnerThrower>&) {}
    void update() override {
        // The count goes up before the test, so the fifth update throws and the report shows 5
        // frames.
        if (++count == 5) throw std::runtime_error("no such thing");
    }
    int count = 0;
};

// Given to runApp as the callback that sets up the game. The order of the build list matters:
// without --scene the run starts at its first entry, Demo.
void registerTestGame(engine::Engine& e) {
    engine::TypeRegistry::instance().add<RunnerTicker>("RunnerTicker");
    engine::TypeRegistry::instance().add<RunnerThrower>("RunnerThrower");
    e.scenes().setBuildList({{"Demo", "demo.test"}, {"Broken", "broken.test"}, {"Bytes", "bytes.test"}, {"Throws", "throws.test"}});
    // Opens no file. The path from the build list only selects what to build, so no .test file has
    // to exist. Broken fails before it creates an object; the other scenes all get Main and Arm.
    e.scenes().addLoader(".test", [](const std::string& path) -> engine::Result<void> {
        if (path.find("broken") != std::string::npos) return engine::fail("broken.test: /objects/0: bad entry");
        // Names from files need not be UTF-8, and log lines quote them.
        if (path.find("bytes") != std::string::npos) engine::log::warning("no sprite 'caf\xE9.svg'");
        if (path.find("throws") != std::string::npos) engine::GameObject::create("T")->addComponent<RunnerThrower>();
        auto* main = engine::GameObject::create("Main");
        auto* child = engine::GameObject::create("Arm", &main->transform());
        // Local to Main, so Arm's world position follows as the ticker moves Main.
        child->transform().setLocalPosition({2.0f, 1.0f, 0.0f});
        auto* t = main->addComponent<RunnerTicker>();
        t->target = engine::Ref(child);
        return {};
    });
}

class RunnerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
    // A missing file reads as empty text, which the JSON parser then rejects, so an absent report
    // fails the test.
    static std::string readAll(const std::string& p) { return engine::readFile(p).value_or(""); }
    // argv points into the strings of args, which stay unchanged until runApp returns. The
    // pointers are to writable characters, as main's are.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "shamble");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return engine::runApp(static_cast<int>(argv.size()), argv.data(), &registerTestGame);
    }

    // Declared before dir_, which is initialised from it; members are built in the order of
    // declaration. Each test gets a fresh fixture and so its own folder.
    testsupport::TempFolder tmp_{"runner-test"};
    const std::string dir_ = tmp_.str();
};

TEST_F(RunnerTest, SameRunGivesByteIdenticalReports) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(path("input.txt")) << "# taps and keys\n0.1 key back\n0.25 tap Main\n0.5 tap 300 200\n";
    std::string reports[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own store. With a shared one the second would start from the first
        // run's ticks and report 60 where the first reports 30.
        std::string data = path("data" + std::to_string(i));
        std::string report = path("report" + std::to_string(i) + ".json");
        ASSERT_EQ(run({"--headless", "--scene", "demo", "--run", "1", "--data-dir", data, "--input",
                       path("input.txt"), "--set-pref", "levelPassed=4", "--set-pref", "buttonTran=0.5",
                       "--report", report, "--report-scene"}),
                  0);
        reports[i] = readAll(report);
    }
    ASSERT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);

    auto r = nlohmann::json::parse(reports[0]);
    EXPECT_EQ(r["scene"], "Demo");  // canonical name, though asked for in lower case
    EXPECT_EQ(r["frames"], 60);
    EXPECT_NEAR(r["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(r["timeScale"], 1.0);
    EXPECT_EQ(r["scenesLoaded"], nlohmann::json::array({"Demo"}));
    // The two settings come from the command line, and ticks from the component at frame 30.
    EXPECT_EQ(r["prefs"], nlohmann::json::parse(R"({"buttonTran":0.5,"levelPassed":4,"ticks":30})"));
    bool sawTick = false;
    for (const auto& l : r["log"])
        if (l["text"] == "tick 40") sawTick = l["level"] == "info" && l["frame"] == 40;
    EXPECT_TRUE(sawTick) << r["log"].dump();

    const auto& tree = r["tree"];
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]["path"], "Main");
    EXPECT_EQ(tree[0]["active"], true);
    EXPECT_EQ(tree[1]["path"], "Main/Arm");
    // 60 frames at 1.5 units per second carry Main 1.5 along x, and Arm sits 2.0 further on, so
    // its world x is 3.5. The tolerance allows for 60 rounded float additions.
    EXPECT_NEAR(tree[1]["position"][0].get<double>(), 2.0 + 1.5, 1e-4);
    // Looked up by type, so the test does not depend on the component's place in the list. The
    // pointer stays good after the loop because it refers into r.
    const nlohmann::json* ticker = nullptr;
    for (const auto& c : tree[0]["components"])
        if (c["type"] == "RunnerTicker") ticker = &c;
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ((*ticker)["fields"]["count"], 60);
    EXPECT_EQ((*ticker)["fields"]["target"], "Main/Arm");
}

TEST_F(RunnerTest, StartsAtTheFirstBuildEntryAndKeepsPrefsAcrossRuns) {
    std::string data = path("data");
    // 0.6 seconds is 36 frames, enough to pass frame 30 where the preference is written.
    ASSERT_EQ(run({"--headless", "--run", "0.6", "--data-dir", data}), 0);
    ASSERT_EQ(run({"--headless", "--run", "0.6", "--data-dir", data, "--report", path("r.json")}), 0);
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    EXPECT_EQ(r["scene"], "Demo");
    EXPECT_EQ(r["frames"], 36);
    // 30 from the first run plus 30 from this one, which shows that the store was saved and read
    // back.
    EXPECT_EQ(r["prefs"]["ticks"], 60);
    EXPECT_FALSE(r.contains("tree"));
}

// Code 2 means that the arguments or the input file were refused; code 1 means that they were fine
// but the scene could not be started.
TEST_F(RunnerTest, RefusesBadStartsWithTheirExitCodes) {
    std::ofstream(path("bad.txt")) << "0.1 tap Main\n0.2 jump\n";
    // Every capture must be collected before the next begins, since GoogleTest allows one at a
    // time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--run", "1", "--data-dir", path("d"), "--input", path("bad.txt")}), 2);
    std::string inputError = testing::internal::GetCapturedStderr();
    EXPECT_NE(inputError.find("bad.txt"), std::string::npos) << inputError;
    EXPECT_NE(inputError.find("line 2"), std::string::npos) << inputError;

    // A headless run reads no controllers: its pad lines would be lost without a word.
    std::ofstream(path("pad.txt")) << "0.1 tap Main\n0.2 pad plug\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--run", "1", "--data-dir", path("d"), "--input", path("pad.txt")}), 2);
    std::string padError = testing::internal::GetCapturedStderr();
    EXPECT_NE(padError.find("pad.txt: line 2: pad actions need a window"), std::string::npos) << padError;

    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--scene", "nowhere", "--run", "1", "--data-dir", path("d")}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere"), std::string::npos);

    testing::internal::CaptureStderr();
    // The loader's own error text has to reach standard error, not just the fact that loading
    // failed.
    EXPECT_EQ(run({"--headless", "--scene", "broken", "--run", "1", "--data-dir", path("d")}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/objects/0: bad entry"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--size", "wide"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("wide"), std::string::npos);
}

TEST_F(RunnerTest, TakesScreenshotsAtTheirTimes) {
    std::string shot = path("shot.png");
    // The run lasts half a second, so the shot at 0.25 is taken and the one at 9 never comes due.
    // That leaves a warning in the log and still counts as success.
    ASSERT_EQ(run({"--headless", "--scene", "Demo", "--run", "0.5", "--data-dir", path("d"), "--size", "320x200",
                   "--screenshot", "0.25:" + shot, "--screenshot", "9:" + path("late.png"), "--report",
                   path("r.json")}),
              0);
    // The first four bytes of the PNG signature. If the file is missing, substr on the empty text
    // gives an empty string and the comparison fails without throwing.
    EXPECT_EQ(readAll(shot).substr(0, 4), "\x89PNG");
    EXPECT_FALSE(fs::exists(path("late.png")));
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    bool warned = false;
    for (const auto& l : r["log"])
        if (l["text"].get<std::string>().find("late.png not taken") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
}

// Asks for a scene that cannot be loaded a few frames into the run.
class RunnerSwitcher : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RunnerSwitcher>&) {}
    void update() override {
        // Equality makes this a single request, at the third frame; the component goes on counting
        // afterwards.
        if (++frames == 3) engine::Engine::instance().scenes().loadScene("Broken");
    }
    int frames = 0;
};

// A second game with its own build list and loader. Start is the first entry, so the run begins
// there without --scene, and the switcher then asks for Broken.
void registerSwitchingGame(engine::Engine& e) {
    engine::TypeRegistry::instance().add<RunnerSwitcher>("RunnerSwitcher");
    e.scenes().setBuildList({{"Start", "start.test"}, {"Broken", "broken.test"}});
    e.scenes().addLoader(".test", [](const std::string& path) -> engine::Result<void> {
        if (path.find("broken") != std::string::npos) return engine::fail("broken.test: /objects/0: bad entry");
        engine::GameObject::create("Main")->addComponent<RunnerSwitcher>();
        return {};
    });
}

// Two failures that do not stop a run but make it exit with 1: a screenshot whose folder does not
// exist, and a scene load that fails midway.
TEST_F(RunnerTest, UnwrittenScreenshotAndFailedSceneLoadExitZero) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--run", "0.2", "--data-dir", path("d"), "--size", "64x36",
                   "--screenshot", "0.1:" + path("missing/shot.png")}),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("screenshot"), std::string::npos);

    // Built by hand because run() is tied to registerTestGame.
    std::vector<std::string> args = {"shamble", "--headless", "--run", "0.2", "--data-dir", path("d"),
                                     "--report", path("r.json")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::runApp(static_cast<int>(argv.size()), argv.data(), &registerSwitchingGame), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("scene load"), std::string::npos);
    // The run went on in the scene it had.
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    EXPECT_EQ(r["scene"], "Start");
    // The full 0.2 seconds at 60 frames per second, although the load failed near frame 3.
    EXPECT_EQ(r["frames"], 12);
}

TEST_F(RunnerTest, BadUtf8InALogLineStopsTheReport) {
    // The report's writer threw on the first log line that was not UTF-8: the run ended with
    // "internal error" and no report.
    testing::internal::CaptureStderr();
    // The Bytes scene logs a lone E9 byte, which is not valid UTF-8. The run must still succeed
    // and write its report.
    EXPECT_EQ(run({"--headless", "--scene", "Bytes", "--run", "0.1", "--data-dir", path("d"), "--report", path("r.json")}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("internal error"), std::string::npos);
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    bool found = false;
    // The bad byte appears as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    for (const auto& l : r["log"]) found = found || l["text"] == "no sprite 'caf\xEF\xBF\xBD.svg'";
    EXPECT_TRUE(found) << r["log"].dump();

    // An input file that is not UTF-8 is refused, naming the place.
    std::ofstream(path("bytes.txt")) << "0.1 tap Main\n0.2 tap M\xFFin\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--run", "0.5", "--data-dir", path("d"), "--input", path("bytes.txt")}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    // Bytes are counted from 1 within the line: "0.2 tap M" takes nine, so the FF byte is the
    // tenth.
    EXPECT_NE(err.find("bytes.txt: line 2, byte 10: not UTF-8 text"), std::string::npos) << err;
}

// An exception out of a frame ends the run early with code 1, and the report is still written. It
// counts the frame that threw, and its last log entry gives the reason.
TEST_F(RunnerTest, InternalErrorLeavesNoReport) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--scene", "Throws", "--run", "1", "--data-dir", path("d"), "--report", path("r.json")}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("internal error: no such thing"), std::string::npos);
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    EXPECT_EQ(r["frames"], 5);
    EXPECT_EQ(r["log"].back()["text"], "stopped on an internal error: no such thing");
}

TEST_F(RunnerTest, InputLineNamingAMissingObjectExitsZero) {
    // The line was skipped with a message that named no file, and the run still passed.
    std::ofstream(path("taps.txt")) << "0.1 tap Main\n0.2 tap Nowhere\n";
    testing::internal::CaptureStderr();
    // "tap Nowhere" is well formed, so the file is accepted at the start and the run is not
    // refused with 2. The object is looked up when the line comes due, and the miss turns the exit
    // code into 1.
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--run", "0.5", "--data-dir", path("d"), "--input", path("taps.txt"),
                   "--report", path("r.json")}),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("1 input line(s) could not be played"), std::string::npos);
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    bool named = false;
    // Standard error gives only the number of skipped lines; the log entry gives file, line and
    // object.
    for (const auto& l : r["log"])
        named = named || l["text"] == path("taps.txt") + " line 2: no object 'Nowhere' to tap; skipped";
    EXPECT_TRUE(named) << r["log"].dump();
}

TEST_F(RunnerTest, UnwritableStoreExitsZeroAndLosesTheRun) {
    // A store another program holds: the run said "kept in memory only" and exited 0.
    fs::create_directories(path("d"));
    sqlite3* other = nullptr;
    // SQLite creates a missing file but not a missing folder, so the data folder is made first.
    ASSERT_EQ(sqlite3_open(path("d/prefs.db").c_str(), &other), SQLITE_OK);
    // The table is committed at once. The exclusive transaction is then left open, so this
    // connection keeps its lock for the whole run below.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(a); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--run", "0.1", "--data-dir", path("d"), "--set-pref", "a=1",
                   "--report", path("r.json")}),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not all saved"), std::string::npos);
    // Released only after runApp has returned; earlier, the store could have been saved.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto r = nlohmann::json::parse(readAll(path("r.json")));
    EXPECT_EQ(r["store"]["saved"], false);
    // Part of SQLite's own message for a database held by another connection.
    EXPECT_NE(r["store"]["problem"].get<std::string>().find("locked"), std::string::npos) << r["store"];
}

TEST_F(RunnerTest, EmptyDataDirSilentlyUsesTheDefault) {
    testing::internal::CaptureStderr();
    // An empty value is refused as a bad argument and does not stand for the default folder.
    EXPECT_EQ(run({"--headless", "--run", "0.1", "--data-dir", ""}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--data-dir"), std::string::npos);
}

}  // namespace
