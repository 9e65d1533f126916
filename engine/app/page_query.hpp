#pragma once
// The options of a run in a web page, read from the page address's query ("?scene=level1&size=
// 800x600"). A link can carry any query, so the page takes only what is safe for anyone to
// choose: the start scene, the screen size, the run length, the solution replay and timer
// frames. It never takes a store folder, a preference write, a report, a screenshot or a file
// to edit; such a parameter, or a bad value, refuses the start with a message about the
// page's address (there is no command line to point at).
#include <string_view>

#include "engine/app/command_line.hpp"

namespace engine {

// The names the page takes, for messages: "scene, size, run, play-solution, timer-frames".
const char* pageQueryNames();

// query is the address's search part, with or without its leading '?'. Percent-escapes and
// '+' are decoded. Never throws; a refused query gives exit code 2 and the message.
CommandLine parsePageQuery(std::string_view query);

}  // namespace engine
