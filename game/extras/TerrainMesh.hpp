#pragma once
// TerrainMesh: fills the outline of the Terrain2D on its object. When it starts it cuts the
// outline into triangles (Triangulator) and hands them to the object's PolygonRenderer,
// which draws them. An outline that gives no triangles (fewer than three nodes, or one
// crossing itself) warns once, naming the object, and draws what was found.
#include "engine/core/component.hpp"

namespace game {

class TerrainMesh : public engine::Component {
public:
    static constexpr const char* kTypeName = "TerrainMesh";
    static void describe(engine::TypeBuilder<TerrainMesh>&) {}

    void start() override;
    // Cuts the outline again (after the nodes changed); the number of triangles.
    int rebuild();
};

}  // namespace game
