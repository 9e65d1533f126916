/*
 * Starts one routine that waits out the fuse and then calls goOff() on the TouchBlock beside it.
 */
#include "game/level/FuseTimer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/level/TouchBlock.hpp"

namespace game {

void FuseTimer::describe(engine::TypeBuilder<FuseTimer>& t) { t.field("fuse", &FuseTimer::fuse); }

void FuseTimer::start() { startRoutine(burn(), "burn"); }

engine::Routine FuseTimer::burn() {
    // The delay is read from fuse once, here, so a later change does not move the blast.
    co_await engine::seconds(fuse);
    if (TouchBlock* crate = gameObject().getComponent<TouchBlock>()) crate->goOff();
    engine::GameObject::destroy(this);
}

}  // namespace game
