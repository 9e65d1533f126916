#pragma once
// The game's registration with the engine: its component types, scene loaders and the build
// list. Called once per engine by the runner, before the start scene loads. Each game folder
// has one register function for its component types.
namespace engine {
class Engine;
}

namespace game {
void registerGame(engine::Engine& engine);

// The ".level" scene loader (game/levelfile/).
void registerLevelLoader(engine::Engine& engine);

void registerStateTypes();
void registerCommonTypes();
void registerAudioTypes();
void registerServicesTypes();
void registerLevelCoreTypes();
void registerActorTypes();
void registerUiTypes();
void registerMenuTypes();
void registerSandboxTypes();
void registerExtrasTypes();
void registerShopTypes();
// The editor's scene, its test play and the level select's "My levels" (game/editorui/).
void registerEditorUiTypes();
}  // namespace game
