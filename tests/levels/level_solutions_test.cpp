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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/command_line.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/level/MainScript.hpp"
#include "game/levelfile/LevelFile.hpp"
#include "game/shop/Coins.hpp"
#include "game/state/GameData.hpp"
#include "tests/game/support/game_test_support.hpp"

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

// A whole game in-process on the real build list, preferences in memory, frames of 1/60 s.
class LevelRun {
public:
    explicit LevelRun(bool playSolution) {
        gametestsupport::resetGameProcessState();
        engine::RunOptions options;
        options.headless = true;
        options.playSolution = playSolution;
        engine::setRunOptions(options);
        engine::EngineConfig config;
        // A small screen: the check is about play, and drawing a minute of frames at full size
        // would cost most of its time.
        config.screenWidth = 320;
        config.screenHeight = 180;
        engine_ = gametestsupport::makeGameEngine(config);
    }
    ~LevelRun() {
        engine_.reset();
        engine::setRunOptions({});
        gametestsupport::resetGameState();
    }

    std::optional<std::string> load(const std::string& scene) { return engine_->scenes().loadSceneNow(scene); }
    // Plays input whose times count from now (just after the load, as for a stored solution).
    void play(std::vector<engine::ScriptedAction> actions) {
        for (auto& a : actions) a.time += time();
        engine::Input::playScript(std::move(actions));
    }
    void frame() { engine_->frame(1.0 / 60.0); }
    double time() const { return engine_->clock().unscaledTime; }

    std::vector<game::Coins*> coins() const {
        std::vector<game::Coins*> out;
        if (engine::GameObject* holder = engine::GameObject::find("Coins"))
            for (const auto& c : holder->children())
                if (auto* coin = c->getComponent<game::Coins>()) out.push_back(coin);
        return out;
    }

    std::string errors() const {
        std::string out;
        for (const auto& line : engine::log::lines())
            if (line.level == engine::log::Level::Error) out += line.text + "\n";
        return out;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

class LevelSolution : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSolution, SolutionWinsWithThreeStars) {
    const LevelCase& lc = GetParam();
    LevelRun run(true);
    auto error = run.load(lc.name);
    ASSERT_FALSE(error) << *error;
    double wonAt = -1.0;
    // The stars are saved when the board is in, 2.2 s after the win; a little more is waited.
    while (run.time() < 60.0 && (wonAt < 0.0 || run.time() < wonAt + 3.5)) {
        run.frame();
        if (wonAt < 0.0 && game::MainScript::isWin) wonAt = run.time();
    }
    ASSERT_TRUE(game::MainScript::isWin) << lc.name << " was not won by its solution\n" << run.errors();
    EXPECT_FALSE(game::MainScript::isFail);
    int score = engine::Prefs::getInt("levelScore_" + std::to_string(lc.number), 0);
    EXPECT_GE(score, 561);
    EXPECT_LE(score, 620);
    EXPECT_EQ(engine::Prefs::getInt("levelStar_" + std::to_string(lc.number - 1), 0), 3);
    EXPECT_EQ(engine::Prefs::getInt("levelPassed", 0), lc.number < game::GameData::totalLevel ? lc.number : 0);
    EXPECT_EQ(run.errors(), "");

    // Coins on the way are counted: every pick-up is saved at once, so the balance is what
    // the level's coins report as taken.
    int taken = 0;
    for (auto* coin : run.coins()) taken += coin->taken;
    RecordProperty("coinsTaken", taken);
    EXPECT_EQ(engine::Prefs::getInt("Coins", 0), taken * game::Coins::kValue);
    if (!run.coins().empty()) {
        EXPECT_GT(taken, 0) << lc.name << ": its solution walks past every coin";
    }
}

TEST_P(LevelSolution, IdleIsNotWonAndNotLostEarly) {
    const LevelCase& lc = GetParam();
    std::string parseError;
    auto file = game::LevelFile::load(lc.path, parseError);
    ASSERT_TRUE(file) << parseError;
    LevelRun run(false);
    auto error = run.load(lc.name);
    ASSERT_FALSE(error) << *error;
    while (run.time() < 2.0) run.frame();
    EXPECT_FALSE(game::MainScript::isFail) << lc.name << " is lost within 2 s of its start";
    if (file->idleWins) return;
    while (run.time() < 60.0 && !game::MainScript::isWin && !game::MainScript::isFail) run.frame();
    EXPECT_FALSE(game::MainScript::isWin) << lc.name << " wins without the player";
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

// How a scripted run ended: won, lost by a fall, or neither within the minute.
enum class Outcome { Won, Lost, Undecided };

const char* outcomeText(Outcome o) { return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost by a fall" : "undecided"; }

bool retryOffered() {
    engine::GameObject* notice = engine::GameObject::find("UICanvas/stuckNotice");
    return notice && notice->activeInHierarchy();
}

Outcome playLevel(const LevelCase& lc, std::vector<engine::ScriptedAction> actions) {
    LevelRun run(false);
    auto error = run.load(lc.name);
    if (error) {
        ADD_FAILURE() << *error;
        return Outcome::Undecided;
    }
    run.play(std::move(actions));
    while (run.time() < 60.0 && !game::MainScript::isWin && !game::MainScript::isFail) {
        run.frame();
        // Once every action has played and the level shows its retry offer, nothing has changed
        // for a long stretch: the zombies only repeat their pacing, so the rest of the minute
        // would end the same way.
        if (engine::Input::scriptFinished() && retryOffered()) break;
    }
    return game::MainScript::isWin ? Outcome::Won : game::MainScript::isFail ? Outcome::Lost : Outcome::Undecided;
}

std::optional<game::LevelFile> levelFile(const LevelCase& lc) {
    std::string parseError;
    auto file = game::LevelFile::load(lc.path, parseError);
    EXPECT_TRUE(file) << parseError;
    return file;
}

// A player's taps are never exact: any action 0.15 s early or late still wins. The actions
// after it move with it, as a player times them by what the zombie does, not by the clock.
TEST_P(LevelSolution, SolutionWinsWithEachActionShifted) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    auto file = levelFile(lc);
    ASSERT_TRUE(file);
    for (size_t i = 0; i < file->solution.size(); ++i) {
        for (double shift : {-0.15, 0.15}) {
            std::vector<engine::ScriptedAction> actions = file->solution;
            for (size_t j = i; j < actions.size(); ++j) actions[j].time = std::max(0.0, actions[j].time + shift);
            // Script times never decrease: an early action may come before the one it followed.
            std::stable_sort(actions.begin(), actions.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
            Outcome o = playLevel(lc, actions);
            EXPECT_EQ(o, Outcome::Won) << lc.name << ": \"" << file->solutionLines[i] << "\" and what follows "
                                       << (shift < 0 ? "0.15 s early: " : "0.15 s late: ") << outcomeText(o);
        }
    }
}

// A solution with an action to spare teaches less than it says: without any one it loses.
TEST_P(LevelSolution, EveryActionIsNeeded) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    auto file = levelFile(lc);
    ASSERT_TRUE(file);
    // Without its only action a level is left idle, which the idle test covers.
    if (file->solution.size() < 2) return;
    for (size_t i = 0; i < file->solution.size(); ++i) {
        std::vector<engine::ScriptedAction> actions = file->solution;
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
        Outcome o = playLevel(lc, actions);
        EXPECT_NE(o, Outcome::Won) << lc.name << " is won without \"" << file->solutionLines[i] << "\"";
    }
}

TEST_P(LevelSolution, MustNotWinInputsDoNotWin) {
    SKIP_VARIANTS_WHEN_SANITIZED();
    const LevelCase& lc = GetParam();
    auto file = levelFile(lc);
    ASSERT_TRUE(file);
    for (const auto& probe : file->mustNotWin) {
        Outcome o = playLevel(lc, probe.actions);
        std::string lines;
        for (const auto& l : probe.lines) lines += "\n  " + l;
        EXPECT_NE(o, Outcome::Won) << lc.name << " is won by \"" << probe.why << "\":" << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
