#include "engine/app/run_report.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/picture_share.hpp"
#include "game/common/InputHelper.hpp"
#include "game/common/Util.hpp"
#include "game/extras/GridOverlay.hpp"
#include "game/extras/ParticleOnGui.hpp"
#include "game/extras/Polyline.hpp"
#include "game/extras/ScrolingTexture.hpp"
#include "game/extras/SharePreview.hpp"
#include "game/extras/TerrainMesh.hpp"
#include "game/register.hpp"

namespace game {

void registerExtrasTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<Util>("Util");
    r.add<InputHelper>("InputHelper");
    r.add<SharePreview>("SharePreview");
    r.add<GridOverlay>("GridOverlay");
    r.add<Polyline>("Polyline");
    r.add<Terrain2D>("Terrain2D");
    r.add<TerrainMesh>("TerrainMesh");
    r.add<ScrolingTexture>("ScrolingTexture");
    r.add<ParticleOnGui>("ParticleOnGui");

    // Pictures shared in this run, for the run report.
    engine::PictureShare::reset();
    engine::report::addSection("shares", [] { return engine::PictureShare::reportJson(); });
}

}  // namespace game
