#include "engine/picking/picker_module.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/picking/world_picker.hpp"

namespace engine {

void PickerModule::presses(PressStage stage) {
    if (stage != PressStage::World) return;
    // onMouseDown handlers run game code; walk a copy so nothing they do moves the list, and
    // keep handles to the hits, since a handler may destroy an object hit by the same press.
    std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& p : events) {
        if (p.kind != PointerEvent::Kind::Press || p.claimed) continue;
        std::vector<Ref<GameObject>> hits;
        const float reach = p.finger ? WorldPicker::fingerReachPixels() : 0.0f;
        for (GameObject* g : WorldPicker::objectsAt(p.position, reach)) hits.emplace_back(g);
        for (auto& h : hits)
            if (GameObject* g = h.get(); g && !g->isDestroying()) WorldPicker::sendMouseDown(*g);
    }
}

std::optional<glm::vec2> PickerModule::stopPoint(const GameObject& obj) const { return WorldPicker::screenPointOf(obj); }
void PickerModule::pressStop(GameObject& obj) { WorldPicker::sendMouseDown(obj); }

}  // namespace engine
