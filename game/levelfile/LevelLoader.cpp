#include "game/levelfile/LevelLoader.hpp"

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_loader.hpp"
#include "game/levelfile/LevelFile.hpp"

namespace game {

engine::Result<void> loadLevelFile(const std::string& path) {
    engine::Result<LevelFile> level = LevelFile::load(path);
    if (!level) return engine::fail(level.error());
    if (auto built = engine::buildFromJson(level->toScene(), level->label); !built) return built;

    if (engine::runOptions().playSolution && engine::Engine::exists()) {
        if (level->solution.empty()) {
            engine::log::warning(level->label + ": no solution to play");
        } else {
            // Script times are run times; a solution counts from the level's load.
            const double loadedAt = engine::Engine::instance().clock().unscaledTime;
            std::vector<engine::ScriptedAction> actions = level->solution;
            for (auto& a : actions) a.time += loadedAt;
            // Played alongside a run's --input, never in place of it.
            engine::Input::addScript(std::move(actions));
        }
    }
    return {};
}

void registerLevelLoader(engine::Engine& engine) { engine.scenes().addLoader(".level", loadLevelFile); }

}  // namespace game
