#pragma once
// LayoutGroup: base of the components that place their object's active children (those with
// a RectTransform). The event system runs arrange() on every enabled group once before
// presses are routed and once before drawing, parents before children, so a group sees its
// own final rectangle. Children it places are anchored to the group's upper-left corner;
// values set on them by hand are overwritten. padding is (left, right, top, bottom).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class LayoutGroup : public Component {
public:
    static constexpr const char* kTypeName = "LayoutGroup";
    static void describe(class TypeBuilder<LayoutGroup>& t);

    glm::vec4 padding{0.0f};
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void arrange() = 0;

protected:
    std::vector<RectTransform*> activeChildren() const;
    // Places a child with its upper-left corner at (x, y) measured right and down from the
    // group rectangle's upper-left corner, with the given size.
    void placeChild(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size) const;
};

}  // namespace engine
