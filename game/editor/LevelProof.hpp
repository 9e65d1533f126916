#pragma once
// LevelProof: the checks that make a level fair, run on a whole game in this process with
// preferences in memory and frames of 1/60 s, so a run repeats exactly:
// - the stored solution wins (score and stars are reported; three stars are asked for);
// - left alone, the level is not lost within 2 s, nor won within 60 s unless it says it wins
//   by itself (idleWins);
// - with any one action 0.15 s earlier or later (the actions after it moving with it, as a
//   player times them by the zombie), the solution still wins;
// - without any one action of a solution of two or more, it does not win;
// - no must-not-win input wins.
// The engine keeps process-wide state (one engine, the game's static flags), so a proof owns
// the process while it runs: the editor runs it in a child process (ProofJob, `--prove`).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "game/levelfile/LevelFile.hpp"

namespace game {

enum class RunOutcome { Won, Lost, Undecided };
// "won", "lost by a fall", "undecided".
const char* outcomeText(RunOutcome outcome);

struct ProofFinding {
    std::string check;    // "file", "solution", "idle", "shifted", "removed", "mustNotWin"
    std::string line;     // the input line it is about; empty when none
    std::string message;  // plain words: "\"1.8 tap C_4_2\" and what follows 0.15 s late: lost by a fall"
};

struct ProofReport {
    bool proven = false;
    std::vector<ProofFinding> findings;  // in check order: the first is the first failure
    bool solutionWon = false;
    int score = 0;
    int stars = 0;
    int coinsTaken = 0;

    nlohmann::json toJson() const;
    static std::optional<ProofReport> fromJson(const nlohmann::json& j, std::string& error);
};

struct ProofOptions {
    // Replays the grid's generated probes ("tapEverything", "tapFirst") when the level lists no
    // must-not-win inputs of its own, so that a cheap win shows before the level is shared.
    bool generatedProbes = false;
    // Variant replays (shifted, removed, must-not-win); off: only the solution and idle runs.
    bool variants = true;
};

class LevelProof {
public:
    // level as read from path. scene: the build list's name to load it by (shipped levels);
    // empty: the file at path is loaded directly.
    LevelProof(LevelFile level, std::string path, std::string scene = {});
    // Reads the file; none with the loader's message.
    static std::optional<LevelProof> fromFile(const std::string& path, std::string& error);

    const LevelFile& level() const { return level_; }
    // The assets folder the runs use; empty: the engine's default (SHAMBLE_ASSETS, the source tree).
    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // Runs that wait for nothing (the idle run, a replay past its last action) end as soon as
    // the level provably cannot change any more (engine::CycleWatch); off:
    // they run their whole minute (to compare).
    void setEarlyEnd(bool on) { earlyEnd_ = on; }

    struct SolutionRun {
        RunOutcome outcome = RunOutcome::Undecided;
        bool lost = false;  // the level's fail flag at the end of the run
        int score = 0;
        int stars = 0;
        int coinsTaken = 0;
        bool hasCoins = false;
        nlohmann::json prefs;  // the preference store after the run (what the win saved)
        std::string errors;    // error lines logged during the run
        int interstitials = 0;  // interstitial ads the game asked for (a proof asks for none)
        // Not won: why, in plain words ("its tap \"1.2 tap C_4_3\" found nothing at 1.20 s,
        // and the zombie from column 1, row 3 fell out of the level at 4.35 s").
        std::string why;
        std::string loadError;
    };
    // The stored solution, until 3.5 s after the win (the board saves the stars) or 60 s.
    SolutionRun playSolution() const;

    struct IdleRun {
        bool lostEarly = false;  // lost within 2 s
        RunOutcome outcome = RunOutcome::Undecided;  // after 60 s, or 2 s for a level that wins by itself
        double endedAt = 0.0;  // game time when the run stopped (before 60 s: nothing could change)
        std::string loadError;
    };
    IdleRun playIdle() const;

    // Scripted input with times counted from the load, until won, lost, 60 s, or, once the
    // last action has played, the retry offer (nothing changes after it) or a level that
    // provably cannot change any more.
    RunOutcome play(std::vector<engine::ScriptedAction> actions, std::string* loadError = nullptr) const;

    // The checks; each gives its findings (none: passed).
    std::vector<ProofFinding> checkSolution(SolutionRun* run = nullptr) const;
    std::vector<ProofFinding> checkIdle() const;
    std::vector<ProofFinding> checkShifted() const;
    std::vector<ProofFinding> checkRemoved() const;
    std::vector<ProofFinding> checkMustNotWin(const ProofOptions& options = {}) const;

    // Every check in the order above.
    ProofReport run(const ProofOptions& options = {}) const;

private:
    bool tapsOnlyWhatSolutionTaps(const LevelFile::Probe& probe) const;
    // play(), with a refused load added to findings.
    RunOutcome playNoting(std::vector<engine::ScriptedAction> actions, std::vector<ProofFinding>& findings) const;

    LevelFile level_;
    std::string path_;
    std::string scene_;
    std::string assetsDir_;
    bool earlyEnd_ = true;
};

}  // namespace game
