/*
 * Fixes the order in which the engine's types are registered and its modules installed; the runner
 * calls installModules first, then registerEngineTypes.
 */
#include "engine/app/registration.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/scene/scene_loader.hpp"

namespace engine {

void registerEngineTypes() {
    registerCoreTypes();
    registerSceneTypes();
    registerRenderTypes();
    registerUiTypes();
    registerInputTypes();
    registerPhysics2DTypes();
    registerPhysics3DTypes();
    registerAudioTypes();
    registerAnimTypes();
    registerTweenTypes();
}

void installModules(Engine& e) {
    // Input goes first because the picker and drawing installs look it up and skip their
    // connection to it when it is absent.
    installInputModule(e);
    installPickerModule(e);
    installUiModule(e);
    installPhysics2DModule(e);
    installPhysics3DModule(e);
    installTweenModule(e);
    installAnimModule(e);
    installRenderModule(e);
    installAudioModule(e);
    installPrefsModule(e);
    installServicesModule(e);
    installSceneLoaders(e);
}

}  // namespace engine
