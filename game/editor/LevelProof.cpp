#include "game/editor/LevelProof.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/editor/CheapInputs.hpp"
#include "game/editor/ProofMemo.hpp"
#include "game/editor/RunCopies.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/MainScript.hpp"
#include "game/level/brain.hpp"
#include "game/shop/Coins.hpp"
#include "game/state/GameData.hpp"
#include "game/ui/PanelMenu.hpp"

namespace game {

namespace {

using nlohmann::json;

constexpr double kShift = 0.15;
// The stars are saved when the board is in, 2.2 s after the win; a little more is waited.
constexpr double kAfterWin = 3.5;
constexpr double kFirstTap = 0.1;
// A family's next input plays as its first only if their bodies agree for as long as the first
// took to settle after its taps, and these frames more.
constexpr unsigned long long kCoverMargin = 6;
constexpr double kSettleAfterLevelTime = 1.0;

std::string quoted(const std::string& line) { return "\"" + line + "\""; }

std::string proofSeconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    return buf;
}

// The solution with actions from `from` on moved by `by` seconds (not before the load), in
// the order a script plays them.
std::vector<engine::ScriptedAction> shifted(const std::vector<engine::ScriptedAction>& solution, size_t from, double by) {
    std::vector<engine::ScriptedAction> out = solution;
    for (size_t j = from; j < out.size(); ++j) out[j].time = std::max(0.0, out[j].time + by);
    sortByTime(out);
    return out;
}

std::vector<engine::ScriptedAction> without(const std::vector<engine::ScriptedAction>& solution, size_t i) {
    std::vector<engine::ScriptedAction> out = solution;
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
}

std::vector<engine::ScriptedAction> before(const std::vector<engine::ScriptedAction>& solution, size_t i) {
    return {solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(i)};
}

// The first input line of a list, as the report quotes it.
std::string firstLine(const std::vector<engine::ScriptedAction>& actions) {
    if (actions.empty()) return "";
    const auto& a = actions.front();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", a.time);
    return std::string(buf) + (a.kind == engine::ScriptedAction::TapObject ? " tap " + a.object : " (input)");
}

// The zombies of a level by where they started: the cell a maker painted them in.
struct Walkers {
    std::vector<std::pair<engine::GameObject*, std::pair<int, int>>> cells;

    void note(const LevelFile& level) {
        engine::GameObject* root = engine::GameObject::find("Level");
        if (!root) return;
        for (const auto& child : root->children()) {
            if (!child->getComponent<CharactorAction>()) continue;
            const glm::vec3 p = child->transform().localPosition();
            const float pitch = LevelFile::kPitch;
            const int col = static_cast<int>(std::lround(p.x / pitch + 0.5f * static_cast<float>(level.width - 1)));
            const int row = static_cast<int>(std::lround(0.5f * static_cast<float>(level.grid.size() - 1) - (p.y + 0.5f * pitch) / pitch));
            cells.push_back({child.get(), {col, row}});
        }
    }
    // What fell out, in words: "the zombie from column 1, row 3", "the brain".
    std::string fallen() const {
        for (const auto& [g, cell] : cells)
            if (auto* walker = g->getComponent<CharactorAction>(); walker && walker->isDead)
                return "the zombie from column " + std::to_string(cell.first) + ", row " + std::to_string(cell.second);
        if (engine::GameObject* b = engine::GameObject::find("brain"))
            if (auto* goal = b->getComponent<brain>(); goal && goal->isDead) return "the brain";
        return "a zombie";
    }
};

// The taps of a scripted run that found nothing to tap, by their line of the script (from 1):
// the script player logs each one it skips ("<source> line N: no object 'X' to tap; skipped").
std::vector<int> missedTapLines() {
    std::vector<int> out;
    for (const auto& line : engine::log::lines()) {
        if (line.level != engine::log::Level::Error) continue;
        const size_t at = line.text.find(": no object '");
        size_t digits = at;
        while (digits != std::string::npos && digits > 0 && std::isdigit(static_cast<unsigned char>(line.text[digits - 1])))
            --digits;
        if (at != std::string::npos && digits < at && line.text.compare(digits >= 5 ? digits - 5 : 0, 5, "line ") == 0)
            out.push_back(std::atoi(line.text.c_str() + digits));
    }
    return out;
}

// One proof: the solution played in this process, copies of it kept where other runs part
// from it, and every other run played from a copy as results come in.
class Session {
public:
    struct Checks {
        bool solution = true, idle = true, shifted = true, removed = true, mustNotWin = true, cheap = true, windows = true;
    };

    Session(const LevelFile& lf, RunCopies::Level level, Checks checks, const ProofOptions& options, bool earlyEnd)
        : lf_(lf),
          level_(level),
          checks_(checks),
          options_(options),
          earlyEnd_(earlyEnd),
          copies_(level, earlyEnd ? &memo_ : nullptr, options.workers, options.copies) {}

    ProofReport run(LevelProof::SolutionRun* solutionOut);

private:
    using Done = std::function<void(const RunCopies::Result&)>;
    void submit(int copy, RunCopies::Play play, Done done);
    void pump();
    void finding(std::string check, std::string line, std::string message) {
        report_.findings.push_back({std::move(check), std::move(line), std::move(message)});
    }
    // A play that could not be made is the proof's own failure, said once.
    bool failed(const RunCopies::Result& r);

    void playSolutionHere();
    void startIdle();
    void startShiftsAndRemovals(size_t i);
    void earlySearch(size_t i, double lo, double hi);
    void lateSearch(size_t i, double lo, double hi);
    void late(size_t i, double by, Done done);     // the shift: what follows moves along
    void lateTry(size_t i, double by, Done done);  // a window's try (moveTry) from the late copy
    void moveTry(int copy, size_t i, double by, Done done);
    std::vector<engine::ScriptedAction> windowTry(size_t i, double by) const;
    void startCheap();
    void cheapNext();

    const LevelFile& lf_;
    RunCopies::Level level_;
    Checks checks_;
    ProofOptions options_;
    bool earlyEnd_;
    ProofMemo memo_;
    RunCopies copies_;
    ProofReport report_;
    LevelProof::SolutionRun solution_;
    unsigned long long loadFrame_ = 0;
    bool loaded_ = false;

    int k0_ = -1;
    std::vector<int> early_, late_;  // per action: copies at its time less the window's limit, and at its time
    std::map<int, Done> waiting_;
    int nextId_ = 0;
    bool proofFailed_ = false;

    // The idle run, which the cheap inputs part from.
    RunCopies::Result idle_;

    // The cheap inputs and must-not-win inputs, played in the order they part from the idle run.
    struct Pending {
        std::string check, probe, what;
        std::vector<engine::ScriptedAction> actions;
        std::string family;
        std::string line;  // its first input line as written, when it has one
    };
    std::vector<Pending> cheap_;
    size_t cheapAt_ = 0;
    std::vector<std::vector<Pending>> byHand_;  // per action: its crate's job done by hand

    // Per action, what its window's search has found.
    struct Search {
        double earlyWin = 0.0, lateWin = 0.0;  // the greatest move known to win each way
        bool earlyOpen = false, lateOpen = false;
        bool earlyShiftLost = false, lateShiftLost = false;
    };
    std::vector<Search> searches_;
    // The played inputs of a family, which later ones may play as.
    struct Lead {
        bool won = false;
        unsigned long long tapFrame = 0;
        RunCopies::Result result;
    };
    struct Family {
        bool outstanding = false;
        std::vector<Lead> leads;
    };
    std::map<std::string, Family> families_;
    std::set<std::string> reportedProbes_;
    void cheapResult(const Pending& p, bool won);
    unsigned long long frameOf(double t) const {
        return loadFrame_ + static_cast<unsigned long long>(std::ceil(t / LevelRun::kFrame - 1e-6));
    }
    bool covered(const Lead& lead, unsigned long long tapFrame) const;
    bool mayWin(const std::string& probe) const {
        return std::any_of(lf_.mayWin.begin(), lf_.mayWin.end(), [&](const auto& m) { return m.probe == probe; });
    }
};

void Session::submit(int copy, RunCopies::Play play, Done done) {
    play.id = nextId_++;
    waiting_[play.id] = std::move(done);
    ++report_.runs;
    copies_.play(copy, std::move(play));
}

bool Session::failed(const RunCopies::Result& r) {
    if (r.error.empty()) return false;
    if (!proofFailed_) finding("proof", "", r.error);
    proofFailed_ = true;
    return true;
}

void Session::pump() {
    while (auto r = copies_.next()) {
        auto it = waiting_.find(r->id);
        if (it == waiting_.end()) {
            failed(*r);
            continue;
        }
        Done done = std::move(it->second);
        waiting_.erase(it);
        if (failed(*r)) continue;
        done(*r);
    }
}

// The solution in this process, as a player would see it, keeping copies for the other runs.
void Session::playSolutionHere() {
    const auto& sol = lf_.solution;
    struct Keep {
        double at;  // runs from this copy part from the solution from here on
        size_t action;
        bool late;
    };
    std::vector<Keep> keeps;
    if (checks_.shifted || checks_.removed || checks_.windows || checks_.cheap)
        for (size_t i = 0; i < sol.size(); ++i) {
            keeps.push_back({sol[i].time - (checks_.windows ? ActionWindow::kLimit : kShift), i, false});
            keeps.push_back({sol[i].time, i, true});
        }
    std::stable_sort(keeps.begin(), keeps.end(), [](const Keep& a, const Keep& b) { return a.at < b.at; });
    early_.assign(sol.size(), -1);
    late_.assign(sol.size(), -1);

    LevelRun run(false, level_.assetsDir);
    if (auto loaded = run.load(level_.scene, level_.path); !loaded) {
        solution_.loadError = loaded.error();
        return;
    }
    loaded_ = true;
    const double origin = run.time();
    loadFrame_ = run.frameCount();
    // Before anything is fed: the copy the idle and cheap runs part from.
    k0_ = copies_.keep(run, ScriptFeed({}, origin));
    ScriptFeed feed(sol, origin);
    size_t nextKeep = 0;
    auto keepDue = [&] {
        while (nextKeep < keeps.size() && !feedsBefore(run.time(), origin + keeps[nextKeep].at)) {
            const Keep& k = keeps[nextKeep++];
            (k.late ? late_ : early_)[k.action] = copies_.keep(run, feed);
        }
    };
    double wonAt = -1.0, fellAt = -1.0;
    Walkers walkers;
    walkers.note(lf_);
    std::string fallen;
    const bool solutionRun = checks_.solution && !sol.empty();
    while (run.time() < origin + LevelRun::kMinute) {
        keepDue();
        if (nextKeep >= keeps.size() && !solutionRun) break;
        if (wonAt >= 0.0 && run.time() >= wonAt + kAfterWin) break;
        feed.feed(run.time());
        run.frame();
        if (fellAt < 0.0 && MainScript::flags().isFail) {
            fellAt = run.time() - origin;
            fallen = walkers.fallen();
        }
        if (wonAt < 0.0 && MainScript::flags().isWin) {
            wonAt = run.time();
            GameData* data = GameData::getInstance();
            solution_.score = data->cLevelScore;
            solution_.stars = PanelMenu::starsFor(data->cLevelScore, data->getBestScore());
        }
    }
    // Copies not kept by now part after the minute or after the solution's end: they stand
    // at the end.
    while (nextKeep < keeps.size()) {
        const Keep& k = keeps[nextKeep++];
        (k.late ? late_ : early_)[k.action] = copies_.keep(run, feed);
    }
    solution_.outcome = wonAt >= 0.0 ? RunOutcome::Won : run.outcome();
    solution_.lost = MainScript::flags().isFail;
    for (auto* coin : run.coins()) solution_.coinsTaken += coin->taken;
    solution_.hasCoins = !run.coins().empty();
    solution_.prefs = engine::Prefs::all();
    solution_.errors = LevelRun::errors();
    if (solution_.outcome != RunOutcome::Won) {
        // Why, in the maker's terms: the first tap that found nothing, then how the run ended.
        std::vector<std::string> why;
        for (int n : missedTapLines())
            if (n >= 1 && static_cast<size_t>(n) <= sol.size()) {
                const size_t i = static_cast<size_t>(n - 1);
                why.push_back("its tap " + quoted(lf_.solutionLines[i]) + " found nothing at " +
                              proofSeconds(sol[i].time) + " s");
                break;
            }
        if (fellAt >= 0.0) why.push_back(fallen + " fell out of the level at " + proofSeconds(fellAt) + " s");
        else why.push_back("no zombie reached the brain in " + std::to_string(static_cast<int>(LevelRun::kMinute)) + " s");
        solution_.why = why.size() == 1 ? why[0] : why[0] + ", and " + why[1];
    }
    solution_.interstitials = LevelRun::interstitials();
}

void Session::startIdle() {
    RunCopies::Play p;
    p.idle = true;
    // A level that wins by itself is only watched for an early loss, and no input is cheap.
    p.onlyEarly = lf_.idleWins;
    p.record = checks_.cheap && earlyEnd_ && !lf_.idleWins;
    // Its end is the level's time, over which the cheap inputs are made: it must not hang on
    // which other runs taught the memo first (an end another run saw at its retry offer is
    // timed from that run's last tap).
    p.recall = false;
    submit(k0_, p, [this](const RunCopies::Result& r) {
        idle_ = r;
        report_.levelTime = r.end == RunEnd::TimeUp ? LevelRun::kMinute : r.endedAt;
        if (checks_.idle) {
            if (r.lostEarly) finding("idle", "", "left alone, the level is lost within 2 s of its start");
            else if (!lf_.idleWins && r.outcome == RunOutcome::Won)
                finding("idle", "", "left alone, the level is won without the player");
        }
        if (checks_.cheap || checks_.mustNotWin) startCheap();
    });
}

void Session::startShiftsAndRemovals(size_t i) {
    const auto& sol = lf_.solution;
    const std::string& line = lf_.solutionLines[i];
    if (checks_.removed && sol.size() >= 2) {
        RunCopies::Play p;
        p.actions = without(sol, i);
        submit(late_[i], p, [this, line](const RunCopies::Result& r) {
            if (r.outcome == RunOutcome::Won)
                finding("removed", line, "the level is won without " + quoted(line) + ": that action is not needed");
        });
    }
    for (const Pending& pend : byHand_[i]) {
        RunCopies::Play p;
        p.actions = pend.actions;
        submit(late_[i], p, [this, pend](const RunCopies::Result& r) { cheapResult(pend, r.outcome == RunOutcome::Won); });
    }
    if (!(checks_.shifted || checks_.windows)) return;
    const double t = sol[i].time;
    // The shifts move what follows along; a window moves the action alone (what follows is
    // timed by the zombie, not by this tap). For the last action the two are one.
    const bool last = i + 1 == sol.size();
    // Late: every try parts from the solution at the action's own time.
    late(i, kShift, [this, i, line, last](const RunCopies::Result& r) {
        Search& s = searches_[i];
        if (r.outcome == RunOutcome::Won) {
            if (last) s.lateWin = std::max(s.lateWin, kShift);
            return;
        }
        if (last) s.lateShiftLost = true;
        if (checks_.shifted) finding("shifted", line, quoted(line) + " and what follows 0.15 s late: " + outcomeText(r.outcome));
    });
    const double lateLimit = std::min(ActionWindow::kLimit, LevelRun::kMinute - t);
    const double known = last ? kShift : 0.0;
    if (checks_.windows && lateLimit > known)
        lateTry(i, lateLimit, [this, i, lateLimit, known](const RunCopies::Result& r) {
            Search& s = searches_[i];
            if (r.outcome == RunOutcome::Won) {
                s.lateWin = lateLimit;
                s.lateOpen = true;
            } else {
                lateSearch(i, known, lateLimit);
            }
        });
    // Early: from the copy kept the window's limit before the action (or at the load), moved
    // on as tries lose.
    // Not before the level's first frames are played: a tap in the very first frame comes
    // before the level is there to take it, and no player can tap sooner than this anyway.
    const double earlyLimit = std::min(ActionWindow::kLimit, t - kFirstTap);
    if (!checks_.windows || earlyLimit <= known) {
        earlySearch(i, -1.0, -1.0);
        return;
    }
    moveTry(early_[i], i, -earlyLimit, [this, i, earlyLimit, known](const RunCopies::Result& r) {
        Search& s = searches_[i];
        if (r.outcome == RunOutcome::Won) {
            // Moved as far as the limit, or to the load, it still wins.
            s.earlyWin = earlyLimit;
            s.earlyOpen = true;
            earlySearch(i, -1.0, -1.0);
        } else {
            earlySearch(i, earlyLimit, known);
        }
    });
}

void Session::late(size_t i, double by, Done done) {
    RunCopies::Play p;
    p.actions = shifted(lf_.solution, i, by);
    submit(late_[i], p, std::move(done));
}

void Session::lateTry(size_t i, double by, Done done) { moveTry(late_[i], i, by, std::move(done)); }

// A move of one action wins when the level is won with what follows moved along (it was
// timed by what this action changed) or left where it was (timed by the zombie alone): a
// player would time it either way. The first that wins decides; for the last action the
// two are one.
void Session::moveTry(int copy, size_t i, double by, Done done) {
    RunCopies::Play p;
    p.actions = shifted(lf_.solution, i, by);
    const bool last = i + 1 == lf_.solution.size();
    submit(copy, p, [this, copy, i, by, last, done = std::move(done)](const RunCopies::Result& r) {
        if (r.outcome == RunOutcome::Won || last) return done(r);
        RunCopies::Play alone;
        alone.actions = windowTry(i, by);
        submit(copy, alone, done);
    });
}

std::vector<engine::ScriptedAction> Session::windowTry(size_t i, double by) const {
    std::vector<engine::ScriptedAction> out = lf_.solution;
    out[i].time = std::max(0.0, out[i].time + by);
    sortByTime(out);
    return out;
}

// lo: the least move known to lose; hi: the greatest taken to win. Ends with the 0.15 s shift
// itself, once the copy may be moved on to it.
void Session::earlySearch(size_t i, double lo, double hi) {
    const auto& sol = lf_.solution;
    const double t = sol[i].time;
    if (lo > 0.0 && lo - hi > ActionWindow::kStep + 1e-9) {
        // The middle, on a frame.
        const double mid = std::round(0.5 * (lo + hi) / LevelRun::kFrame) * LevelRun::kFrame;
        moveTry(early_[i], i, -mid, [this, i, lo, hi, mid, t](const RunCopies::Result& r) {
            if (r.outcome == RunOutcome::Won) {
                searches_[i].earlyWin = std::max(searches_[i].earlyWin, mid);
                earlySearch(i, lo, mid);
            } else {
                // Later tries part after this one: the copy goes on to it.
                copies_.advance(early_[i], t - mid, before(lf_.solution, i));
                earlySearch(i, mid, hi);
            }
        });
        return;
    }
    const std::string& line = lf_.solutionLines[i];
    copies_.advance(early_[i], t - kShift, before(sol, i));
    RunCopies::Play p;
    p.actions = shifted(sol, i, -kShift);
    const bool last = i + 1 == sol.size();
    submit(early_[i], p, [this, i, line, t, last](const RunCopies::Result& r) {
        Search& s = searches_[i];
        if (r.outcome == RunOutcome::Won) {
            if (!last) return;
            s.earlyWin = std::max(s.earlyWin, std::min(kShift, t));
            // An action within 0.15 s of the load cannot go earlier than the load.
            if (t <= kShift + kFirstTap + 1e-9) s.earlyOpen = true;
            return;
        }
        if (last) s.earlyShiftLost = true;
        if (checks_.shifted) finding("shifted", line, quoted(line) + " and what follows 0.15 s early: " + outcomeText(r.outcome));
    });
}

// lo: the greatest delay known to win; hi: the least known to lose.
void Session::lateSearch(size_t i, double lo, double hi) {
    if (hi - lo <= ActionWindow::kStep + 1e-9) return;
    const double mid = std::round(0.5 * (lo + hi) / LevelRun::kFrame) * LevelRun::kFrame;
    lateTry(i, mid, [this, i, lo, hi, mid](const RunCopies::Result& r) {
        if (r.outcome == RunOutcome::Won) {
            searches_[i].lateWin = std::max(searches_[i].lateWin, mid);
            lateSearch(i, mid, hi);
        } else {
            lateSearch(i, lo, mid);
        }
    });
}

void Session::startCheap() {
    std::vector<Pending> all;
    if (checks_.mustNotWin)
        for (const auto& probe : lf_.mustNotWin)
            all.push_back({"mustNotWin", "", probe.why, probe.actions, "", probe.lines.empty() ? "" : probe.lines.front()});
    if (checks_.cheap && !lf_.idleWins) {
        CheapInputOptions o;
        o.levelTime = report_.levelTime;
        o.solutionToo = false;
        for (CheapInput& in : cheapInputs(lf_, o)) {
            if (mayWin(in.probe)) continue;
            all.push_back({"cheapInput", in.probe, in.what, std::move(in.actions), earlyEnd_ ? in.family : "", ""});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Pending& a, const Pending& b) {
        return (a.actions.empty() ? 0.0 : a.actions.front().time) < (b.actions.empty() ? 0.0 : b.actions.front().time);
    });
    cheap_.insert(cheap_.end(), std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
    cheapNext();
}

void Session::cheapResult(const Pending& p, bool won) {
    if (!won) return;
    if (p.check == "mustNotWin") {
        finding("mustNotWin", p.line.empty() ? firstLine(p.actions) : p.line, "a cheap win: the level is won by " + quoted(p.what));
        return;
    }
    // One finding a probe: the first input of it that wins.
    if (!reportedProbes_.insert(p.probe).second) return;
    finding("cheapInput", firstLine(p.actions), "a cheap win (" + p.probe + "): the level is won by " + p.what);
}

bool Session::covered(const Lead& lead, unsigned long long tapFrame) const {
    const RunCopies::Result& r = lead.result;
    if (!r.error.empty() || r.firstQuiet == 0 || r.movers.empty() || idle_.movers.empty() || tapFrame < r.firstQuiet) return false;
    const unsigned long long settle = r.firstQuiet - lead.tapFrame + kCoverMargin;
    for (unsigned long long f = tapFrame; f <= tapFrame + settle; ++f) {
        if (f < r.firstFrame || f - r.firstFrame >= r.movers.size()) return false;
        if (f < idle_.firstFrame || f - idle_.firstFrame >= idle_.movers.size()) return false;
        const std::uint64_t mine = r.movers[f - r.firstFrame], alone = idle_.movers[f - idle_.firstFrame];
        if (mine == 0 || mine != alone) return false;
    }
    return true;
}

void Session::cheapNext() {
    while (cheapAt_ < cheap_.size()) {
        const Pending& p = cheap_[cheapAt_];
        const double at = p.actions.empty() ? 0.0 : p.actions.front().time;
        if (!p.family.empty()) {
            Family& family = families_[p.family];
            if (family.outstanding) return;  // its last played one's result decides whether this one plays
            const unsigned long long tapFrame = frameOf(at);
            auto lead = std::find_if(family.leads.rbegin(), family.leads.rend(),
                                     [&](const Lead& l) { return covered(l, tapFrame); });
            if (lead != family.leads.rend()) {
                cheapResult(p, lead->won);
                ++cheapAt_;
                continue;
            }
        }
        ++cheapAt_;
        copies_.advance(k0_, at, {});
        RunCopies::Play play;
        play.actions = p.actions;
        play.record = !p.family.empty();
        // A family's played input goes on while the idle run has moments to compare and its
        // movers agree with the idle run's, so that it may stand for the family's inputs at all
        // of them; once they part it can stand for none after, and ends as any run does.
        play.recordUntil = report_.levelTime + kSettleAfterLevelTime;
        if (play.record) {
            play.alone = idle_.movers;
            play.aloneFirst = idle_.firstFrame;
        }
        if (!p.family.empty()) families_[p.family].outstanding = true;
        const size_t index = cheapAt_ - 1;
        submit(k0_, play, [this, index, at](const RunCopies::Result& r) {
            const Pending& done = cheap_[index];
            const bool won = r.outcome == RunOutcome::Won;
            if (!done.family.empty()) {
                Family& family = families_[done.family];
                family.outstanding = false;
                family.leads.push_back({won, frameOf(at), r});
            }
            cheapResult(done, won);
            cheapNext();
        });
    }
}

ProofReport Session::run(LevelProof::SolutionRun* solutionOut) {
    const auto& sol = lf_.solution;
    searches_.assign(sol.size(), Search{});
    byHand_.assign(sol.size(), {});
    if (checks_.cheap) {
        // A crate's job by hand parts from the solution where the crate would go off.
        for (CheapInput& in : cheapInputs(lf_, {LevelRun::kMinute, true})) {
            if (in.probe != "crateByHand" || mayWin(in.probe)) continue;
            const double d = divergence(in.actions, sol);
            for (size_t i = 0; i < sol.size(); ++i)
                if (std::fabs(sol[i].time - d) < 1e-9) {
                    byHand_[i].push_back({"cheapInput", in.probe, in.what, std::move(in.actions), "", ""});
                    break;
                }
        }
    }
    if (checks_.solution && sol.empty())
        finding("solution", "", "the level has no solution: record one by winning a test play");
    playSolutionHere();
    if (!solution_.loadError.empty()) {
        finding("file", "", solution_.loadError);
    } else {
        if (checks_.solution && !sol.empty()) {
            if (solution_.outcome != RunOutcome::Won)
                finding("solution", "", "the solution does not win: " + solution_.why);
            else if (solution_.stars < 3)
                finding("solution", "", "the solution wins with " + std::to_string(solution_.stars) + " of 3 stars (score " +
                                            std::to_string(solution_.score) + ")");
        }
        if (checks_.idle || checks_.cheap || checks_.mustNotWin) startIdle();
        for (size_t i = 0; i < sol.size(); ++i)
            if (checks_.shifted || checks_.removed || checks_.windows || checks_.cheap) startShiftsAndRemovals(i);
        pump();
    }
    report_.solutionWon = solution_.outcome == RunOutcome::Won;
    report_.score = solution_.score;
    report_.stars = solution_.stars;
    report_.coinsTaken = solution_.coinsTaken;
    if (solutionOut) *solutionOut = solution_;
    if (checks_.windows && loaded_)
        for (size_t i = 0; i < sol.size(); ++i) {
            const Search& s = searches_[i];
            ActionWindow w;
            w.line = lf_.solutionLines[i];
            w.early = s.earlyShiftLost ? 0.0 : s.earlyWin;
            w.late = s.lateShiftLost ? 0.0 : s.lateWin;
            w.earlyOpen = s.earlyOpen && !s.earlyShiftLost;
            w.lateOpen = s.lateOpen && !s.lateShiftLost;
            report_.windows.push_back(w);
        }
    return std::move(report_);
}

// Findings in check order; a level that does not build fails every run alike: that one
// cause leads, said once.
void order(ProofReport& report) {
    static const char* const kOrder[] = {"file", "proof", "solution", "idle", "shifted", "removed", "mustNotWin", "cheapInput"};
    std::vector<ProofFinding> ordered;
    for (const char* check : kOrder)
        for (const auto& f : report.findings)
            if (f.check == check && std::none_of(ordered.begin(), ordered.end(), [&](const auto& o) {
                    return o.check == "file" && f.check == "file" && o.message == f.message;
                }))
                ordered.push_back(f);
    report.findings = std::move(ordered);
    report.proven = report.findings.empty();
}

}  // namespace

std::optional<double> ProofReport::narrowestWindow() const {
    std::optional<double> out;
    for (const auto& w : windows)
        if (w.timed() && (!out || w.width() < *out)) out = w.width();
    return out;
}

json ProofReport::toJson() const {
    json f = json::array();
    for (const auto& x : findings) f.push_back({{"check", x.check}, {"line", x.line}, {"message", x.message}});
    json w = json::array();
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    for (const auto& x : windows)
        w.push_back({{"line", x.line},
                     {"early", round2(x.early)},
                     {"late", round2(x.late)},
                     {"earlyOpen", x.earlyOpen},
                     {"lateOpen", x.lateOpen},
                     {"timed", x.timed()}});
    json j = {{"proven", proven},         {"solutionWon", solutionWon}, {"score", score},
              {"stars", stars},           {"coinsTaken", coinsTaken},   {"findings", std::move(f)},
              {"windows", std::move(w)},  {"levelTime", round2(levelTime)}, {"runs", runs}};
    auto narrowest = narrowestWindow();
    j["narrowestWindow"] = narrowest ? json(round2(*narrowest)) : json(nullptr);
    return j;
}

engine::Result<ProofReport> ProofReport::fromJson(const json& j) {
    auto bad = [](const std::string& where, const std::string& what) {
        return engine::fail("proof report: " + where + ": " + what);
    };
    if (!j.is_object()) return bad("", "expected an object");
    ProofReport r;
    for (const char* key : {"proven", "solutionWon"})
        if (!j.contains(key) || !j[key].is_boolean()) return bad(std::string("/") + key, "expected true or false");
    for (const char* key : {"score", "stars", "coinsTaken"})
        if (!j.contains(key) || !j[key].is_number_integer()) return bad(std::string("/") + key, "expected a whole number");
    if (!j.contains("findings") || !j["findings"].is_array()) return bad("/findings", "expected an array");
    r.proven = j["proven"].get<bool>();
    r.solutionWon = j["solutionWon"].get<bool>();
    r.score = j["score"].get<int>();
    r.stars = j["stars"].get<int>();
    r.coinsTaken = j["coinsTaken"].get<int>();
    for (size_t i = 0; i < j["findings"].size(); ++i) {
        const json& f = j["findings"][i];
        const std::string at = "/findings/" + std::to_string(i);
        if (!f.is_object()) return bad(at, "expected an object");
        for (const char* key : {"check", "line", "message"})
            if (!f.contains(key) || !f[key].is_string()) return bad(at + "/" + key, "expected a string");
        r.findings.push_back({f["check"].get<std::string>(), f["line"].get<std::string>(), f["message"].get<std::string>()});
    }
    // Reports of older programs have no windows.
    if (j.contains("windows")) {
        if (!j["windows"].is_array()) return bad("/windows", "expected an array");
        for (size_t i = 0; i < j["windows"].size(); ++i) {
            const json& w = j["windows"][i];
            const std::string at = "/windows/" + std::to_string(i);
            if (!w.is_object() || !w.contains("line") || !w["line"].is_string() || !w.contains("early") ||
                !w["early"].is_number() || !w.contains("late") || !w["late"].is_number() || !w.contains("earlyOpen") ||
                !w["earlyOpen"].is_boolean() || !w.contains("lateOpen") || !w["lateOpen"].is_boolean())
                return bad(at, "expected {\"line\", \"early\", \"late\", \"earlyOpen\", \"lateOpen\"}");
            r.windows.push_back({w["line"].get<std::string>(), w["early"].get<double>(), w["late"].get<double>(),
                                 w["earlyOpen"].get<bool>(), w["lateOpen"].get<bool>()});
        }
    }
    if (j.contains("levelTime") && j["levelTime"].is_number()) r.levelTime = j["levelTime"].get<double>();
    if (j.contains("runs") && j["runs"].is_number_integer()) r.runs = j["runs"].get<int>();
    return r;
}

LevelProof::LevelProof(LevelFile level, std::string path, std::string scene)
    : level_(std::move(level)), path_(std::move(path)), scene_(std::move(scene)) {}

engine::Result<LevelProof> LevelProof::fromFile(const std::string& path) {
    auto lf = LevelFile::load(path);
    if (!lf) return engine::fail(lf.error());
    return LevelProof(std::move(*lf), path);
}

std::vector<LevelFile::Probe> LevelProof::mustNotWinProbes(const ProofOptions& options) const {
    std::vector<LevelFile::Probe> probes = level_.mustNotWin;
    if (options.generatedProbes && probes.empty()) {
        // The cheap wins a level should resist when its author chose no inputs of their own
        // (one that lists some has decided which cheap inputs matter).
        for (const char* kind : {"tapEverything", "tapFirst"}) {
            auto p = level_.namedProbe(kind);
            // Tapping only what the solution taps is the solution's own start, not a cheap win.
            if (!p) continue;
            bool onlySolution = std::all_of(p->actions.begin(), p->actions.end(), [&](const auto& a) {
                return std::any_of(level_.solution.begin(), level_.solution.end(),
                                   [&](const auto& s) { return s.kind == a.kind && s.object == a.object; });
            });
            if (!onlySolution) probes.push_back(std::move(*p));
        }
    }
    return probes;
}

LevelProof::SolutionRun LevelProof::playSolution() const {
    SolutionRun out;
    Session::Checks c{true, false, false, false, false, false, false};
    Session(level_, {scene_, path_, assetsDir_}, c, {}, earlyEnd_).run(&out);
    return out;
}

LevelProof::IdleRun LevelProof::playIdle() const {
    IdleRun out;
    RunCopies::Play p;
    p.idle = true;
    p.earlyEnd = p.retryOffer = earlyEnd_;
    // A level that wins by itself is only watched for an early loss.
    p.onlyEarly = level_.idleWins;
    RunCopies::Result r = RunCopies::playFromLoad({scene_, path_, assetsDir_}, p, nullptr);
    out.loadError = r.error;
    out.lostEarly = r.lostEarly;
    out.outcome = r.outcome;
    out.endedAt = r.end == RunEnd::TimeUp ? LevelRun::kMinute : r.endedAt;
    return out;
}

RunOutcome LevelProof::play(std::vector<engine::ScriptedAction> actions, std::string* loadError) const {
    RunCopies::Play p;
    p.actions = std::move(actions);
    p.earlyEnd = p.retryOffer = earlyEnd_;
    RunCopies::Result r = RunCopies::playFromLoad({scene_, path_, assetsDir_}, p, nullptr);
    if (loadError) *loadError = r.error;
    return r.error.empty() ? r.outcome : RunOutcome::Undecided;
}

std::vector<ProofFinding> LevelProof::checkSolution(SolutionRun* run) const {
    SolutionRun s;
    Session::Checks c{true, false, false, false, false, false, false};
    ProofReport r = Session(level_, {scene_, path_, assetsDir_}, c, {}, earlyEnd_).run(&s);
    order(r);
    if (run) *run = std::move(s);
    return r.findings;
}

std::vector<ProofFinding> LevelProof::checkIdle() const {
    std::vector<ProofFinding> findings;
    IdleRun run = playIdle();
    if (!run.loadError.empty()) findings.push_back({"file", "", run.loadError});
    else if (run.lostEarly) findings.push_back({"idle", "", "left alone, the level is lost within 2 s of its start"});
    else if (!level_.idleWins && run.outcome == RunOutcome::Won)
        findings.push_back({"idle", "", "left alone, the level is won without the player"});
    return findings;
}

std::vector<ProofFinding> LevelProof::checkShifted() const {
    Session::Checks c{false, false, true, false, false, false, false};
    ProofReport r = Session(level_, {scene_, path_, assetsDir_}, c, {}, earlyEnd_).run(nullptr);
    order(r);
    return r.findings;
}

std::vector<ProofFinding> LevelProof::checkRemoved() const {
    Session::Checks c{false, false, false, true, false, false, false};
    ProofReport r = Session(level_, {scene_, path_, assetsDir_}, c, {}, earlyEnd_).run(nullptr);
    order(r);
    return r.findings;
}

std::vector<ProofFinding> LevelProof::checkMustNotWin(const ProofOptions& options) const {
    LevelFile lf = level_;
    lf.mustNotWin = mustNotWinProbes(options);
    if (lf.mustNotWin.empty()) return {};
    Session::Checks c{false, false, false, false, true, false, false};
    ProofReport r = Session(lf, {scene_, path_, assetsDir_}, c, options, earlyEnd_).run(nullptr);
    order(r);
    return r.findings;
}

ProofReport LevelProof::run(const ProofOptions& options, SolutionRun* solution) const {
    LevelFile lf = level_;
    // The cheap inputs stand for the generated must-not-win inputs, and more.
    ProofOptions own = options;
    if (options.variants && options.cheapInputs) own.generatedProbes = false;
    lf.mustNotWin = mustNotWinProbes(own);
    Session::Checks c;
    if (!options.variants) c.shifted = c.removed = c.mustNotWin = c.cheap = c.windows = false;
    c.cheap = c.cheap && options.cheapInputs;
    c.windows = c.windows && options.windows;
    ProofReport r = Session(lf, {scene_, path_, assetsDir_}, c, options, earlyEnd_).run(solution);
    order(r);
    return r;
}

std::vector<CheckedInput> LevelProof::checkedInputs(const ProofReport& report, const ProofOptions& options) const {
    std::vector<CheckedInput> out;
    const auto& sol = level_.solution;
    out.push_back({"solution", "the solution", sol, true});
    out.push_back({"idle", "the level left alone", {}, false});
    for (size_t i = 0; i < sol.size(); ++i) {
        const std::string& line = level_.solutionLines[i];
        for (double by : {-kShift, kShift})
            out.push_back({"shifted", quoted(line) + (by < 0 ? " 0.15 s early" : " 0.15 s late"), shifted(sol, i, by), true});
        if (sol.size() >= 2) out.push_back({"removed", "without " + quoted(line), without(sol, i), false});
    }
    for (const auto& probe : mustNotWinProbes(options)) out.push_back({"mustNotWin", probe.why, probe.actions, false});
    CheapInputOptions o;
    o.levelTime = report.levelTime;
    for (CheapInput& in : cheapInputs(level_, o)) {
        if (std::any_of(level_.mayWin.begin(), level_.mayWin.end(), [&](const auto& m) { return m.probe == in.probe; })) continue;
        out.push_back({"cheapInput", in.probe + ": " + in.what, std::move(in.actions), false});
    }
    // A window's edges are known to win as they are only for the last action (for the others
    // either of two moves may be the one that won).
    for (size_t i = sol.empty() ? 0 : sol.size() - 1; i < report.windows.size() && i < sol.size(); ++i) {
        const ActionWindow& w = report.windows[i];
        const std::string& line = level_.solutionLines[i];
        if (w.early > kShift + 1e-9)
            out.push_back({"window", quoted(line) + " " + proofSeconds(w.early) + " s early", shifted(sol, i, -w.early), true});
        if (w.late > kShift + 1e-9)
            out.push_back({"window", quoted(line) + " " + proofSeconds(w.late) + " s late", shifted(sol, i, w.late), true});
    }
    return out;
}

}  // namespace game
