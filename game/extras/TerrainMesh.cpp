/*
 * Copies the Terrain2D's nodes into the PolygonRenderer beside it, together with the triangle
 * indices cut from them. start() does this once, so later node changes show only after another
 * rebuild().
 */
#include "game/extras/TerrainMesh.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "game/extras/Polyline.hpp"
#include "game/extras/Triangulator.hpp"

namespace game {

void TerrainMesh::start() { rebuild(); }

int TerrainMesh::rebuild() {
    Terrain2D* terrain = gameObject().getComponent<Terrain2D>();
    engine::PolygonRenderer* fill = gameObject().getComponent<engine::PolygonRenderer>();
    if (!terrain || !fill) {
        engine::log::warning("TerrainMesh on " + where() + " needs a Terrain2D and a PolygonRenderer");
        return 0;
    }
    // The indices are positions in this same node list, so both must be replaced together.
    fill->points = terrain->nodes;
    fill->indices = Triangulator(terrain->nodes).Triangulate();
    const int triangles = static_cast<int>(fill->indices.size() / 3);
    // A simple polygon of n corners cuts into n - 2 triangles, so 6 nodes should give 4. Fewer
    // than three nodes expect 0 and warn as well.
    const int expected = terrain->nodes.size() >= 3 ? static_cast<int>(terrain->nodes.size()) - 2 : 0;
    if (triangles < expected || expected == 0)
        engine::log::warning("TerrainMesh on " + where() + ": the outline of " + std::to_string(terrain->nodes.size()) +
                             " nodes is not a simple polygon; " + std::to_string(triangles) + " triangles drawn");
    return triangles;
}

}  // namespace game
