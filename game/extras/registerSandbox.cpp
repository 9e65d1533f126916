/*
 * Adds the sandbox components to the shared type registry, each under a name given explicitly as a
 * string, unlike the calls in registerExtrasTypes().
 */
#include "engine/core/type_registry.hpp"
#include "game/extras/SandboxCrateDropper.hpp"
#include "game/extras/SandboxGravity.hpp"
#include "game/extras/SandboxKeys.hpp"
#include "game/extras/SandboxTapper.hpp"
#include "game/register.hpp"

namespace game {

void registerSandboxTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<SandboxTapper>("SandboxTapper");
    r.add<SandboxCrateDropper>("SandboxCrateDropper");
    r.add<SandboxGravity>("SandboxGravity");
    r.add<SandboxKeys>("SandboxKeys");
}

}  // namespace game
