#pragma once
// LevelProof: the checks that make a level fair, run on a whole game with preferences in
// memory and frames of 1/60 s, so a run repeats exactly:
// - the stored solution wins (score and stars are reported; three stars are asked for);
// - left alone, the level is not lost within 2 s, nor won within 60 s unless it says it wins
//   by itself (idleWins);
// - with any one action 0.15 s earlier or later (the actions after it moving with it, as a
//   player times them by the zombie), the solution still wins;
// - without any one action of a solution of two or more, it does not win;
// - no must-not-win input wins, nor any of the cheap inputs a lazy player tries
//   (CheapInputs) unless the level's "mayWin" names its probe;
// - each action's window, how far it may move and still win, is measured.
// Runs share what they have in common: the solution is played once, in this process, and
// copies of it are kept at the moments the other runs part from it (RunCopies, forked
// processes where the platform has them); every run ends as soon as the level provably
// cannot change any more, or comes to a state whose end another run found (ProofMemo).
// The engine keeps process-wide state, so a proof owns the process while it runs: the editor
// runs it in a child process (ProofJob, `--prove`).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "game/editor/LevelRun.hpp"
#include "game/levelfile/LevelFile.hpp"

namespace game {

struct ProofFinding {
    // "file", "solution", "idle", "shifted", "removed", "mustNotWin", "cheapInput", "proof"
    std::string check;
    std::string line;     // the input line it is about; empty when none
    std::string message;  // plain words: "\"1.8 tap C_4_2\" and what follows 0.15 s late: lost by a fall"
};

// How far one action of the solution may move and still win, the actions after it either
// moving along or keeping their times (whichever wins): up to kLimit each way, to kStep.
struct ActionWindow {
    static constexpr double kLimit = 2.5;
    static constexpr double kStep = 0.05;
    std::string line;
    double early = 0.0, late = 0.0;           // how far it may go each way (seconds)
    bool earlyOpen = false, lateOpen = false;  // still won at the limit that way
    // Bounded both ways: a window. Open on a side (still won at the limit, or at the load),
    // it is only a deadline or a start, and no window.
    bool timed() const { return !earlyOpen && !lateOpen; }
    double width() const { return early + late; }
};

struct ProofReport {
    bool proven = false;
    std::vector<ProofFinding> findings;  // in check order: the first is the first failure
    bool solutionWon = false;
    int score = 0;
    int stars = 0;
    int coinsTaken = 0;
    std::vector<ActionWindow> windows;  // one per action of the solution, when measured
    double levelTime = 0.0;             // how long the level left alone shows something new
    int runs = 0;                       // runs played (those another run stood for aside)

    // The narrowest window of a timed action; none when no action is timed.
    std::optional<double> narrowestWindow() const;

    nlohmann::json toJson() const;
    static engine::Result<ProofReport> fromJson(const nlohmann::json& j);
};

struct ProofOptions {
    // Also replays the grid's generated must-not-win inputs ("tapEverything", "tapFirst") when
    // the level lists none of its own and the cheap inputs, which stand for them, are not played.
    bool generatedProbes = false;
    // Variant replays (shifted, removed, must-not-win, cheap inputs, windows); off: only the
    // solution and idle runs.
    bool variants = true;
    bool cheapInputs = true;
    bool windows = true;
    // Runs played at once (each in a process of its own).
    int workers = 1;
    // Runs part from copies of the solution's run kept where they part from it (RunCopies);
    // off: every run plays from the load, as where no process can be forked.
    bool copies = true;
};

// One input the check plays and what it must do.
struct CheckedInput {
    std::string check;  // as in ProofFinding
    std::string what;
    std::vector<engine::ScriptedAction> actions;
    bool mustWin = false;
};

class LevelProof {
public:
    // level as read from path. scene: the build list's name to load it by (shipped levels);
    // empty: the file at path is loaded directly.
    LevelProof(LevelFile level, std::string path, std::string scene = {});
    // Reads the file; a failure holds the loader's message.
    static engine::Result<LevelProof> fromFile(const std::string& path);

    const LevelFile& level() const { return level_; }
    // The assets folder the runs use; empty: the engine's default (SHAMBLE_ASSETS, the source tree).
    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // Runs that wait for nothing (the idle run, a replay past its last action) end as soon as
    // the level provably cannot change any more (engine::CycleWatch), and no
    // run is cut short by what another found; off: they run their whole minute (to compare).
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

    // Every check, sharing their runs. `solution` receives the solution's run when given.
    ProofReport run(const ProofOptions& options = {}, SolutionRun* solution = nullptr) const;

    // Every input the checks of `report` played, or would have played had none been cut short
    // by another: the solution, its shifts, its shortenings, the must-not-win and cheap inputs
    // (over the report's levelTime), and the last action's window edges (the last moments
    // that win).
    std::vector<CheckedInput> checkedInputs(const ProofReport& report, const ProofOptions& options = {}) const;

private:
    std::vector<LevelFile::Probe> mustNotWinProbes(const ProofOptions& options) const;

    LevelFile level_;
    std::string path_;
    std::string scene_;
    std::string assetsDir_;
    bool earlyEnd_ = true;
};

}  // namespace game
