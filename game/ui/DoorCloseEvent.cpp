/*
 * Watches a door's local x late in each frame after a win and turns its arrival into a single
 * message, with sent as the latch.
 */
#include "game/ui/DoorCloseEvent.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "game/level/MainScript.hpp"

namespace game {

void DoorCloseEvent::describe(engine::TypeBuilder<DoorCloseEvent>& t) {
    t.passive();  // the doors, which move only after a win
    t.field("door", &DoorCloseEvent::door);
    t.field("closedX", &DoorCloseEvent::closedX);
    t.field("sent", &DoorCloseEvent::sent);
}

void DoorCloseEvent::lateUpdate() {
    if (sent || !MainScript::flags().isWin) return;
    engine::GameObject* d = door.get();
    // With closedX at -357, any x from -357.5 to -356.5 counts as shut, so the door need not stop
    // exactly there.
    if (!d || std::abs(d->transform().localPosition().x - closedX) > 0.5f) return;
    // Latched before sending, so the message is already spent whatever its receiver does.
    sent = true;
    gameObject().sendMessage("doorClosed", {}, engine::Receiver::Optional);
}

}  // namespace game
