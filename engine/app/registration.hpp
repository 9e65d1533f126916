#pragma once
// One register function and one install function per engine module; each is defined in its
// own module folder. registerEngineTypes() and installModules() call them in a fixed order.
namespace engine {
class Engine;

void registerCoreTypes();
void registerSceneTypes();
void registerRenderTypes();
void registerUiTypes();
void registerInputTypes();
void registerPhysics2DTypes();
void registerPhysics3DTypes();
void registerAudioTypes();
void registerAnimTypes();
void registerTweenTypes();

// Frame-call order: input, interface events, 2D and 3D physics, tweens, animation, drawing,
// audio, preferences, services.
void installInputModule(Engine& e);
void installUiModule(Engine& e);
// The world picker: presses the interface did not claim go to the colliders under them.
void installPickerModule(Engine& e);
void installPhysics2DModule(Engine& e);
void installPhysics3DModule(Engine& e);
void installTweenModule(Engine& e);
void installAnimModule(Engine& e);
void installRenderModule(Engine& e);
void installAudioModule(Engine& e);
void installPrefsModule(Engine& e);
void installServicesModule(Engine& e);
// Registers the ".json" scene loader with the engine's scene manager.
void installSceneLoaders(Engine& e);

void installModules(Engine& e);
}  // namespace engine
