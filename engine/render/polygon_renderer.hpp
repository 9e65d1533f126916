#pragma once
// PolygonRenderer: fills triangles in one colour or, with shadeToTop, in a blend from color
// at the shape's lowest point to topColor at its highest (a lit rim, a sky fade).
// Points are in the object's local space (z ignored), three indices per triangle; both are
// set by code (a triangulated outline) or in a scene file. Indices out of range are
// skipped. Not for textured shapes: those are sprites.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/value.hpp"
#include "engine/render/world_renderer.hpp"

namespace engine {

template <class T> class TypeBuilder;

class PolygonRenderer : public WorldRenderer {
public:
    static constexpr const char* kTypeName = "PolygonRenderer";
    static void describe(TypeBuilder<PolygonRenderer>& t);

    std::vector<glm::vec3> points;
    std::vector<int> indices;
    Color color{1.0f};
    bool shadeToTop = false;
    Color topColor{1.0f};

    void draw(RenderContext& ctx) override;
};

}  // namespace engine
