#pragma once
// GridLayoutGroup: places active children in cells of cellSize, filling rows from the upper
// left, left to right. constraint "FixedColumnCount" or "FixedRowCount" fixes one count to
// constraintCount; "Flexible" fits as many columns as the width allows. The block of cells
// is aligned inside the padded rectangle by childAlignment. Children take the cell size.
#include <string>

#include "engine/ui/layout_group.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "GridLayoutGroup";
    static void describe(class TypeBuilder<GridLayoutGroup>& t);

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
    // Columns and rows used for n children under the current rectangle.
    glm::ivec2 gridSize(int n) const;
};

template <>
struct FieldCodec<GridLayoutGroup::Constraint> {
    static nlohmann::json save(const GridLayoutGroup::Constraint& v, SaveContext&);
    static void load(GridLayoutGroup::Constraint& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
