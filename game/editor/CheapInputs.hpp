#pragma once
// CheapInputs: the inputs a lazy player tries, made from a level's own grid and solution
// (docs/level-format.md, "Cheap inputs"): everything tapped at once, sweeps across the
// tappable blocks, waiting and then tapping everything, tapping the zombies, each single tap
// at moments across the level's time, and a crate's job done by hand. The level check plays
// every one and none may win unless the level's "mayWin" names its probe.
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "game/levelfile/LevelFile.hpp"

namespace game {

struct CheapInput {
    std::string probe;  // its probe's name ("singleTap")
    std::string what;   // in words: "C_3_4 alone at 2.5 s"
    std::vector<engine::ScriptedAction> actions;  // times from the load, in order
    // Inputs that differ only in their moment and tap blocks alone share a family: one that
    // comes before the level's moving bodies have met any difference from the level left
    // alone plays as the one before it (LevelProof uses that to play fewer).
    std::string family;
    double moment = 0.0;
};

struct CheapInputOptions {
    // How long the level, left alone, shows something new (the idle check's end): moments
    // run up to it.
    double levelTime = 60.0;
    bool solutionToo = true;  // the inputs made from the solution (crateByHand)
};

inline constexpr double kFirstMoment = 0.5;
inline constexpr double kMomentStep = 0.5;
// Zombies, and everything at once after a wait, come at every other moment (0.5 s, 1.5 s, ...).
inline constexpr double kSparseStep = 1.0;
bool onEveryOtherMoment(double t);
// The moments of the level's time: every 0.5 s from 0.5 s to levelTime.
std::vector<double> cheapMoments(double levelTime, double from = kFirstMoment);

// Every cheap input of the level, without those that tap exactly what the solution taps (the
// solution at other moments: its window says how far those may move).
std::vector<CheapInput> cheapInputs(const LevelFile& level, const CheapInputOptions& options);

// A tap target for the k-th zombie of the grid (k from 0): "hero" for the first, "hero#2" and
// so on for the others, which share its name (an input line's "name#n").
std::string zombieTarget(size_t k);

// The grid's prefabs that answer a tap, and the crates among them.
bool tappablePrefab(const std::string& prefab);
bool cratePrefab(const std::string& prefab);

}  // namespace game
