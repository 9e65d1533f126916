/*
 * Arranges active children in equal cells. arrange() asks gridSize() for columns and rows, aligns
 * the whole block inside the padding, then hands each cell's offset to placeChild(). Offsets are
 * measured from the top left with y growing downward, and padding is read as left, right, top,
 * bottom. The constraint is saved and loaded by name.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

nlohmann::json FieldCodec<GridLayoutGroup::Constraint>::save(const GridLayoutGroup::Constraint& v, SaveContext&) {
    switch (v) {
        case GridLayoutGroup::Constraint::FixedColumnCount: return "FixedColumnCount";
        case GridLayoutGroup::Constraint::FixedRowCount: return "FixedRowCount";
        default: return "Flexible";
    }
}

void FieldCodec<GridLayoutGroup::Constraint>::load(GridLayoutGroup::Constraint& v, const nlohmann::json& j,
                                                   LoadContext&) {
    // Anything but the three exact names throws, non-strings included, and leaves v unchanged.
    std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "Flexible") v = GridLayoutGroup::Constraint::Flexible;
    else if (s == "FixedColumnCount") v = GridLayoutGroup::Constraint::FixedColumnCount;
    else if (s == "FixedRowCount") v = GridLayoutGroup::Constraint::FixedRowCount;
    else throw FieldError("expected \"Flexible\", \"FixedColumnCount\" or \"FixedRowCount\"");
}

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.passive();  // lays out the interface only
    t.field("cellSize", &GridLayoutGroup::cellSize);
    t.field("spacing", &GridLayoutGroup::spacing);
    t.field("constraint", &GridLayoutGroup::constraint);
    t.field("constraintCount", &GridLayoutGroup::constraintCount);
}

glm::ivec2 GridLayoutGroup::gridSize(int n) const {
    if (n <= 0) return {0, 0};
    int cols = 1;
    // At least 1, because it divides below and a field value may be zero or negative.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        cols = (n + count - 1) / count;
    } else {
        auto* rt = dynamic_cast<RectTransform*>(&transform());
        float width = rt ? rt->rect().width - padding.x - padding.y : 0.0f;
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding error
        // from losing a column that fits exactly.
        if (step > 0.0f) cols = static_cast<int>(std::floor((width + spacing.x + 0.001f) / step));
        cols = std::max(1, cols);
    }
    // Unused columns would widen the block and shift its alignment: 2 children where 5 fit get 2
    // columns.
    cols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::arrange() {
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self) return;
    std::vector<RectTransform*> kids = activeChildren();
    glm::ivec2 grid = gridSize(static_cast<int>(kids.size()));
    // No active children; this also keeps the modulo and division by grid.x below from dividing by
    // zero.
    if (grid.x == 0) return;
    Rect r = self->rect();
    glm::vec2 needed(grid.x * cellSize.x + (grid.x - 1) * spacing.x, grid.y * cellSize.y + (grid.y - 1) * spacing.y);
    glm::vec2 avail(r.width - padding.x - padding.y, r.height - padding.z - padding.w);
    // A block larger than the space gives a negative difference: 300 needed in 200 at fraction 0.5
    // starts 50 before the padding edge and overhangs both sides equally.
    glm::vec2 start(padding.x + (avail.x - needed.x) * anchorFractionX(childAlignment),
                    padding.z + (avail.y - needed.y) * anchorFractionFromTop(childAlignment));
    for (size_t i = 0; i < kids.size(); ++i) {
        int col = static_cast<int>(i) % grid.x;
        int row = static_cast<int>(i) / grid.x;
        glm::vec2 at = start + glm::vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y));
        placeChild(*kids[i], at, cellSize);
    }
}

}  // namespace engine
