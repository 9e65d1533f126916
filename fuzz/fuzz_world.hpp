#pragma once
// A headless engine with the game registered, shared by the fuzz targets that load files.
// It reads from a private copy of the assets folder whose files link to the shipped ones, so
// a target can put its input where the game looks for a file without touching the shipped
// assets. Built once per process; each input then loads into it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace fuzz {

engine::Engine& world();
// Writes data to the private assets folder at rel ("scenes/__fuzz.json") and returns the path.
std::string putAsset(const std::string& rel, const uint8_t* data, size_t size);
// A folder of this process's own next to the private assets (made when missing), for what a
// target must not write into the player's folders.
std::string privateFolder(const std::string& name);
// Loads the named build-list scene, runs two frames and puts an empty scene back (the
// switch tears down what the input built).
void loadAndRun(const std::string& sceneName);

}  // namespace fuzz
