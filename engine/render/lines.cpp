/*
 * Collects lines and boxes in two function-local static queues until the flush calls draw and
 * empty them. World lines wait in world coordinates and are projected only at the flush, with the
 * view passed then. The box helpers reduce to drawLine or drawScreenBox, which hold the renderer
 * check.
 */
#include "engine/render/lines.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/color_byte.hpp"
#include "engine/render/frame_recording.hpp"

namespace engine {

namespace {

struct WorldLine {
    glm::vec3 a, b;
    Color color;
};
struct ScreenBox {
    ScreenRect rect;
    Color outline, fill;
};

std::vector<WorldLine>& worldLines() {
    static std::vector<WorldLine> v;
    return v;
}
std::vector<ScreenBox>& screenBoxes() {
    static std::vector<ScreenBox> v;
    return v;
}

}  // namespace

void Lines::drawLine(glm::vec3 a, glm::vec3 b, Color color) {
    if (!Renderer::get()) return;
    worldLines().push_back({a, b, color});
}

void Lines::drawBox(glm::vec3 center, glm::vec3 size, Color color) {
    // Half extents around the centre: centre (2, 3) with size (4, 2) gives corners (0, 2) to (4,
    // 4). size.z is not used.
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p0{center.x - h.x, center.y - h.y, center.z}, p1{center.x + h.x, center.y - h.y, center.z},
        p2{center.x + h.x, center.y + h.y, center.z}, p3{center.x - h.x, center.y + h.y, center.z};
    drawLine(p0, p1, color);
    drawLine(p1, p2, color);
    drawLine(p2, p3, color);
    drawLine(p3, p0, color);
}

void Lines::drawScreenBox(const ScreenRect& r, Color outline, Color fill) {
    if (!Renderer::get()) return;
    screenBoxes().push_back({r, outline, fill});
}

void Lines::drawGuiBox(float x, float yFromTop, float w, float h, Color outline, Color fill) {
    Renderer* r = Renderer::get();
    if (!r) return;
    // Flips y to the box's bottom edge: height 600, yFromTop 10 and h 50 give 540.
    drawScreenBox(ScreenRect{x, static_cast<float>(r->height()) - yFromTop - h, w, h}, outline, fill);
}

void Lines::flushWorld(SDL_Renderer* r, const WorldView& view) {
    auto& q = worldLines();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const auto& l : q) {
        const glm::vec2 a = view.toSdl(l.a), b = view.toSdl(l.b);
        SDL_SetRenderDrawColor(r, colorByte(l.color.r), colorByte(l.color.g), colorByte(l.color.b), colorByte(l.color.a));
        draw::line(r, a.x, a.y, b.x, b.y);
    }
    // Emptying here lets a second flush in the same frame draw only lines added since.
    q.clear();
}

void Lines::flushScreen(Renderer& r) {
    auto& q = screenBoxes();
    for (const auto& b : q) {
        // The fill goes first so that the outline stays visible on top of it.
        if (b.fill.a > 0.0f) r.fillRect(b.rect, b.fill);
        r.drawRectOutline(b.rect, b.outline);
    }
    q.clear();
}

void Lines::clear() {
    worldLines().clear();
    screenBoxes().clear();
}

int Lines::pendingWorldLines() { return static_cast<int>(worldLines().size()); }

}  // namespace engine
