// Registration and installation of this module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/scene/scene_loader.hpp"

namespace engine {
// The scene module describes no component types of its own; its loaders are installed by
// installSceneLoaders.
void registerSceneTypes() {}

void installSceneLoaders(Engine& e) { e.scenes().addLoader(".json", loadSceneFile); }
}  // namespace engine
