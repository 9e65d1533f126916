#pragma once
// The rule for file names that data files give (sprites, animation frames, sounds, prefabs,
// text assets): a name is relative to the assets folder and stays inside it. Names come from
// files anyone can edit, so one that is absolute, climbs out ("../x") or holds a control
// character is refused by name wherever it is read. A NUL in particular would cut the name
// short where the system reads it, so the file opened would not be the one named.
#include <string>

namespace engine {

// Why the name is not an asset name ("contains a NUL byte", "is outside the assets folder"),
// or empty when it is one. Backslashes count as folder separators.
std::string assetNameProblem(const std::string& relative);

}  // namespace engine
