/*
 * Adds the MainScript controller, LevelKeys and FastForward to the engine's type registry in a
 * single call.
 */
#include "engine/core/type_registry.hpp"
#include "game/level/FastForward.hpp"
#include "game/level/LevelKeys.hpp"
#include "game/level/MainScript.hpp"
#include "game/register.hpp"

namespace game {

void registerLevelCoreTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<MainScript>();
    r.add<LevelKeys>();
    r.add<FastForward>();
}

}  // namespace game
