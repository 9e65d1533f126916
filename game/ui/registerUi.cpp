/*
 * Puts six component types into the shared type registry, each under its default name; another one
 * for this group needs both its include and an add line here.
 */
#include "engine/core/type_registry.hpp"
#include "game/register.hpp"
#include "game/ui/ButtonClick.hpp"
#include "game/ui/DoorCloseEvent.hpp"
#include "game/ui/FullscreenButton.hpp"
#include "game/ui/LoadErrorNotice.hpp"
#include "game/ui/PanelMenu.hpp"
#include "game/ui/winpanel.hpp"

namespace game {

void registerUiTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<PanelMenu>();
    r.add<winpanel>();
    r.add<ButtonClick>();
    r.add<DoorCloseEvent>();
    r.add<LoadErrorNotice>();
    r.add<FullscreenButton>();
}

}  // namespace game
