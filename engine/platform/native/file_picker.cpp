// The desktop's file dialog as a child process: zenity or kdialog, whichever the desktop has,
// its choice read from its standard output through a pipe that is never waited on.
#include "engine/platform/file_picker.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/runtime.hpp"

extern char** environ;

namespace engine::filepicker {

namespace {

// The one dialog of the running engine. child above 0 means a dialog is open; out is then the read
// end of its output pipe, and chosen gathers what it prints.
struct Picker {
    pid_t child = -1;
    int out = -1;
    std::string chosen;
    ~Picker() {
        // An engine that ends with the dialog open stops it and waits for it, so no zombie process
        // is left behind.
        if (child > 0) {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
        if (out >= 0) ::close(out);
    }
};
Picker& picker() { return CoreContext::running<Picker>(); }

// The full path of a program found on PATH; empty when there is none.
std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    // Walks the colon-separated entries in order, and the first match wins. Empty entries are
    // skipped: "/usr/bin::/bin" tries just the two named folders.
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = dirs.find(':', at);
        const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!dir.empty()) {
            const std::string full = dir + "/" + program;
            if (::access(full.c_str(), X_OK) == 0) return full;
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

}  // namespace

bool available() {
    if (!hasDisplay() || !Runtime::exists() || Runtime::get().config().headless) return false;
    return !onPath("zenity").empty() || !onPath("kdialog").empty();
}

bool open(const std::string& title, const std::vector<std::string>& extensions) {
    Picker& p = picker();
    // Checked before available(), so a second call returns true without searching PATH again.
    if (p.child > 0) return true;
    if (!available()) return false;
    std::string patterns;
    // Extensions ".level" and ".txt" become "*.level *.txt", the form both dialogs' filters take.
    for (const std::string& e : extensions) patterns += (patterns.empty() ? "*" : " *") + e;
    std::vector<std::string> args;
    if (std::string zenity = onPath("zenity"); !zenity.empty()) {
        args = {zenity, "--file-selection", "--title=" + title, "--file-filter=" + title + " | " + patterns};
    } else {
        const char* home = std::getenv("HOME");
        args = {onPath("kdialog"), "--title", title, "--getopenfilename", home ? home : ".", patterns + "|" + title};
    }
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and it gives up the read end,
    // which only this process uses.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the spawn.
    // The null after the last pointer ends the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        log::warning("file picker: could not start " + args[0]);
        return false;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // Set only after a successful start, so a failed one leaves the picker idle and open() can be
    // tried again.
    p.child = pid;
    p.out = fds[0];
    p.chosen.clear();
    return true;
}

void poll() {
    // picker() needs a running engine's context, so without one there is nothing to look at.
    if (!CoreContext::bound()) return;
    Picker& p = picker();
    if (p.child <= 0) return;
    // Output is drained on each call while the dialog runs, so a full pipe cannot block it. The
    // read end is non-blocking: with nothing waiting, read returns -1 and the loop ends.
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(p.out, buf, sizeof buf)) > 0) p.chosen.append(buf, static_cast<size_t>(n));
    int status = 0;
    // WNOHANG makes waitpid return 0 while the dialog is still running, so the frame goes on.
    // After it ends, a second read collects what it wrote between the first read and its exit.
    if (::waitpid(p.child, &status, WNOHANG) != p.child) return;
    while ((n = ::read(p.out, buf, sizeof buf)) > 0) p.chosen.append(buf, static_cast<size_t>(n));
    ::close(p.out);
    p.out = -1;
    // Back to idle: open() may start another dialog, and the destructor will not signal a process
    // id that has already been reaped.
    p.child = -1;
    // The dialog prints the chosen path and a line break; Cancel exits non-zero with nothing.
    while (!p.chosen.empty() && (p.chosen.back() == '\n' || p.chosen.back() == '\r')) p.chosen.pop_back();
    // A dialog killed by a signal, a non-zero exit or an empty choice hands over nothing.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !p.chosen.empty()) Application::dropFile(p.chosen);
}

}  // namespace engine::filepicker
