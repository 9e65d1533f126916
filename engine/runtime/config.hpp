#pragma once
// EngineConfig: the settings one engine runs with, fixed when it is made. Modules read them
// (headless or windowed, screen size, where assets and saved data live).
#include <string>

namespace engine {

struct EngineConfig {
    // A dataDir that keeps preferences in memory: the run writes no saved data at all.
    static constexpr const char* kInMemory = ":memory:";

    bool headless = true;
    std::string assetsDir;  // default: SHAMBLE_ASSETS env, else the source tree's assets/
    std::string dataDir;    // preference store folder; empty: the platform's pref path; kInMemory
    int screenWidth = 1280;  // headless screen size in pixels
    int screenHeight = 720;
};

}  // namespace engine
