#pragma once
// Runner: the main loop of the shamble program, windowed or headless. It builds the engine,
// lets the game register itself, applies the command line (preferences, scripted input,
// start scene), runs frames (fixed 1/60 s when headless, so a run repeats bit for bit), takes
// the asked-for screenshots and writes the run report. main() only calls runApp.
// Not for tests of single components: those make their own Engine and step it.
#include <nlohmann/json_fwd.hpp>

#include "engine/app/command_line.hpp"

namespace engine {

class Engine;
using RegisterGameFn = void (*)(Engine&);

// Exit codes: 0 done, 1 the run failed (start scene, report), 2 bad command line or input file.
// extraModes: the ways to run the program that main() handles itself, for --help.
int runApp(int argc, char** argv, RegisterGameFn registerGame, const std::vector<ProgramMode>& extraModes = {});
int runWithOptions(const RunOptions& options, RegisterGameFn registerGame);

// The run report of the engine as it is now: scene, time, timeScale, frames, scenesLoaded,
// prefs, log and every registered section; with includeTree also the scene tree. Keys come in
// a stable order and hold no addresses or clock readings, so equal runs give equal bytes.
nlohmann::json buildRunReport(Engine& engine, bool includeTree);

}  // namespace engine
