// EditorScreen's painting half: the tools acting on the grid's gestures and on the keyboard
// cursor, tool and piece choice, undo and redo, and the hand-over to a test play.
#include <algorithm>

#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

// Pointer gestures and keyboard presses both end in calls on the session's model, which owns the
// document; this class keeps only the gesture in between. A pointer press and its moves run
// through applyTool(): brush and erase paint at once inside one model stroke, while rectangle and
// select hold two corners in rectAnchor_ and rectEnd_ until pointerUp(). The keyboard has no
// release, so actAtCursor() takes two presses for those tools and sets keyboardRect_, which makes
// the pointer's release and cancel leave its corners alone. Tool, piece and cursor live in the
// session.
std::optional<glm::ivec4> EditorScreen::selectionRect() const {
    if (!rectAnchor_) return std::nullopt;
    // A keyboard anchor leaves rectEnd_ empty, so the free corner follows the cursor. Corners are
    // not ordered here: anchor (5, 3) with the cursor at (2, 1) gives (5, 3, 2, 1).
    const glm::ivec2 end = rectEnd_ ? *rectEnd_ : EditorSession::get().cursor;
    return glm::ivec4(rectAnchor_->x, rectAnchor_->y, end.x, end.y);
}

void EditorScreen::applyTool(int col, int row, bool first) {
    EditorSession& s = EditorSession::get();
    switch (s.tool) {
        case EditorSession::Tool::Brush:
        case EditorSession::Tool::Erase: {
            // Erasing is a stroke that paints '.'. The character is fixed at the press; the moves
            // that follow come with first false and extend the same stroke.
            if (first) s.model.beginStroke(s.tool == EditorSession::Tool::Erase ? '.' : s.piece);
            EditResult r = s.model.strokeTo(col, row);
            // Cells that went in without trouble are not reported one by one: pointerUp()
            // refreshes and starts the proof once for the whole stroke.
            if (!r.refused.empty() || !r.broken.empty()) changed(r);
            break;
        }
        case EditorSession::Tool::Rectangle:
            if (first) rectAnchor_ = glm::ivec2(col, row);
            rectEnd_ = glm::ivec2(col, row);
            break;
        case EditorSession::Tool::Fill:
            if (first) changed(s.model.fill(col, row, s.piece));
            break;
        case EditorSession::Tool::Select: selectPress(col, row, first); break;
        case EditorSession::Tool::Eyedropper:
            if (first) {
                const char picked = s.model.eyedropper(col, row);
                // A pick of '.' or ' ' is ignored, so both the tool and the piece stay as they
                // were.
                if (picked != '.' && picked != ' ') {
                    s.piece = picked;
                    s.tool = EditorSession::Tool::Brush;  // picking is for painting with it next
                    refresh();
                }
            }
            break;
    }
}

void EditorScreen::pointerDown(int col, int row) {
    EditorSession& s = EditorSession::get();
    cursorShown_ = false;
    keyboardRect_ = false;
    s.cursor = {col, row};
    applyTool(col, row, true);
}

void EditorScreen::pointerMove(int col, int row) {
    EditorSession& s = EditorSession::get();
    s.cursor = {col, row};
    if (s.tool == EditorSession::Tool::Fill || s.tool == EditorSession::Tool::Eyedropper) return;
    applyTool(col, row, false);
}

void EditorScreen::pointerUp(int col, int row) {
    EditorSession& s = EditorSession::get();
    // The model is asked, not the tool, so a stroke is still closed when a shortcut changed the
    // tool during the drag.
    if (s.model.inStroke()) {
        s.model.endStroke();
        refresh();
        startProof();
    }
    if (s.tool == EditorSession::Tool::Select && !keyboardRect_) {
        // A release outside the grid arrives as -1; the end then stays at the last cell the drag
        // reached.
        if (col >= 0 && rectAnchor_) rectEnd_ = glm::ivec2(col, row);
        selectRelease();
    }
    if (s.tool == EditorSession::Tool::Rectangle && rectAnchor_ && !keyboardRect_) {
        // As for the selection, a release outside uses the last cell dragged over: a press at (2,
        // 1), a move to (6, 4) and a release at -1 fill (2, 1) to (6, 4). Without a recorded end
        // it is the anchor's cell alone.
        const glm::ivec2 end = col >= 0 ? glm::ivec2(col, row) : rectEnd_.value_or(*rectAnchor_);
        const CellRect rect{rectAnchor_->x, rectAnchor_->y, end.x, end.y};
        // The corners go before the model is changed, so selectionRect() is already empty when
        // changed() runs.
        rectAnchor_.reset();
        rectEnd_.reset();
        changed(s.model.rectangle(rect, s.piece));
    }
}

void EditorScreen::pointerCancel() {
    EditorSession& s = EditorSession::get();
    if (s.model.inStroke()) {
        s.model.endStroke();
        // The stroke was the first finger of a pinch: it never happened.
        if (s.model.canUndo()) s.model.undo();
    }
    // A corner anchored by the keyboard does not belong to the cancelled gesture and waits for its
    // second press.
    if (!keyboardRect_) {
        rectAnchor_.reset();
        rectEnd_.reset();
    }
    // Once moveFrom_ is empty dragOffset() answers 0, so the abandoned drag no longer counts as
    // carrying the selection.
    moveFrom_.reset();
    moveBy_ = glm::ivec2(0);
    refresh();
}

void EditorScreen::moveCursor(int dCol, int dRow) {
    EditorSession& s = EditorSession::get();
    cursorShown_ = true;
    s.cursor += glm::ivec2(dCol, dRow);
    // The step is taken first and then limited, so the grid is asked to reveal the cell the cursor
    // really ended on.
    s.clampCursor();
    if (EditorGrid* g = grid.get()) g->reveal(s.cursor.x, s.cursor.y);
}

void EditorScreen::actAtCursor() {
    EditorSession& s = EditorSession::get();
    cursorShown_ = true;
    const glm::ivec2 c = s.cursor;
    switch (s.tool) {
        case EditorSession::Tool::Brush: changed(s.model.brush(c.x, c.y, s.piece)); break;
        case EditorSession::Tool::Erase: changed(s.model.erase(c.x, c.y)); break;
        case EditorSession::Tool::Rectangle:
            // Both are tested because a pointer drag uses the same anchor: without keyboardRect_
            // this press starts a new rectangle instead of closing the pointer's.
            if (!keyboardRect_ || !rectAnchor_) {
                // The first press anchors a corner; the cursor drags the other one.
                keyboardRect_ = true;
                rectAnchor_ = c;
                rectEnd_.reset();
            } else {
                const CellRect rect{rectAnchor_->x, rectAnchor_->y, c.x, c.y};
                keyboardRect_ = false;
                rectAnchor_.reset();
                changed(s.model.rectangle(rect, s.piece));
            }
            break;
        case EditorSession::Tool::Fill: changed(s.model.fill(c.x, c.y, s.piece)); break;
        // It shares the pointer's path, so a successful pick switches to the brush here too.
        case EditorSession::Tool::Eyedropper: applyTool(c.x, c.y, true); break;
        case EditorSession::Tool::Select:
            if (!keyboardRect_ || !rectAnchor_) {
                // As the rectangle: the first press anchors a corner, the second selects.
                keyboardRect_ = true;
                selection_.reset();
                rectAnchor_ = c;
                rectEnd_.reset();
                refreshSelectionBar();
            } else {
                keyboardRect_ = false;
                // selectRelease() is the end of a pointer drag as well, so the second corner is
                // put where a drag would have left it.
                rectEnd_ = c;
                selectRelease();
            }
            break;
    }
}

// ---------------------------------------------------------------------------- actions

void EditorScreen::selectTool(EditorSession::Tool tool) {
    EditorSession::get().tool = tool;
    // Rectangle and select share these corners. One kept across the change would become the other
    // tool's first corner.
    rectAnchor_.reset();
    rectEnd_.reset();
    keyboardRect_ = false;
    if (tool != EditorSession::Tool::Select) clearSelection();
    refresh();
    refreshSelectionBar();
}

void EditorScreen::selectPiece(char piece) {
    EditorSession& s = EditorSession::get();
    s.piece = piece;
    // Erase and eyedropper do not paint with the chosen piece, so choosing one moves on to the
    // brush. Rectangle and fill do use it and stay chosen, and select stays too.
    if (s.tool == EditorSession::Tool::Erase || s.tool == EditorSession::Tool::Eyedropper)
        s.tool = EditorSession::Tool::Brush;
    refresh();
}

void EditorScreen::undo() {
    EditorSession& s = EditorSession::get();
    // The size has to be read before the undo, as width() and height() answer for the restored
    // document afterwards.
    const int w = s.width(), h = s.height();
    if (s.model.undo()) {
        // Back to another size (an undone paste of a big level): the view fits it again.
        if (s.width() != w || s.height() != h) s.view.fitted = false;
        // The restored document may have another legend, so the palette is rebuilt before
        // refresh() brings labels and highlights up to date.
        rebuildPalette();
        refresh();
        startProof();
    }
}

void EditorScreen::redo() {
    EditorSession& s = EditorSession::get();
    const int w = s.width(), h = s.height();
    if (s.model.redo()) {
        if (s.width() != w || s.height() != h) s.view.fitted = false;
        rebuildPalette();
        refresh();
        startProof();
    }
}

void EditorScreen::fitView() {
    if (EditorGrid* g = grid.get()) g->fit();
}

void EditorScreen::testPlay(int fromTap) {
    EditorSession& s = EditorSession::get();
    // The level is checked before play is attempted. Of several problems just the first is shown,
    // and it is kept in problemShown_ as the reason.
    const std::vector<std::string> problems = levelProblems(s.doc());
    if (!problems.empty()) {
        showMessage(problems.front(), true);
        problemShown_ = problems.front();
        return;
    }
    // Starting can still fail after the check has passed; that reason goes to the status line but
    // not into problemShown_.
    if (auto started = startPlay(s.doc(), EditorSession::PlayMode::TestPlay, fromTap, {}); !started)
        showMessage(started.error(), true);
}

}  // namespace game
