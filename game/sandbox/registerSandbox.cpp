/*
 * Adds the four sandbox component types to the engine's type registry, which has to happen before
 * a scene that uses them is loaded.
 */
#include "engine/core/type_registry.hpp"
#include "game/sandbox/SandboxCrateDropper.hpp"
#include "game/sandbox/SandboxGravity.hpp"
#include "game/sandbox/SandboxKeys.hpp"
#include "game/sandbox/SandboxTapper.hpp"
#include "game/register.hpp"

namespace game {

void registerSandboxTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<SandboxTapper>();
    r.add<SandboxCrateDropper>();
    r.add<SandboxGravity>();
    r.add<SandboxKeys>();
}

}  // namespace game
