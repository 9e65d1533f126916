#pragma once
// RunCopies: copies of a level run held at frame boundaries, each in a process of its own, from
// which variants of the run are played, so that what many runs of a proof have in common (the
// load, the stretch before the input they differ in) is played once. A copy is a forked
// process that waits for orders: go on to a later moment with its script, or play a variant
// from where it is in a process of its own (forked again), which reports its outcome through
// a pipe to this one. As many plays run at once as there are workers.
// Where no process can be forked (the browser build, or fork failing) every play runs from the
// level's load in this process instead, with the same outcome, only slower; such plays must
// come once the run that kept the copies has ended (one game at a time in a process).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/input/input_script.hpp"
#include "game/editor/LevelRun.hpp"

namespace game {

class ProofMemo;

class RunCopies {
public:
    // Which level the runs play, for plays that start from its load.
    struct Level {
        std::string scene;  // the build list's name; empty: the file at path
        std::string path;
        std::string assetsDir;
    };
    struct Play {
        int id = 0;
        std::vector<engine::ScriptedAction> actions;  // the whole input, times from the load
        bool idle = false;       // also tell whether the level is lost within its first 2 s
        bool onlyEarly = false;  // with idle: stop there (a level that wins by itself)
        bool record = false;     // bring back every frame's digests
        double recordUntil = 0.0;  // with record: no early end before this time (from the load)
        // With record: the level left alone's movers from frame aloneFirst on. Once this run's
        // movers part from them it can stand for no later run, so recordUntil holds it no longer.
        std::vector<std::uint64_t> alone;
        unsigned long long aloneFirst = 0;
        bool earlyEnd = true;
        bool retryOffer = true;
        // Ends on what other runs found (the memo); off: plays itself out, for an end that
        // does not hang on which runs happened to finish first.
        bool recall = true;
    };
    struct Result {
        int id = 0;
        RunOutcome outcome = RunOutcome::Undecided;
        RunEnd end = RunEnd::TimeUp;
        double endedAt = 0.0;
        bool lostEarly = false;
        unsigned long long firstFrame = 0, firstQuiet = 0;
        std::vector<std::uint64_t> movers, scene;  // when recorded
        std::string error;  // the play could not be made (a crash, a failed load): why
    };
    static constexpr double kLostEarlyWithin = 2.0;


    // fork: keep copies in processes of their own where the platform can; off: every play
    // starts from the load.
    RunCopies(Level level, ProofMemo* memo, int workers, bool fork = true);
    ~RunCopies();
    RunCopies(const RunCopies&) = delete;
    RunCopies& operator=(const RunCopies&) = delete;

    // Keeps a copy of `run` as it is now; `feed` is what it has been fed. The copy's id.
    int keep(LevelRun& run, const ScriptFeed& feed);
    // Moves a copy on, feeding it `script` (which agrees with what it was fed), to the last
    // frame boundary before which nothing from `until` on has been fed. A copy never goes back.
    void advance(int copy, double until, std::vector<engine::ScriptedAction> script);
    // Plays a variant from the copy where it stands (once the orders before are done); its
    // actions must agree with what the copy has fed. The result comes from next().
    void play(int copy, Play play);
    // The next result, waiting for it; none when nothing is outstanding.
    std::optional<Result> next();
    int outstanding() const { return outstanding_ + static_cast<int>(ready_.size()); }
    // How far a copy has been moved on (the moment given to its last advance).
    double position(int copy) const;

    // One play from the level's load, in this process.
    static Result playFromLoad(const Level& level, const Play& play, ProofMemo* memo);
    // A play from a run standing where the copy stands.
    static Result playFrom(LevelRun& run, ScriptFeed& feed, const Play& play, ProofMemo* memo);

private:
    struct Copy {
        pid_t pid = -1;   // -1: plays start from the load
        int orders = -1;  // the pipe the copy reads its orders from
        double position = 0.0;
    };
    void send(Copy& c, const std::string& message);
    std::optional<Result> readResult();
    void serve(LevelRun& run, ScriptFeed feed, int orders);  // the copy's loop; never returns

    Level level_;
    ProofMemo* memo_;
    int workers_;
    bool forking_ = true;
    std::vector<Copy> copies_;
    int results_[2] = {-1, -1};
    int outstanding_ = 0;
    std::deque<Result> ready_;
};

}  // namespace game
