/*
 * Turns local points and an index list into one untextured SDL triangle batch per draw. Each point
 * becomes a screen vertex with its own colour, then the valid index triples are gathered and sent
 * together.
 */
#include "engine/render/polygon_renderer.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void PolygonRenderer::describe(TypeBuilder<PolygonRenderer>& t) {
    t.passive();  // draws only
    t.field("points", &PolygonRenderer::points);
    t.field("indices", &PolygonRenderer::indices);
    t.field("color", &PolygonRenderer::color);
    t.field("shadeToTop", &PolygonRenderer::shadeToTop);
    t.field("topColor", &PolygonRenderer::topColor);
}

namespace {
SDL_Color fillColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void PolygonRenderer::draw(RenderContext& ctx) {
    // With shading on, a transparent color alone does not end the draw, since topColor may still
    // show.
    if (points.empty() || indices.size() < 3 || (color.a <= 0.0f && (!shadeToTop || topColor.a <= 0.0f))) return;
    float lo = points[0].y, hi = points[0].y;
    for (const auto& p : points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // A flat shape gets a span of 1, which avoids dividing by zero and leaves every point at
    // color.
    const float span = hi > lo ? hi - lo : 1.0f;
    std::vector<SDL_Vertex> verts;
    verts.reserve(points.size());
    for (const auto& p : points) {
        glm::vec2 at = ctx.view.toSdl(transform().transformPoint(glm::vec3(p.x, p.y, 0.0f)));
        // Height is measured in local space, so the blend turns with the object. With lo -1 and hi
        // 3, a point at y 0 takes a quarter of topColor.
        float f = shadeToTop ? (p.y - lo) / span : 0.0f;
        verts.push_back(SDL_Vertex{{at.x, at.y}, fillColor(glm::mix(color, topColor, f)), {0.0f, 0.0f}});
    }
    std::vector<int> tris;
    tris.reserve(indices.size());
    const int n = static_cast<int>(points.size());
    // Leftover indices that do not fill a triple are ignored: seven indices give two triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        tris.insert(tris.end(), {a, b, c});
    }
    if (tris.empty()) return;
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    draw::geometry(ctx.sdl, nullptr, verts.data(), static_cast<int>(verts.size()), tris.data(),
                       static_cast<int>(tris.size()));
}

}  // namespace engine
