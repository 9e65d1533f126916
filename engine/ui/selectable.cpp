/*
 * Shows a control's state by tinting one graphic, the assigned target or else one on the same
 * object. refreshTint() reads the state afresh, so it must be called after each change to it.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable);
    t.field("targetGraphic", &Selectable::targetGraphic);
    t.field("normalColor", &Selectable::normalColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
    t.field("firstFocus", &Selectable::firstFocus);
    t.message("setInteractable", &Selectable::setInteractable);
}

Graphic* Selectable::effectiveTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* g = effectiveTarget();
    if (!g) return;
    // Tested first, so a control disabled while held shows disabledColor.
    if (!interactable) g->setTint(disabledColor);
    else if (isPressed()) g->setTint(pressedColor);
    else g->setTint(normalColor);
}

void Selectable::onDisable() {
    // Drops held presses, so the control does not come back looking pressed. The white tint leaves
    // the graphic's own colour unchanged.
    pressCount_ = 0;
    if (Graphic* g = effectiveTarget()) g->setTint(Color(1.0f));
}

}  // namespace engine
