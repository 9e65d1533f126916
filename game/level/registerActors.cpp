/*
 * Adds the component types of the level's actors and scenery to the engine's type registry in one
 * call. FuseTimer is among them though TouchBlock adds it in code, when a crate is lit; a new
 * actor component needs its own include and add line here.
 */
#include "engine/core/type_registry.hpp"
#include "game/level/CameraFix.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/GameMain.hpp"
#include "game/level/LevelNotice.hpp"
#include "game/level/TouchBlock.hpp"
#include "game/level/TouchHero.hpp"
#include "game/level/TriggerArea.hpp"
#include "game/level/BackdropFit.hpp"
#include "game/level/Boulder.hpp"
#include "game/level/FuseTimer.hpp"
#include "game/level/bgui.hpp"
#include "game/level/brain.hpp"
#include "game/level/cloud.hpp"
#include "game/register.hpp"

namespace game {

void registerActorTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<GameMain>();
    r.add<TriggerArea>();
    r.add<CharactorAction>();
    r.add<TouchBlock>();
    r.add<FuseTimer>();
    r.add<Boulder>();
    r.add<TouchHero>();
    r.add<brain>();
    r.add<LevelNotice>();
    r.add<cloud>();
    r.add<CameraFix>();
    r.add<bgui>();
    r.add<BackdropFit>();
}

}  // namespace game
