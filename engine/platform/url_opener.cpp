/*
 * Checks links, turns folders into file: URLs and runs the opener as a child process. start() adds
 * each child it spawns to one process-wide list, and poll() takes the ended ones off it with their
 * outcome. start() does not check its target, so a caller passes a link through linkProblem()
 * first. The list and the program name have no lock, so calls that use them must not overlap
 * between threads. Builds for Emscripten or Windows start nothing, and their poll() returns an
 * empty list.
 */
#include "engine/platform/url_opener.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/text_safety.hpp"

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define SHAMBLE_OPENER_PROCESS 1
#endif

namespace engine::opener {
namespace {

// Longer links are no link a settings file means; browsers cut at about this length too.
constexpr size_t kMaxLinkLength = 2048;

std::string& program() {
    static std::string p = "xdg-open";
    return p;
}

struct Child {
    long pid;
    std::string target;
};
std::vector<Child>& children() {
    static std::vector<Child> c;
    return c;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string linkProblem(const std::string& url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxLinkLength) return "the link is longer than " + std::to_string(kMaxLinkLength) + " bytes";
    if (text::firstControl(url) != std::string::npos) return "the link contains a control character";
    for (char c : url)
        if (c == ' ') return "the link contains a space";
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return "only http: and https: links are opened";
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return "the link names no host";
    return {};
}

std::string folderUrl(const std::string& folder, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        problem = "'" + text::printable(folder) + "' is not a folder";
        return {};
    }
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : fs::absolute(folder, ec).lexically_normal().string()) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

size_t running() { return children().size(); }

void setProgram(const std::string& p) { program() = p.empty() ? "xdg-open" : p; }

#ifdef SHAMBLE_OPENER_PROCESS
bool start(const std::string& target, std::string& error) {
    std::string prog = program();
    // The argument list holds pointers into prog and target, which both outlive the spawn call,
    // and must end with a null.
    std::vector<char*> argv = {prog.data(), const_cast<char*>(target.c_str()), nullptr};
    // Its output (and that of the browser it starts) is not the game's; its input is nothing.
    // Whether it worked is told by its exit status.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself, which is why rc and not
    // errno is put into words.
    int rc = posix_spawnp(&pid, prog.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        error = "the opener " + prog + " cannot be started (" + std::strerror(rc) + ")";
        return false;
    }
    // Recorded only after a successful spawn, since poll() must later wait on this pid for the
    // ended child to be released.
    children().push_back({static_cast<long>(pid), target});
    return true;
}

std::vector<Ended> poll() {
    std::vector<Ended> out;
    auto& list = children();
    for (auto it = list.begin(); it != list.end();) {
        int status = 0;
        pid_t r = waitpid(static_cast<pid_t>(it->pid), &status, WNOHANG);
        // Zero means the child is still running and EINTR that the question was interrupted;
        // either way it stays listed for the next poll.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // The failure starts empty and exit status 0 matches no branch below, so success is
        // reported as empty text.
        Ended e{it->target, {}};
        if (r < 0)
            e.failure = {};  // reaped elsewhere: nothing more is known
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            e.failure = "the opener " + program() + " is not installed";
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            e.failure = "the opener " + program() + " found nothing to open it with (exit status " +
                        std::to_string(WEXITSTATUS(status)) + ")";
        else if (WIFSIGNALED(status))
            e.failure = "the opener " + program() + " was stopped by signal " + std::to_string(WTERMSIG(status));
        out.push_back(std::move(e));
        // erase() returns the following element, so the iterator moves on by itself only for
        // children that are kept.
        it = list.erase(it);
    }
    return out;
}
#else
bool start(const std::string&, std::string& error) {
    error = "no opener on this platform";
    return false;
}
std::vector<Ended> poll() { return {}; }
#endif

}  // namespace engine::opener
