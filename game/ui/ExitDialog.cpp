/*
 * Brings up the quit dialog on request by activating it and moving it behind its last sibling in
 * the drawing order; with no dialog set, it logs a warning and changes nothing.
 */
#include "game/ui/ExitDialog.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void ExitDialog::describe(engine::TypeBuilder<ExitDialog>& t) {
    t.field("exitMask", &ExitDialog::exitMask);
    t.message("exit", &ExitDialog::exit);
}

void ExitDialog::exit() {
    engine::GameObject* mask = exitMask.get();
    if (!mask) {
        engine::log::warning("ExitDialog: no exitMask set on " + where());
        return;
    }
    mask->setActive(true);
    // Drawn and hit-tested over everything else of its canvas.
    mask->transform().setAsLastSibling();
}

}  // namespace game
