/*
 * Runs a level's proof outside the calling thread and collects its report, with a page worker in
 * the browser build and a child process elsewhere. Both follow the same states: start() ends an
 * older job and goes to Running, poll() moves on to Done or Failed once an answer is there, and
 * cancel() returns a running job to Idle. child_ holds the worker's number or the process id, and
 * -1 when there is nothing to collect. The child process gets a work folder of its own, which goes
 * once the report is read or the job fails or is cancelled.
 */
#include "game/editor/ProofJob.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves it to the program to declare this; start() passes it on so that the child inherits
// the environment.
extern char** environ;
#endif

#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"

namespace game {

namespace fs = std::filesystem;

ProofJob::ProofJob() = default;

// A job destroyed while running takes its worker or child process with it.
ProofJob::~ProofJob() { cancel(); }

bool ProofJob::available() { return true; }

// Goes through poll() rather than blocking on the child, so the result is collected in one place.
// If nothing is running it returns at once.
ProofJob::State ProofJob::wait() {
    while (poll() == State::Running) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return state_;
}

#ifdef __EMSCRIPTEN__

// In a page the proof runs in a worker: a second copy of the game (web/prover.js) that plays the
// `--prove` command on the level's text and posts the report back. One worker per proof,
// ended when it has answered or when the proof is cancelled.
namespace {

// Returns 1 once the worker is created, 0 if that throws. Errors inside the worker come later
// through onerror and are kept as the job's answer, so poll() meets them like any other result.
EM_JS(int, shamble_proof_start, (int id, const char* text), {
    try {
        var proofs = Module.shambleProofs || (Module.shambleProofs = {});
        var worker = new Worker('shamble-prover.js');
        var job = {worker: worker, done: false, answer: null};
        proofs[id] = job;
        worker.onmessage = function(e) { job.done = true; job.answer = e.data; worker.terminate(); };
        worker.onerror = function(e) {
            job.done = true;
            job.answer = {error: 'the proof could not run: ' + (e.message || 'the worker stopped')};
            worker.terminate();
            e.preventDefault();
        };
        // The page's build version names the very files it loaded (web/package.py).
        var version = typeof shambleBuild === 'object' ? shambleBuild.version : '';
        // The text is copied into a JavaScript string during the call, because start() passes a
        // pointer into a temporary string that is gone right afterwards.
        worker.postMessage({text: UTF8ToString(text), version: version});
        return 1;
    } catch (e) {
        console.error('Shamble: no proof worker: ' + e);
        return 0;
    }
});

// The worker's answer as JSON text ({"report": ...} or {"error": ...}) once it came, else null;
// the caller frees it.
EM_JS(char*, shamble_proof_answer, (int id), {
    var job = (Module.shambleProofs || {})[id];
    if (!job || !job.done) return 0;
    delete Module.shambleProofs[id];
    var text = JSON.stringify(job.answer);
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

// Dropping the entry along with the worker means nothing of this proof can be collected under a
// later number.
EM_JS(void, shamble_proof_cancel, (int id), {
    var job = (Module.shambleProofs || {})[id];
    if (!job) return;
    job.worker.terminate();
    delete Module.shambleProofs[id];
});

}  // namespace

bool ProofJob::start(const EditorDocument& doc) {
    cancel();
    report_ = {};
    exitCode_ = -1;
    // Numbers start at 1 and are not used twice by this object, so a positive child_ marks a
    // worker that can be cancelled.
    const int id = ++serial_;
    if (!shamble_proof_start(id, doc.toText().c_str())) {
        state_ = State::Failed;
        message_ = "the page cannot start a proof worker";
        return false;
    }
    child_ = id;
    state_ = State::Running;
    message_.clear();
    return true;
}

ProofJob::State ProofJob::poll() {
    if (state_ != State::Running) return state_;
    // Null means no answer yet. An answer can be fetched only once, since fetching deletes the
    // page's entry, so every path below has to leave Running.
    char* text = shamble_proof_answer(child_);
    if (!text) return state_;
    std::string answer = text;
    std::free(text);
    child_ = -1;
    std::string error;
    try {
        const nlohmann::json j = nlohmann::json::parse(answer);
        if (j.contains("report")) {
            auto report = ProofReport::fromJson(j["report"]);
            if (report) {
                report_ = std::move(*report);
                state_ = State::Done;
                // A worker has no exit code; this one is derived from the report to match what the
                // child process would return.
                exitCode_ = report_.proven ? 0 : 1;
                message_ = report_.findings.empty() ? "" : report_.findings.front().message;
                return state_;
            }
            error = report.error();
        } else {
            error = j.value("error", std::string("the proof gave no report"));
        }
    } catch (const std::exception& e) {
        error = std::string("the proof's answer is unreadable: ") + e.what();
    }
    state_ = State::Failed;
    message_ = error;
    return state_;
}

void ProofJob::cancel() {
    if (state_ == State::Running && child_ > 0) shamble_proof_cancel(child_);
    child_ = -1;
    if (state_ == State::Running) state_ = State::Idle;
}
// The two private methods serve the child process only. Here poll() does the finishing, and no
// files are written.
void ProofJob::finish(int) {}
void ProofJob::removeFiles() {}

#else

namespace {

// readlink() does not terminate the text it writes, so the string is built from the returned
// length. Empty when the link cannot be read, which start() reports as a failure.
std::string ownExecutable() {
    std::vector<char> buf(PATH_MAX + 1, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), PATH_MAX);
    return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// Work folders of editors that ended without cleaning up (a crash) go at the next start; a
// folder of a process that still runs is left alone.
void removeStaleFolders(const fs::path& base) {
    const std::string prefix = "shamble-proof-";
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_directory(ec)) continue;
        // The number ends at the next dash: "shamble-proof-4711-2" gives 4711.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // A name without a number gives 0, and kill() takes 0 and negative values as process
        // groups. This process's own folders may belong to other jobs that are still running.
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // Signal 0 only asks whether the process exists. Just ESRCH proves that it is gone; a
        // refusal for lack of permission means it lives under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

bool ProofJob::start(const EditorDocument& doc) {
    cancel();
    report_ = {};
    exitCode_ = -1;
    // Shared exit for every failure. It may be called before the folder exists, as removeFiles()
    // does nothing while levelPath_ is empty.
    auto fail = [&](std::string why) {
        state_ = State::Failed;
        message_ = std::move(why);
        removeFiles();
        return false;
    };
    std::error_code ec;
    fs::path base = workFolder_.empty() ? fs::temp_directory_path(ec) : fs::path(workFolder_);
    if (ec) return fail("no temporary folder for the proof: " + ec.message());
    // Only this object's first start looks for leftovers; serial_ goes up just below.
    if (serial_ == 0) removeStaleFolders(base);
    // A folder of its own per job: the level keeps a plain file name, which is what the
    // loader's messages show.
    fs::path folder = base / ("shamble-proof-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++serial_));
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot make '" + folder.string() + "': " + ec.message());
    // Set before saving, so that a failed save still has its folder removed.
    levelPath_ = (folder / "level.level").string();
    reportPath_ = (folder / "report.json").string();
    if (auto saved = doc.save(levelPath_); !saved) return fail(saved.error());

    const std::string program = program_.empty() ? ownExecutable() : program_;
    if (program.empty()) return fail("cannot tell where this program is to start the proof");
    // An argument list, never a command line: no shell ever sees the file's name.
    std::vector<std::string> args = {program, "--prove", levelPath_, "--report", reportPath_};
    // The pointers refer to the strings in args, which must stay unchanged until the spawn; the
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The report file carries the result; the child's own output would only clutter the
    // editor's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn() returns the error number instead of setting errno, hence strerror(rc) below.
    // It takes the program as a path and does not search PATH.
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return fail("cannot start the proof (" + program + "): " + std::strerror(rc));
    child_ = pid;
    state_ = State::Running;
    message_.clear();
    return true;
}

ProofJob::State ProofJob::poll() {
    if (state_ != State::Running || child_ <= 0) return state_;
    int status = 0;
    pid_t r = ::waitpid(child_, &status, WNOHANG);
    if (r == 0) return state_;
    // Once the child has been waited for, the system may give its id to another process, so it is
    // forgotten before a later cancel() could signal it.
    child_ = -1;
    if (r < 0) {
        state_ = State::Failed;
        // The message is built before the files are removed, since that may change errno.
        message_ = std::string("lost the proof's process: ") + std::strerror(errno);
        removeFiles();
        return state_;
    }
    finish(status);
    return state_;
}

void ProofJob::cancel() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        int status = 0;
        // Waiting after the kill leaves no zombie behind and makes sure the child no longer writes
        // when its folder is removed. An interrupted wait is taken up again.
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
    }
    removeFiles();
    // A job that has already ended keeps its Done or Failed state and its report.
    if (state_ == State::Running) state_ = State::Idle;
}

void ProofJob::finish(int status) {
    // A child ended by a signal has no exit code, so exitCode_ keeps the -1 from start() and no
    // report is looked for.
    if (WIFSIGNALED(status)) {
        state_ = State::Failed;
        message_ = "the proof stopped on signal " + std::to_string(WTERMSIG(status));
        removeFiles();
        return;
    }
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::optional<std::string> text = engine::readFile(reportPath_);
    std::string error;
    std::optional<ProofReport> report;
    try {
        if (text) {
            auto read = ProofReport::fromJson(engine::parseJsonBounded(*text, false));
            if (read) report = std::move(*read);
            else error = read.error();
        } else {
            error = "the proof wrote no report (exit code " + std::to_string(exitCode_) + ")";
        }
    } catch (const std::exception& e) {
        error = std::string("the proof's report is unreadable: ") + e.what();
    }
    removeFiles();
    // Both a readable report and an exit code from 0 to 2 are needed. Code 1 with a report is Done
    // with its findings, code 0 without one is Failed, and so is code 3 even with a report.
    if (!report || exitCode_ < 0 || exitCode_ > 2) {
        state_ = State::Failed;
        message_ = report ? "the proof ended with exit code " + std::to_string(exitCode_) : error;
        return;
    }
    report_ = std::move(*report);
    state_ = State::Done;
    message_ = report_.findings.empty() ? "" : report_.findings.front().message;
}

void ProofJob::removeFiles() {
    // levelPath_ also marks that there is a folder to remove; clearing it below makes a repeated
    // call do nothing.
    if (levelPath_.empty()) return;
    std::error_code ec;
    fs::remove_all(fs::path(levelPath_).parent_path(), ec);
    levelPath_.clear();
    reportPath_.clear();
}

#endif

}  // namespace game
