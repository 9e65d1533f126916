/*
 * Reads a file whole and replaces one through a temporary file. A write goes through write, fsync,
 * close and rename in that order, and a failure at any of these removes the temporary and leaves
 * the target as it was.
 */
#include "engine/core/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/context.hpp"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string and
    // not as none.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder '" + target.parent_path().string() + "': " + ec.message();
        return false;
    }
    const std::string temp = path + ".tmp-" + std::to_string(static_cast<long>(getpid()));
    auto fail = [&](const std::string& what) {
        // The argument is built from errno before this body runs, so the unlink cannot change the
        // reported cause.
        error = "cannot write '" + path + "': " + what;
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the data, so done moves on by what was accepted and the
        // loop sends the rest.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    std::string why = synced ? "" : std::strerror(errno);
    if (::close(fd) != 0 && synced) why = std::strerror(errno);
    if (!why.empty()) return fail(why);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
    if (CoreContext::bound()) CoreContext::get().filesWritten();
    return true;
}

}  // namespace engine
