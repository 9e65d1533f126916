#pragma once
// The ".level" scene loader: reads a compact level file, builds it through the scene loader's
// JSON entry point and, in runs that ask for it (--play-solution), plays the level's stored
// solution as scripted input with times counted from the level's load.
#include <optional>
#include <string>

#include "engine/core/result.hpp"

namespace engine {
class Engine;
}

namespace game {

// Builds the level file at path into the scene being loaded; an error names the file.
engine::Result<void> loadLevelFile(const std::string& path);

// Registers loadLevelFile for build-list entries ending in ".level".
void registerLevelLoader(engine::Engine& engine);

}  // namespace game
