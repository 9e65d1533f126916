/*
 * Keeps an on/off value and its graphic's visibility in step: clicks and code go through setIsOn,
 * which stores, shows, then notifies.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/type_registry.hpp"

namespace engine {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.passive();  // acts only when pressed
    t.property<bool>("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify);
    t.field("graphic", &Toggle::graphic);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.message("setIsOn", &Toggle::setIsOn);
    t.message("click", &Toggle::click);
}

void Toggle::syncGraphic() {
    if (Graphic* g = graphic.get()) g->setVisibilityAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    syncGraphic();
}

void Toggle::setIsOn(bool on) {
    // The new value is stored before the event fires, so a listener that sets the same value again
    // stops here instead of recursing.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(Value(on));
}

void Toggle::click() {
    if (!isInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine
