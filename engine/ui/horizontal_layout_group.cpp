/*
 * Measures the active children, works out the width left over, then places them from left to right
 * through placeChild(), either aligned as a block or spread over equal shares.
 */
#include "engine/ui/horizontal_layout_group.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"

namespace engine {

void HorizontalLayoutGroup::describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.passive();  // lays out the interface only
    t.field("spacing", &HorizontalLayoutGroup::spacing);
    t.field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
}

void HorizontalLayoutGroup::arrange() {
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self) return;
    std::vector<RectTransform*> kids = activeChildren();
    // Needed before the gap count below: size() - 1 is unsigned and would wrap around for an empty
    // list.
    if (kids.empty()) return;
    Rect r = self->rect();
    glm::vec2 avail(r.width - padding.x - padding.y, r.height - padding.z - padding.w);
    std::vector<glm::vec2> sizes;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* k : kids) {
        sizes.push_back(k->rect().size());
        total += sizes.back().x;
    }
    float spare = avail.x - total;
    float share = 0.0f;
    float x = padding.x;
    // With 400 available, two children of 100 and spacing 20, spare is 180 and share 90, so they
    // start at 45 and 255. A row that is too wide has negative spare and is aligned instead, even
    // with expansion on.
    if (childForceExpandWidth && spare > 0.0f) share = spare / static_cast<float>(kids.size());
    else x += spare * anchorFractionX(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        glm::vec2 size = sizes[i];
        float y = padding.z + (avail.y - size.y) * anchorFractionFromTop(childAlignment);
        placeChild(*k, glm::vec2(x + share * 0.5f, y), size);
        x += size.x + share + spacing;
    }
}

}  // namespace engine
