#pragma once
// LevelRun: one whole game in this process on the real build list, headless, preferences in
// memory, frames of 1/60 s, so that a run repeats exactly. One at a time: the engine and the
// game's flags are process-wide. ScriptFeed hands a run its scripted actions just before they
// fall due, so that a run copied at a frame boundary (RunCopies) can go on with other actions
// and play exactly as a run that had those from its start. playOut() plays a run to its end.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/input/input_script.hpp"

namespace engine {
class Engine;
}

namespace game {

class Coins;
class ProofMemo;

enum class RunOutcome { Won, Lost, Undecided };
// "won", "lost by a fall", "undecided".
const char* outcomeText(RunOutcome outcome);

class LevelRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kMinute = 60.0;

    LevelRun(bool playSolution, const std::string& assetsDir);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // scene: the build list's name (shipped levels); empty: the file at path. The error, if any.
    engine::Result<void> load(const std::string& scene, const std::string& path);
    void frame();
    double time() const;
    unsigned long long frameCount() const;

    RunOutcome outcome() const;
    bool retryOffered() const;
    std::vector<Coins*> coins() const;
    static std::string errors();
    // How often the game asked for an interstitial ad during the run.
    static int interstitials();

private:
    std::unique_ptr<engine::Engine> engine_;
};

// Actions with times counted from the load (`origin`, the run's time then), fed to the run's
// script player a little ahead of their time: before every frame, the actions due within
// kAhead. A copy of the run at a frame boundary may go on with any list that agrees with what
// it has fed (feedsBefore).
class ScriptFeed {
public:
    static constexpr double kAhead = 2.0 / 60.0;

    ScriptFeed() = default;
    ScriptFeed(std::vector<engine::ScriptedAction> actions, double origin);
    // Feeds what falls due within kAhead of `now`.
    void feed(double now);
    // The same actions as those fed so far, then others: the fed ones stay, the rest is replaced.
    void replace(std::vector<engine::ScriptedAction> actions);
    bool allFed() const { return fed_ >= actions_.size(); }
    size_t fedCount() const { return fed_; }
    const std::vector<engine::ScriptedAction>& actions() const { return actions_; }
    double origin() const { return origin_; }

private:
    std::vector<engine::ScriptedAction> actions_;
    size_t fed_ = 0;
    double origin_ = 0.0;
};

// Whether a run standing at frame boundary `now` may feed once more and still have fed nothing
// from `until` on. Feeding comes before each frame, so a run at a boundary has fed what falls
// due within kAhead of the boundary before it; it may take on any list that agrees with that.
inline bool feedsBefore(double now, double until) { return now + ScriptFeed::kAhead < until - 1e-9; }

// Two actions do the same thing at the same moment (their source lines aside).
bool sameAction(const engine::ScriptedAction& a, const engine::ScriptedAction& b);
// Sorted by time, equal times keeping their order (the order a script plays them in).
void sortByTime(std::vector<engine::ScriptedAction>& actions);
// The time from which two lists of actions differ: the earlier time of their first
// differing action (infinity when they are the same).
double divergence(const std::vector<engine::ScriptedAction>& a, const std::vector<engine::ScriptedAction>& b);

// How a run played out ended.
enum class RunEnd {
    Won,
    Lost,
    TimeUp,       // the minute is up
    Still,        // provably nothing can change any more (the cycle watch)
    RetryOffer,   // every action played and the level offers its retry (nothing changed for long)
    Known,        // came to a state whose outcome an earlier run found (the memo)
};

struct PlayedOut {
    RunOutcome outcome = RunOutcome::Undecided;
    RunEnd end = RunEnd::TimeUp;
    double endedAt = 0.0;  // run time when it stopped, or when the known outcome falls
    // Every frame's digests from the first frame the run was played from (when asked):
    // the level's actors as a player sees them (where, how fast, which way; 0 where the scene
    // could not be read whole), and the whole scene's state (0 where none could be given).
    unsigned long long firstFrame = 0;
    std::vector<std::uint64_t> movers, scene;
    // The first frame, from the run's last action on, with a whole-scene digest.
    unsigned long long firstQuiet = 0;
};

struct PlayOutOptions {
    bool earlyEnd = true;   // stop once nothing can change any more, or at the retry offer
    bool retryOffer = true; // with earlyEnd: also stop at the retry offer
    bool record = false;    // keep every frame's digests in the result
    ProofMemo* memo = nullptr;  // states of known outcome: looked up and added to
    bool recall = true;         // off: the memo is only added to
    // With record: the run time before which it ends only when won or lost, neither by the
    // watch nor by the memo (a recorded run stands for the runs that follow it over what it
    // recorded).
    double recordUntil = 0.0;
    // With record: the level left alone's movers from frame aloneFirst on; none: recordUntil
    // holds the run whatever it records. Once the run's movers part from these, what it records
    // can stand for no other run (LevelProof compares the two), and recordUntil holds it no longer.
    const std::vector<std::uint64_t>* alone = nullptr;
    unsigned long long aloneFirst = 0;
};

// Plays until won, lost, the minute is up or (with earlyEnd) nothing can change any more.
PlayedOut playOut(LevelRun& run, ScriptFeed& feed, const PlayOutOptions& options);

}  // namespace game
