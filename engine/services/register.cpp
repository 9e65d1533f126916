// Installation of the platform services module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"

namespace engine {
void installServicesModule(Engine&) {}
}  // namespace engine
