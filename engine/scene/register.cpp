// Registration and installation of this module (filled in as the module grows).
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
void registerSceneTypes() {}
}  // namespace engine
