#pragma once
// The shipped levels as the game finds them: the build list's level entries.
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "game/state/GameData.hpp"

namespace leveltests {

struct Shipped {
    std::string name;  // "level3", as the build list names it
    std::string path;
};
inline void PrintTo(const Shipped& s, std::ostream* os) { *os << s.name; }

inline std::vector<Shipped> shippedLevels() {
    engine::Engine e;
    std::vector<Shipped> out;
    if (!e.scenes().loadBuildList(e.assetPath("scenes/build.json"))) return out;
    for (const engine::BuildEntry& entry : e.scenes().buildList()) {
        int n = 0;
        if (game::GameData::parseLevelNumber(entry.name, n)) out.push_back({entry.name, e.assetPath("scenes/" + entry.file)});
    }
    return out;
}

}  // namespace leveltests
