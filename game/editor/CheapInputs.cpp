#include "game/editor/CheapInputs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "game/editor/LevelRun.hpp"

namespace game {

namespace {

// The sweeps and the tap of everything start 1 s after the load, as a quick player would.
constexpr double kStart = 1.0;
// Waiting for a while means from 2.5 s on.
constexpr double kWaitFrom = 2.5;
// A hand doing a crate's job taps three blocks a second.
constexpr double kHandPace = 1.0 / 3.0;

struct Piece {
    std::string name;
    int col = 0, row = 0;
    bool crate = false;
    bool fuse = false;     // a crate that goes off a while after it is set off
    bool cracked = false;  // cleared by a blast that reaches it, and tappable
};

struct Grid {
    std::vector<Piece> tappable;     // in grid order
    std::vector<std::string> zombies;  // tap targets, in grid order
    std::map<std::pair<int, int>, Piece> byCell;
};

Grid readGrid(const LevelFile& lf) {
    Grid g;
    for (size_t r = 0; r < lf.grid.size(); ++r)
        for (size_t c = 0; c < lf.grid[r].size(); ++c) {
            const LevelFile::Cell* cell = lf.cellFor(lf.grid[r][c]);
            if (!cell) continue;
            if (cell->prefab == "hero.json") {
                g.zombies.push_back(zombieTarget(g.zombies.size()));
                continue;
            }
            if (!tappablePrefab(cell->prefab)) continue;
            Piece p{LevelFile::objectName(lf.grid[r][c], *cell, c, r), static_cast<int>(c), static_cast<int>(r),
                    cratePrefab(cell->prefab), cell->prefab == "block_fuse.json", cell->prefab == "block_crumble.json"};
            g.tappable.push_back(p);
            g.byCell[{p.col, p.row}] = p;
        }
    return g;
}

std::string momentText(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + " s";
}

engine::ScriptedAction tap(double time, const std::string& target) {
    engine::ScriptedAction a;
    a.time = time;
    a.kind = engine::ScriptedAction::TapObject;
    a.object = target;
    return a;
}

std::vector<engine::ScriptedAction> tapsAt(double time, const std::vector<std::string>& targets) {
    std::vector<engine::ScriptedAction> out;
    for (const auto& t : targets) out.push_back(tap(time, t));
    return out;
}

std::vector<std::string> namesOf(const std::vector<Piece>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces) out.push_back(p.name);
    return out;
}

// A crate and the crates it sets off (a blast reaches the four neighbouring cells only), and
// the cracked blocks beside any of them, which the blasts clear. At once: only through crates
// without a fuse, which go off in the same frame.
struct Chain {
    std::vector<std::string> crates;
    std::set<std::string> cleared;
};

Chain blastOf(const Grid& g, const Piece& crate, bool atOnce) {
    Chain out;
    std::set<std::pair<int, int>> seen{{crate.col, crate.row}};
    std::vector<std::pair<int, int>> todo{{crate.col, crate.row}};
    out.crates.push_back(crate.name);
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            auto it = g.byCell.find({c + dc, r + dr});
            if (it == g.byCell.end()) continue;
            const Piece& p = it->second;
            if (p.crate && !(atOnce && p.fuse) && seen.insert({p.col, p.row}).second) {
                todo.push_back({p.col, p.row});
                out.crates.push_back(p.name);
            }
            if (p.cracked) out.cleared.insert(p.name);
        }
    }
    return out;
}

std::vector<std::string> chainOf(const Grid& g, const Piece& crate) { return blastOf(g, crate, true).crates; }

// The cracked blocks a crate's blast clears, in grid order, as a hand would go along them.
std::vector<std::string> blastJob(const Grid& g, const Piece& crate) {
    const std::set<std::string> cleared = blastOf(g, crate, false).cleared;
    std::vector<std::string> out;
    for (const auto& p : g.tappable)
        if (cleared.count(p.name)) out.push_back(p.name);
    return out;
}

// What an input taps, as a multiset of targets; a crate stands for its chain (the first of it
// in grid order), since tapping any crate of a chain sets off the same ones at once.
std::multiset<std::string> tapped(const std::vector<engine::ScriptedAction>& actions,
                                  const std::map<std::string, std::string>& chainHead) {
    std::multiset<std::string> out;
    for (const auto& a : actions) {
        if (a.kind != engine::ScriptedAction::TapObject) {
            out.insert("(other input)");
            continue;
        }
        auto head = chainHead.find(a.object);
        out.insert(head == chainHead.end() ? a.object : head->second);
    }
    return out;
}

}  // namespace

bool onEveryOtherMoment(double t) {
    const double k = (t - kFirstMoment) / kSparseStep;
    return std::fabs(k - std::round(k)) < 1e-6;
}

std::string zombieTarget(size_t k) { return k == 0 ? "hero" : "hero#" + std::to_string(k + 1); }

bool tappablePrefab(const std::string& prefab) {
    return prefab == "block_crumble.json" || prefab == "block_tough.json" || cratePrefab(prefab);
}

bool cratePrefab(const std::string& prefab) { return prefab == "block_explosive.json" || prefab == "block_fuse.json"; }

std::vector<double> cheapMoments(double levelTime, double from) {
    std::vector<double> out;
    for (int k = 0;; ++k) {
        const double t = from + kMomentStep * k;
        if (t > levelTime + 1e-9 || t > LevelRun::kMinute) break;
        out.push_back(t);
    }
    return out;
}

std::vector<CheapInput> cheapInputs(const LevelFile& level, const CheapInputOptions& options) {
    const Grid g = readGrid(level);
    std::vector<CheapInput> out;
    auto add = [&](CheapInput in) {
        sortByTime(in.actions);
        if (!in.actions.empty()) out.push_back(std::move(in));
    };
    const std::vector<std::string> all = namesOf(g.tappable);

    add({"tapAll", "every tappable block at once at " + momentText(kStart), tapsAt(kStart, all), "", kStart});

    // Sweeps: column by column, top first within a column.
    std::vector<Piece> byColumn = g.tappable;
    std::stable_sort(byColumn.begin(), byColumn.end(), [](const Piece& a, const Piece& b) {
        return a.col != b.col ? a.col < b.col : a.row < b.row;
    });
    for (bool rightwards : {true, false}) {
        std::vector<Piece> order = byColumn;
        if (!rightwards)
            std::stable_sort(order.begin(), order.end(), [](const Piece& a, const Piece& b) {
                return a.col != b.col ? a.col > b.col : a.row < b.row;
            });
        for (int pace : {2, 3}) {
            CheapInput in;
            in.probe = std::string(rightwards ? "sweepRight" : "sweepLeft") + std::to_string(pace);
            in.what = std::string("every tappable block from the ") + (rightwards ? "left" : "right") + ", " +
                      std::to_string(pace) + " taps a second";
            for (size_t i = 0; i < order.size(); ++i) in.actions.push_back(tap(kStart + static_cast<double>(i) / pace, order[i].name));
            add(std::move(in));
        }
    }

    // Crates that set each other off go off together whichever of them is tapped, in the same
    // frame: one of each chain stands for all in the single taps.
    std::vector<Piece> singles;
    std::map<std::string, std::string> chainHead;  // crate -> the first of its chain
    for (const auto& p : g.tappable) {
        if (chainHead.count(p.name)) continue;
        singles.push_back(p);
        if (p.crate && !p.fuse)
            for (const auto& other : chainOf(g, p)) chainHead[other] = p.name;
    }

    const std::vector<double> moments = cheapMoments(options.levelTime);
    for (double t : moments) {
        for (const auto& p : singles) add({"singleTap", p.name + " alone at " + momentText(t), {tap(t, p.name)}, "tap " + p.name, t});
        // Everything tapped at once, or a zombie turned, changes what follows for long, and few
        // such runs play as another: these come at every other moment.
        if (!onEveryOtherMoment(t)) continue;
        if (t >= kWaitFrom - 1e-9)
            add({"waitThenTapAll", "every tappable block at once at " + momentText(t), tapsAt(t, all), "all", t});
        add({"tapZombies", "the zombies at " + momentText(t), tapsAt(t, g.zombies), "", t});
        if (g.zombies.size() > 1)
            for (const auto& z : g.zombies) add({"singleTap", z + " alone at " + momentText(t), {tap(t, z)}, "", t});
    }

    if (options.solutionToo) {
        for (size_t i = 0; i < level.solution.size(); ++i) {
            const engine::ScriptedAction& a = level.solution[i];
            if (a.kind != engine::ScriptedAction::TapObject) continue;
            auto crate = std::find_if(g.tappable.begin(), g.tappable.end(), [&](const Piece& p) { return p.crate && p.name == a.object; });
            if (crate == g.tappable.end()) continue;
            const std::vector<std::string> job = blastJob(g, *crate);
            if (job.empty()) continue;
            for (bool atOnce : {true, false}) {
                CheapInput in;
                in.probe = "crateByHand";
                in.what = "\"" + (i < level.solutionLines.size() ? level.solutionLines[i] : a.object) + "\" done by hand" +
                          (atOnce ? " at once" : ", three taps a second");
                in.actions = level.solution;
                in.actions.erase(in.actions.begin() + static_cast<std::ptrdiff_t>(i));
                for (size_t j = 0; j < job.size(); ++j) in.actions.push_back(tap(a.time + (atOnce ? 0.0 : kHandPace * j), job[j]));
                add(std::move(in));
            }
        }
    }

    // Tapping exactly what the solution taps is the solution at other moments.
    const auto solution = tapped(level.solution, chainHead);
    std::erase_if(out, [&](const CheapInput& in) { return tapped(in.actions, chainHead) == solution; });
    return out;
}

}  // namespace game
