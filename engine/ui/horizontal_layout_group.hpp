#pragma once
// HorizontalLayoutGroup: places active children in a row, left to right, each keeping its own
// size (its current rectangle), spacing apart; the row is aligned inside the padded rectangle by
// childAlignment, and each child vertically the same way. With childForceExpandWidth the
// spare width is shared out equally and each child sits in the middle of its share.
#include "engine/ui/layout_group.hpp"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "HorizontalLayoutGroup";
    static void describe(class TypeBuilder<HorizontalLayoutGroup>& t);

    float spacing = 0.0f;
    bool childForceExpandWidth = false;

    void arrange() override;
};

}  // namespace engine
