/*
 * Combines a graphic's colour with its control multipliers, and turns its RectTransform into the
 * screen placement that drawing code such as Image uses.
 */
#include "engine/ui/graphic.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::drawColor() const {
    Color c = color * tint_;
    c.a *= visibilityAlpha_;
    return c;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

ScreenPlacement Graphic::placement() const {
    ScreenPlacement out;
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    Rect r = rt->rect();
    glm::vec3 scale = rt->lossyScale();
    glm::vec3 centre = rt->worldCenter();
    float w = r.width * std::fabs(scale.x);
    float h = r.height * std::fabs(scale.y);
    // Scaling spreads evenly about the centre: width 100 at scale 2 centred on x 300 gives x 200,
    // w 200.
    out.rect = ScreenRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    glm::vec3 xAxis = rt->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    out.angleDeg = glm::degrees(std::atan2(static_cast<double>(xAxis.y), static_cast<double>(xAxis.x)));
    // Rounding in the rotation can leave a tiny angle; Image compares with exactly 0.0 to choose
    // its unrotated drawing paths.
    if (std::fabs(out.angleDeg) < 1e-6) out.angleDeg = 0.0;
    out.flipX = scale.x < 0.0f;
    out.flipY = scale.y < 0.0f;
    out.pixelScale = glm::vec2(std::fabs(scale.x), std::fabs(scale.y));
    return out;
}

}  // namespace engine
