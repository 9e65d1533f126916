/*
 * Adds the component types of the extras to the shared type registry and a "shares" section to the
 * run report. The section is registered as a function that asks PictureShare for its JSON when
 * called, so it is not fixed at registration time.
 */
#include "engine/core/type_registry.hpp"
#include "engine/runtime/run_report.hpp"
#include "engine/services/picture_share.hpp"
#include "game/common/InputHelper.hpp"
#include "game/common/Util.hpp"
#include "game/extras/GridOverlay.hpp"
#include "game/extras/ParticleOnGui.hpp"
#include "game/extras/Polyline.hpp"
#include "game/extras/ScrolingTexture.hpp"
#include "game/extras/SharePreview.hpp"
#include "game/extras/SwipeHandler.hpp"
#include "game/extras/TerrainMesh.hpp"
#include "game/register.hpp"

namespace game {

void registerExtrasTypes() {
    auto& r = engine::TypeRegistry::instance();
    // A new extras component needs its own line here and its header above.
    r.add<Util>();
    r.add<InputHelper>();
    r.add<SharePreview>();
    r.add<GridOverlay>();
    r.add<Polyline>();
    r.add<Terrain2D>();
    r.add<TerrainMesh>();
    r.add<ScrolingTexture>();
    r.add<ParticleOnGui>();
    r.add<SwipeHandler>();

    // Pictures shared in this run, for the run report.
    engine::report::addSection("shares", [] { return engine::PictureShare::reportJson(); });
}

}  // namespace game
