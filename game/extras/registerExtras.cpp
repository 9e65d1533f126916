#include "engine/app/run_report.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/picture_share.hpp"
#include "game/common/InputHelper.hpp"
#include "game/common/Util.hpp"
#include "game/extras/GridOverlay.hpp"
#include "game/extras/SharePreview.hpp"
#include "game/register.hpp"

namespace game {

void registerExtrasTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<Util>("Util");
    r.add<InputHelper>("InputHelper");
    r.add<SharePreview>("SharePreview");
    r.add<GridOverlay>("GridOverlay");

    // Pictures shared in this run, for the run report.
    engine::PictureShare::reset();
    engine::report::addSection("shares", [] { return engine::PictureShare::reportJson(); });
}

}  // namespace game
