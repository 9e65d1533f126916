/*
 * Applies myscale once: a scale of (2, 3, 1) with myscale 1.5 becomes (3, 1.5, 1).
 */
#include "game/level/bgui.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void bgui::describe(engine::TypeBuilder<bgui>& t) {
    t.passive();  // the view only
    t.field("myscale", &bgui::myscale);
}

void bgui::start() {
    glm::vec3 s = transform().localScale();
    transform().setLocalScale({s.x * myscale, myscale, s.z});
}

}  // namespace game
