#pragma once
// EngineConfig: the settings one engine runs with, fixed when it is made. Modules read them
// (headless or windowed, screen size, where assets and saved data live).
#include <string>

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string assetsDir;  // default: SHAMBLE_ASSETS env, else the source tree's assets/
    std::string dataDir;    // preference store folder; empty: the platform's pref path
    int screenWidth = 1280;  // headless screen size in pixels
    int screenHeight = 720;
};

}  // namespace engine
