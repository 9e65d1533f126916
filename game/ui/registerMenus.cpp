/*
 * Puts five component types into the shared type registry; a further menu component needs its
 * include and its own add line here.
 */
#include "engine/core/type_registry.hpp"
#include "game/register.hpp"
#include "game/ui/ExitDialog.hpp"
#include "game/ui/LevelMenu.hpp"
#include "game/ui/PanelFade.hpp"
#include "game/ui/PanelMain.hpp"
#include "game/ui/StartSplash.hpp"

namespace game {

void registerMenuTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<PanelFade>();
    r.add<StartSplash>();
    r.add<PanelMain>();
    r.add<LevelMenu>();
    r.add<ExitDialog>();
}

}  // namespace game
