#include "engine/core/type_registry.hpp"
#include "game/extras/SwipeHandler.hpp"
#include "game/register.hpp"
#include "game/ui/ExitDialog.hpp"
#include "game/ui/LevelMenu.hpp"
#include "game/ui/PanelFade.hpp"
#include "game/ui/PanelMain.hpp"
#include "game/ui/StartSplash.hpp"

namespace game {

void registerMenuTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<PanelFade>("PanelFade");
    r.add<StartSplash>("StartSplash");
    r.add<PanelMain>("PanelMain");
    r.add<LevelMenu>("LevelMenu");
    r.add<ExitDialog>("ExitDialog");
    r.add<SwipeHandler>("SwipeHandler");
}

}  // namespace game
