/*
 * Answers a tap on its object with one fixed line in the log.
 */
#include "game/level/TouchHero.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void TouchHero::describe(engine::TypeBuilder<TouchHero>&) {}

void TouchHero::onMouseDown() { engine::log::info("ffffff!!!"); }

}  // namespace game
