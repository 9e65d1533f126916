/*
 * Asks for the scene "mainMenu" in start; describe is empty because nothing is registered.
 */
#include "game/ui/StartSplash.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void StartSplash::describe(engine::TypeBuilder<StartSplash>&) {}

void StartSplash::start() { engine::Engine::instance().scenes().loadScene("mainMenu"); }

}  // namespace game
