/*
 * Joins the engine's real touches with one built from the mouse, so that callers handle a single
 * list. The mouse's touch goes through a TouchCreator held in the engine's running state, which
 * exists only while the engine reports a mouse touch.
 */
#include "game/common/InputHelper.hpp"

#include "engine/core/context.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"

namespace game {

namespace {
// The running engine's touch made from the mouse, kept from frame to frame.
struct FakeTouch {
    std::optional<TouchCreator> touch;
};
}  // namespace

std::optional<TouchCreator>& InputHelper::lastFakeTouch() { return engine::CoreContext::running<FakeTouch>().touch; }

std::vector<engine::Touch> InputHelper::GetTouches() {
    std::vector<engine::Touch> list = engine::Input::touches();
    std::optional<engine::Touch> mouse = engine::Input::mouseTouch();
    std::optional<TouchCreator>& fake = lastFakeTouch();
    if (!mouse) {
        // Dropping the creator on release makes the next press begin with a fresh one.
        fake.reset();
        return list;
    }
    if (!fake) fake.emplace();
    TouchCreator& c = *fake;
    // Each setter of the creator is called every frame, so no value from the previous frame is
    // left in the copy handed out.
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
    // Reached only by a value outside the two enumerators, such as a cast integer.
    return 0.0f;
}

}  // namespace game
