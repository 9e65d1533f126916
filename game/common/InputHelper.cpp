#include "game/common/InputHelper.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"

namespace game {

std::optional<TouchCreator> InputHelper::lastFakeTouch;

std::vector<engine::Touch> InputHelper::GetTouches() {
    std::vector<engine::Touch> list = engine::Input::touches();
    std::optional<engine::Touch> mouse = engine::Input::mouseTouch();
    if (!mouse) {
        lastFakeTouch.reset();
        return list;
    }
    if (!lastFakeTouch) lastFakeTouch.emplace();
    TouchCreator& c = *lastFakeTouch;
    c.setPhase(mouse->phase);
    c.setDeltaPosition(mouse->deltaPosition);
    c.setPosition(mouse->position);
    c.setRawPosition(mouse->rawPosition);
    c.setDeltaTime(mouse->deltaTime);
    c.setTapCount(mouse->tapCount);
    c.setFingerId(mouse->fingerId);
    list.push_back(c.Create());
    return list;
}

float Helper::GetMouseAxis(MouseAxis axis) {
    switch (axis) {
        case MouseAxis::x: return engine::Input::getAxis("Mouse X");
        case MouseAxis::y: return engine::Input::getAxis("Mouse Y");
    }
    return 0.0f;
}

}  // namespace game
