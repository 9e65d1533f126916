// EditorScreen's selection half: the select tool's rectangle (by mouse, finger or keyboard),
// moving it by a drag or Shift+arrows, copy, cut and paste of its cells, flips and delete. Each
// change is one undo step of the model; the selection follows the cells it moved.
#include <algorithm>

#include "engine/ui/button.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

using editorui::fill;
using editorui::tr;

namespace {

// Builds a rectangle from two corners given in any order: (5, 2) and (3, 7) become columns 3 to 5,
// rows 2 to 7. Both ends lie inside the rectangle, which is why sizes add 1.
CellRect orderedRect(glm::ivec2 a, glm::ivec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool contains(const CellRect& r, int col, int row) {
    return col >= r.col0 && col <= r.col1 && row >= r.row0 && row <= r.row1;
}

CellRect shifted(CellRect r, glm::ivec2 d) { return {r.col0 + d.x, r.row0 + d.y, r.col1 + d.x, r.row1 + d.y}; }

std::string sizeText(const CellRect& r) {
    return std::to_string(r.col1 - r.col0 + 1) + " x " + std::to_string(r.row1 - r.row0 + 1);
}

}  // namespace

// While a drag moves the selection, selection_ stays where the cells still are and only this
// result is shifted by moveBy_; the model changes on release.
std::optional<CellRect> EditorScreen::selected() const {
    if (!selection_) return std::nullopt;
    return shifted(*selection_, moveFrom_ ? moveBy_ : glm::ivec2(0));
}

void EditorScreen::selectPress(int col, int row, bool first) {
    if (first) {
        if (selection_ && contains(*selection_, col, row)) {
            // A drag that starts inside the selection moves it.
            moveFrom_ = glm::ivec2(col, row);
            moveBy_ = glm::ivec2(0);
            return;
        }
        // A press outside the selection drops it at once and starts a new rectangle of one cell,
        // so a press and release without a drag selects that cell.
        selection_.reset();
        rectAnchor_ = glm::ivec2(col, row);
        rectEnd_ = glm::ivec2(col, row);
        refreshSelectionBar();
        return;
    }
    // Measured from the pressed cell, not added up per call: pressing at (4, 4) and reaching (6,
    // 3) gives (2, -1), and returning to (4, 4) gives zero, which the release treats as no move.
    if (moveFrom_) moveBy_ = glm::ivec2(col, row) - *moveFrom_;
    else if (rectAnchor_) rectEnd_ = glm::ivec2(col, row);
}

void EditorScreen::selectRelease() {
    EditorSession& s = EditorSession::get();
    if (moveFrom_) {
        const glm::ivec2 by = moveBy_;
        // The drag state is cleared before the move, since selected() would otherwise add the
        // offset again to the already shifted selection_.
        moveFrom_.reset();
        moveBy_ = glm::ivec2(0);
        if (by != glm::ivec2(0) && selection_) nudgeSelection(by.x, by.y);
        return;
    }
    if (!rectAnchor_) return;
    selection_ = orderedRect(*rectAnchor_, rectEnd_.value_or(*rectAnchor_));
    rectAnchor_.reset();
    rectEnd_.reset();
    s.cursor = {selection_->col0, selection_->row0};
    showMessage(fill(tr("edSelected"), sizeText(*selection_)));
    refreshSelectionBar();
}

void EditorScreen::selectAll() {
    EditorSession& s = EditorSession::get();
    selectTool(EditorSession::Tool::Select);
    // The last column and row are inside, so a grid 20 wide ends at column 19.
    selection_ = CellRect{0, 0, s.width() - 1, s.height() - 1};
    showMessage(fill(tr("edSelected"), sizeText(*selection_)));
    refreshSelectionBar();
}

void EditorScreen::clearSelection() {
    selection_.reset();
    moveFrom_.reset();
    moveBy_ = glm::ivec2(0);
    refreshSelectionBar();
}

void EditorScreen::copySelection() {
    if (!selection_) return;
    EditorSession& s = EditorSession::get();
    s.clip = copyCells(s.doc(), *selection_);
    showMessage(fill(tr("edCellsCopied"), sizeText(*selection_)));
    refreshSelectionBar();
}

void EditorScreen::cutSelection() {
    if (!selection_) return;
    copySelection();
    EditorSession& s = EditorSession::get();
    // Runs after the copy, because it overwrites the cells with '.'. The selection stays, so a
    // paste goes back to the same corner.
    changed(s.model.rectangle(*selection_, '.'));
}

void EditorScreen::pasteCells() {
    EditorSession& s = EditorSession::get();
    if (s.clip.empty()) {
        showMessage(tr("edNothingCopied"), true);
        return;
    }
    // At the selection's corner, else at the cursor; the pasted cells are selected after.
    const glm::ivec2 at = selection_ ? glm::ivec2(selection_->col0, selection_->row0) : s.cursor;
    const EditResult r = s.model.paste(at.x, at.y, s.clip);
    changed(r);
    if (!r.refused.empty()) return;
    // The block's first row gives its width: 3 by 2 cells pasted at (4, 2) select columns 4 to 6,
    // rows 2 to 3. Reading clip[0] needs the empty check above.
    selection_ = CellRect{at.x, at.y, at.x + static_cast<int>(s.clip[0].size()) - 1,
                          at.y + static_cast<int>(s.clip.size()) - 1};
    if (r.broken.empty()) showMessage(fill(tr("edCellsPasted"), sizeText(*selection_)));
    refreshSelectionBar();
}

void EditorScreen::flipSelection(bool leftRight) {
    if (!selection_) return;
    changed(EditorSession::get().model.flip(*selection_, leftRight));
}

void EditorScreen::deleteSelection() {
    if (!selection_) return;
    changed(EditorSession::get().model.rectangle(*selection_, '.'));
}

void EditorScreen::nudgeSelection(int dCol, int dRow) {
    if (!selection_) return;
    EditorSession& s = EditorSession::get();
    const EditResult r = s.model.move(*selection_, dCol, dRow);
    // The selection and cursor follow only a move that took effect; changed() comes last, when
    // both already stand at the new place.
    if (r.refused.empty() && r.changed) {
        selection_ = shifted(*selection_, {dCol, dRow});
        s.cursor = {selection_->col0, selection_->row0};
        s.clampCursor();
        if (EditorGrid* g = grid.get()) g->reveal(s.cursor.x, s.cursor.y);
    }
    changed(r);
}

// Has to be called after selection_ or the clip changes. A missing bar or button is passed over.
// Paste depends on the clip alone, the other buttons on a selection.
void EditorScreen::refreshSelectionBar() {
    EditorSession& s = EditorSession::get();
    engine::GameObject* bar = selectionBar.get();
    if (!bar) return;
    bar->setActive(s.tool == EditorSession::Tool::Select);
    auto enable = [&](const char* name, bool on) {
        if (engine::Transform* b = bar->transform().find(name))
            if (auto* button = b->gameObject().getComponent<engine::Button>()) button->setInteractable(on);
    };
    for (const char* name : {"selCopy", "selCut", "selFlipH", "selFlipV", "selDelete"}) enable(name, selection_.has_value());
    enable("selPaste", !s.clip.empty());
}

}  // namespace game
