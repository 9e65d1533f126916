#pragma once
// The shipped levels as the game finds them: the build list's level entries.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "game/editor/LevelProof.hpp"
#include "game/levelfile/LevelFile.hpp"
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
// A parameterised test's name: the level's.
inline std::string levelName(const ::testing::TestParamInfo<Shipped>& info) { return info.param.name; }

// A shipped level's proof twice: as the game runs it (a run ends once the level cannot change
// any more) and with every run played to its end.
class EarlyAndWhole : public ::testing::TestWithParam<Shipped> {
protected:
    void SetUp() override {
        const Shipped& level = GetParam();
        auto file = game::LevelFile::load(level.path);
        ASSERT_TRUE(file) << file.error();
        early.emplace(*file, level.path, level.name);
        whole.emplace(*file, level.path, level.name);
        whole->setEarlyEnd(false);
    }
    std::optional<game::LevelProof> early, whole;
};

}  // namespace leveltests
