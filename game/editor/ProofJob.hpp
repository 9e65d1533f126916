#pragma once
// ProofJob: a level proof in the background. The document is written to a temporary file and
// this program is started on it as a child process (`shamble --prove FILE --report OUT`;
// arguments are passed as a list, never through a shell); poll() looks at it without
// waiting, cancel() or a newer start() ends the older child. In the browser build, which has no
// child processes, the proof runs in a worker of the page instead: a second copy of the game
// (web/prover.js) that is handed the level's text and posts the report back.
#include <string>
#include <sys/types.h>

#include "engine/app/command_line.hpp"
#include "game/editor/EditorDocument.hpp"
#include "game/editor/LevelProof.hpp"

namespace game {

class ProofJob {
public:
    enum class State {
        Idle,         // nothing started
        Running,
        Done,         // report() holds the result (proven or with findings)
        Failed,       // the child could not run or gave no report: message() says why
    };

    ProofJob();
    ~ProofJob();
    ProofJob(const ProofJob&) = delete;
    ProofJob& operator=(const ProofJob&) = delete;

    // Whether this build can run proofs in the background (a child process, a page's worker).
    static bool available();

    // The program to start; default: this process's own executable.
    void setProgram(std::string path) { program_ = std::move(path); }
    // Where the temporary level and report go; default: the system's temporary folder.
    void setWorkFolder(std::string folder) { workFolder_ = std::move(folder); }

    // Starts proving doc, ending a job that is still running. False (state Failed, message
    // set) when it cannot start.
    bool start(const EditorDocument& doc);
    // Checks on the child without blocking and returns the state.
    State poll();
    // Waits for the running proof to end (headless runs, whose frames must not race ahead of
    // the results they report). Never in a page: the answer comes on the page's own thread.
    State wait();
    // Ends a running child; the state goes back to Idle.
    void cancel();

    State state() const { return state_; }
    const ProofReport& report() const { return report_; }
    const std::string& message() const { return message_; }
    // The child's exit code once it ended (0 proven, 1 a check failed, 2 a bad file).
    int exitCode() const { return exitCode_; }

private:
    void finish(int status);
    void removeFiles();

    std::string program_;
    std::string workFolder_;
    std::string levelPath_;
    std::string reportPath_;
    [[maybe_unused]] pid_t child_ = -1;  // unused where there are no child processes
    State state_ = State::Idle;
    ProofReport report_;
    std::string message_;
    int exitCode_ = -1;
    [[maybe_unused]] int serial_ = 0;
};

// The `--prove FILE.level [--report OUT.json]` command: proves a level headless, prints the
// report as JSON (and writes it to OUT) and returns the exit code: 0 proven, 1 a check
// failed, 2 a bad file or command line (with the loader's message).
int proveCommand(int argc, const char* const* argv);
// Whether a command line asks for it (any argument is "--prove").
bool wantsProveCommand(int argc, const char* const* argv);
// How --help describes the command; program: the program's file name.
engine::ProgramMode proveMode(const std::string& program);

}  // namespace game
