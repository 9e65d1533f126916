#pragma once
// Command line of the shamble program: what a run should do (window or headless, start scene,
// length, data folder, preferences to set, scripted input, report, screenshots). Parsing is
// separate from running so that a bad command line is refused before anything starts.
// runOptions() lets game code read the options of the running engine's run (the solution
// replay flag, --edit's file).
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PrefSetting {
    std::string key;
    bool real = false;  // "0.5" and "1.0" are reals, "3" is a whole number
    int intValue = 0;
    double realValue = 0.0;
};

struct ScreenshotRequest {
    double time = 0.0;  // seconds of run time
    std::string file;
};

struct RunOptions {
    bool headless = false;
    std::string scene;                  // empty: the first scene of the build list
    std::optional<double> runSeconds;   // none: until quit
    std::string dataDir;                // empty: the platform's preference folder
    std::vector<PrefSetting> prefs;
    std::string inputFile;
    std::string reportFile;
    bool reportScene = false;
    std::vector<ScreenshotRequest> screenshots;
    bool playSolution = false;  // the level replays its stored solution (read by the game)
    // --edit: the level file the editor opens (read by the game); the run starts in kEditorScene.
    std::string editFile;
    // --import: a level, a level pack file or a pack folder the game takes in (read by the
    // game); the run starts in kImportScene, where the packs are listed.
    std::string importFile;
    int width = 1280;           // headless screen size
    int height = 720;
    float pixelsPerPoint = 1.0f;  // headless: screen pixels per point (a phone's page: 3)
    // Headless runs draw only the frames a screenshot reads; this draws every frame
    // (benchmarks, and tests that show drawing changes nothing).
    bool drawEveryFrame = false;
    bool verbose = false;  // information lines on standard error too (warnings and errors always)
};

// A way to run the program that the command line here does not parse itself (a mode the
// game adds, handled before parseCommandLine); listed under "Modes" in --help.
struct ProgramMode {
    std::string usage;        // "shamble --prove FILE.level [--report OUT.json]"
    std::string description;  // what it does, in a few words
};

// The build-list name of the scene that --edit starts in.
inline constexpr const char* kEditorScene = "Editor";
// The build-list name of the scene that --import starts in (level select).
inline constexpr const char* kImportScene = "LevelMenu";

struct CommandLine {
    std::optional<RunOptions> options;  // none: exit at once with exitCode after printing message
    int exitCode = 0;
    std::string message;
};

// Never throws; a bad command line gives exit code 2 and a message naming the bad argument.
// --help lists the options and every mode: playing in a window, headless, the editor, and
// the extra modes given.
CommandLine parseCommandLine(int argc, const char* const* argv, const std::vector<ProgramMode>& extraModes = {});

// "KEY=VALUE" with a whole or decimal number; none with error set when malformed.
std::optional<PrefSetting> parsePrefSetting(const std::string& text, std::string& error);

// The values of --run and --size (WIDTHxHEIGHT[@P]), shared with the page's address (page_query.hpp); error says
// what was expected, without naming the option.
std::optional<double> readRunSeconds(const std::string& text, std::string& error);
struct ScreenSize {
    int width = 0, height = 0;
    float pixelsPerPoint = 1.0f;
};
std::optional<ScreenSize> readScreenSize(const std::string& text, std::string& error);

// The options of the running engine's run, set on it by whoever starts the run (the runner,
// a level proof's run, a test) and gone with it, so the next engine starts with none; the
// defaults while no engine runs. setRunOptions throws std::logic_error when none runs.
const RunOptions& runOptions();
void setRunOptions(RunOptions options);

}  // namespace engine
