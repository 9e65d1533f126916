/*
 * Runs the onClick bindings when the button is clicked, provided it is interactable at that very
 * moment.
 */
#include "engine/ui/button.hpp"

#include "engine/core/type_registry.hpp"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    t.passive();  // acts only when pressed
    t.field("onClick", &Button::onClick);
    t.message("click", &Button::click);
}

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
