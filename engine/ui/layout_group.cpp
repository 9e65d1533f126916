/*
 * Supplies what the layout groups share: collecting the children to arrange, and converting a
 * top-left offset into anchors and position.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void LayoutGroup::describe(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding);
    t.field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::activeChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& c : gameObject().children()) {
        if (!c->activeSelf() || c->isDestroying()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(&c->transform())) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::placeChild(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size) const {
    glm::vec2 piv = child.pivot();
    // Anchored positions point to the pivot with y upward: size 100 by 40, centre pivot and offset
    // (10, 20) give (60, -40).
    glm::vec2 pos(fromTopLeft.x + size.x * piv.x, -fromTopLeft.y - size.y * (1.0f - piv.y));
    glm::vec2 corner(0.0f, 1.0f);
    // Repeated layouts compute identical values, so exact comparison is enough to skip placing an
    // unmoved child.
    if (child.anchorMin() == corner && child.anchorMax() == corner && child.anchoredPosition() == pos &&
        child.sizeDelta() == size)
        return;
    child.place(corner, corner, piv, pos, size);
}

}  // namespace engine
