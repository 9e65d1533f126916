/*
 * Finds the star row by name once in start and keeps the reference before hiding it, so doorClosed
 * can show it without a second search. If the row is missing, doorClosed still shows the level
 * buttons.
 */
#include "game/ui/winpanel.hpp"

#include "engine/core/type_registry.hpp"
#include "game/state/GameData.hpp"

namespace game {

void winpanel::describe(engine::TypeBuilder<winpanel>& t) {
    t.passive();  // the win board, which moves only after a win
    t.field("levelButtons", &winpanel::levelButtons);
    t.message("doorClosed", &winpanel::doorClosed);
    t.message("starisfull", &winpanel::starisfull);
}

void winpanel::start() {
    engine::GameObject* row = engine::GameObject::find("stars");
    stars = engine::Ref(row);
    if (row) row->setActive(false);
}

void winpanel::doorClosed() {
    if (engine::GameObject* row = stars.get()) row->setActive(true);
    if (engine::GameObject* buttons = levelButtons.get()) buttons->setActive(true);
    // Replaces the star count held for this run; the saved rating is not touched.
    GameData::getInstance()->cLevelStar = 1;
}

void winpanel::starisfull(int) {}

}  // namespace game
