#pragma once
// Links and folders handed to the system's opener, safely and with an honest result. A link
// comes from a settings file or a scene, which anyone can edit, so only http: and https: links
// are opened: file:, javascript: and the like never reach the opener, nor does text the opener
// could read as an option of its own (every accepted link starts with its scheme, and the
// opener is run directly with the link as its one argument, never through a shell). A folder
// is passed as a file: URL of its absolute path.
//
// On the desktop the opener (xdg-open) is a child process: starting it can fail at once (not
// installed), and it can fail later (nothing handles the link) by exiting non-zero. Both are
// failures, reported through Application's failure listener; SDL's own opener reports
// success whenever it could fork. Children are watched without waiting: poll() reaps those
// that ended and never blocks a frame.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::opener {

// Why the link is not opened ("only http: and https: links are opened", "it contains a
// control character", ...), or empty when it may be.
std::string linkProblem(const std::string& url);

// The file: URL of an existing folder (percent-encoded absolute path), or empty with problem
// set when it is not a folder.
std::string folderUrl(const std::string& folder, std::string& problem);

// Starts the opener on target; false with error set when it cannot be started.
bool start(const std::string& target, std::string& error);

struct Ended {
    std::string target;
    std::string failure;  // empty: the opener exited with success
};
// Openers that ended since the last call, each once.
std::vector<Ended> poll();
// Openers started and not yet seen to end.
size_t running();

// The program run as the opener; tests point it at a script of their own. "xdg-open" by default.
void setProgram(const std::string& program);

}  // namespace engine::opener
