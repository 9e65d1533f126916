/*
 * Adds DoorCloseEvent to the shared type registry under that same string name.
 */
#include "engine/core/type_registry.hpp"
#include "game/levels/DoorCloseEvent.hpp"
#include "game/register.hpp"

namespace game {

void registerLevelsTypes() { engine::TypeRegistry::instance().add<DoorCloseEvent>("DoorCloseEvent"); }

}  // namespace game
