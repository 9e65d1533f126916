#include "engine/core/type_registry.hpp"
#include "game/level/MainScript.hpp"
#include "game/register.hpp"

namespace game {

void registerLevelCoreTypes() { engine::TypeRegistry::instance().add<MainScript>(); }

}  // namespace game
