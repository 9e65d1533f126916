/*
 * Takes a snapshot of the interface in screen pixels, as a struct or as JSON built from it.
 * screenLayout() visits the rectangles Canvas offers, reduces each to a bounding box, drops those
 * off the screen and sorts the rest into controls and labels; one object may land in both.
 */
#include "engine/ui/screen_report.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/banner_room.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace engine {

namespace {
Rect screenBoxOf(const RectTransform& rt) {
    auto c = rt.worldCorners();
    // Min and max over all the corners keep the box right under rotation: a 100 by 20 rectangle
    // turned by 90 degrees reports 20 by 100.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool isOnScreen(const Rect& r, glm::vec2 screen) {
    // Partly visible boxes count, but touching an edge is not enough: x -100 with width 100 ends
    // at 0 and is left out. So is anything half a pixel or less across.
    return r.width > 0.5f && r.height > 0.5f && r.x < screen.x && r.y < screen.y && r.x + r.width > 0.0f &&
           r.y + r.height > 0.0f;
}

bool drawsAGraphic(const GameObject& g) {
    for (const Graphic* gr : g.getComponents<Graphic>())
        if (gr->enabled()) return true;
    return false;
}

nlohmann::json screenRectJson(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }
}  // namespace

ScreenLayout screenLayout() {
    ScreenLayout out;
    out.size = Canvas::screenSize();
    out.pixelsPerPoint = Application::pixelsPerPoint();
    out.bannerAllowed = banner::allowed();
    if (out.bannerAllowed) out.banner = banner::rect();
    Canvas::visitRects([&](GameObject& g, RectTransform& rt) {
        const Rect r = screenBoxOf(rt);
        if (!isOnScreen(r, out.size)) return;
        bool control = false;
        for (const Selectable* s : g.getComponents<Selectable>()) control = control || s->isActiveAndEnabled();
        if (control && drawsAGraphic(g)) out.controls.push_back({g.path(), r, 0.0f});
        // Font size 30 under a vertical scale of 0.5 reports 15 pixels; abs() keeps a mirrored
        // label's size positive.
        if (const Text* t = g.getComponent<Text>(); t && t->enabled() && !t->text.empty())
            out.labels.push_back({g.path(), r, static_cast<float>(t->fontSize) * std::abs(rt.lossyScale().y)});
    });
    return out;
}

nlohmann::json screenLayoutJson() {
    const ScreenLayout l = screenLayout();
    nlohmann::json controls = nlohmann::json::array(), labels = nlohmann::json::array();
    for (const auto& c : l.controls) controls.push_back({{"path", c.path}, {"rect", screenRectJson(c.rect)}});
    for (const auto& t : l.labels)
        labels.push_back({{"path", t.path}, {"rect", screenRectJson(t.rect)}, {"pixels", t.textPixels}});
    // The banner is null when not allowed, which a reader can tell from an empty rectangle.
    return {{"size", {l.size.x, l.size.y}},
            {"pixelsPerPoint", l.pixelsPerPoint},
            {"banner", l.bannerAllowed ? screenRectJson(l.banner) : nlohmann::json()},
            {"controls", std::move(controls)},
            {"labels", std::move(labels)}};
}

}  // namespace engine
