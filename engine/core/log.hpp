#pragma once
// Log: information, warning and error lines, each kept in memory (with its level and the
// frame it was written in) for tests and the run report. Warnings and errors also go out
// to standard error as "WARN: text" (the page's console in the browser); information lines
// only in a verbose run.
// The log is the process's, not an engine's: lines are written before an engine exists (the
// command line, the asset search) and while one is torn down, and they go to the process's
// standard error. Whoever starts a run clears it (the runner, a level proof's run, the test
// fixtures); echo and verbosity are the whole process's settings (--verbose).
#include <string>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
    unsigned long long frame;
};

void info(const std::string& text);
void warning(const std::string& text);
void error(const std::string& text);

const std::vector<Line>& lines();
void clear();
// Counts lines of a level (any level when none is given) that contain the text.
int count(const std::string& contains, Level level);
int count(const std::string& contains);
const char* levelName(Level l);
// Stops echoing to stderr (tests keep the capture only).
void setEcho(bool echo);
// Information lines go out as well (--verbose); off at the start.
void setVerbose(bool verbose);
// Lines go out without their level's word (a level proof's standard error); off at the start.
void setPlain(bool plain);

}  // namespace engine::log
