/*
 * Holds the level being edited together with its undo and redo history and a copy of the last
 * saved state. Single edits go through apply, which records the document as it was before and then
 * tells the listener. A brush stroke is the exception: beginStroke, strokeTo for each cell and
 * endStroke must come in that order and make one undo step together.
 */
#include "game/editor/EditorModel.hpp"

namespace game {

// saved_ copies doc_, not the moved-from parameter, so the class must declare doc_ before saved_.
EditorModel::EditorModel(EditorDocument doc) : doc_(std::move(doc)), saved_(doc_) {}
// With clean false, saved_ stays as it was and dirty() measures the new document against it. An
// open stroke is dropped, so a later endStroke does nothing.
void EditorModel::reset(EditorDocument doc, bool clean) {
    doc_ = std::move(doc);
    if (clean) saved_ = doc_;
    undo_.clear();
    redo_.clear();
    stroke_ = false;
}
// The edit works on doc_ in place and a refusal is not rolled back, so an edit must refuse before
// it touches the document.
EditResult EditorModel::apply(const std::function<EditResult(EditorDocument&)>& edit) {
    EditorDocument before = doc_;
    EditResult r = edit(doc_);
    if (r.changed && r.refused.empty()) {
        pushUndo(std::move(before));
        changed();
    }
    return r;
}
void EditorModel::beginStroke(char piece) {
    stroke_ = true;
    strokeChanged_ = false;
    strokePiece_ = piece;
    strokeStart_ = doc_;
}
// Paints at once, but history and listener wait for endStroke. One cell that changed is enough to
// make the whole stroke count.
EditResult EditorModel::strokeTo(int col, int row) {
    EditResult r = paintCell(doc_, col, row, strokePiece_);
    strokeChanged_ = strokeChanged_ || r.changed;
    return r;
}
void EditorModel::endStroke() {
    if (!stroke_) return;
    stroke_ = false;
    if (strokeChanged_) {
        pushUndo(std::move(strokeStart_));
        changed();
    }
}
EditResult EditorModel::brush(int col, int row, char piece) {
    return apply([&](EditorDocument& d) { return paintCell(d, col, row, piece); });
}
EditResult EditorModel::rectangle(CellRect rect, char piece) {
    return apply([&](EditorDocument& d) { return paintRect(d, rect, piece); });
}
EditResult EditorModel::fill(int col, int row, char piece) {
    return apply([&](EditorDocument& d) { return floodFill(d, col, row, piece); });
}
EditResult EditorModel::erase(int col, int row) {
    return apply([&](EditorDocument& d) { return eraseCell(d, col, row); });
}
EditResult EditorModel::insertLines(Edge edge, int count) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return apply([&](EditorDocument& d) { return game::insertLines(d, edge, count); });
}
EditResult EditorModel::removeLines(Edge edge, int count) {
    return apply([&](EditorDocument& d) { return game::removeLines(d, edge, count); });
}
EditResult EditorModel::move(CellRect rect, int dCol, int dRow) {
    return apply([&](EditorDocument& d) { return moveCells(d, rect, dCol, dRow); });
}
EditResult EditorModel::flip(CellRect rect, bool leftRight) {
    return apply([&](EditorDocument& d) { return flipCells(d, rect, leftRight); });
}
EditResult EditorModel::paste(int col, int row, const CellBlock& block) {
    return apply([&](EditorDocument& d) { return pasteCells(d, col, row, block); });
}
EditResult EditorModel::replace(EditorDocument doc) {
    return apply([&](EditorDocument& d) {
        EditResult r;
        // Compared before the move below, which overwrites the old value; the setters keep the
        // same order.
        r.changed = !(d == doc);
        d = std::move(doc);
        return r;
    });
}
EditResult EditorModel::setSolution(std::vector<std::string> lines) {
    return apply([&](EditorDocument& d) {
        EditResult r;
        r.changed = d.solution != lines;
        d.solution = std::move(lines);
        return r;
    });
}
EditResult EditorModel::setName(std::string name) {
    return apply([&](EditorDocument& d) {
        EditResult r;
        r.changed = d.name != name;
        d.name = std::move(name);
        return r;
    });
}
EditResult EditorModel::setNote(std::string note) {
    return apply([&](EditorDocument& d) {
        EditResult r;
        r.changed = d.note != note;
        d.note = std::move(note);
        return r;
    });
}
EditResult EditorModel::setIdleWins(bool idleWins) {
    return apply([&](EditorDocument& d) {
        EditResult r;
        r.changed = d.idleWins != idleWins;
        d.idleWins = idleWins;
        return r;
    });
}
bool EditorModel::undo() {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(doc_));
    doc_ = std::move(undo_.back());
    undo_.pop_back();
    changed();
    return true;
}
bool EditorModel::redo() {
    if (redo_.empty()) return false;
    // Pushes directly, since pushUndo would clear the redo_ list being walked. Undo and redo only
    // pass copies between the two lists, so the limit still holds.
    undo_.push_back(std::move(doc_));
    doc_ = std::move(redo_.back());
    redo_.pop_back();
    changed();
    return true;
}
// Compares content, so undoing back to the saved state makes the document clean again.
bool EditorModel::dirty() const { return !(doc_ == saved_); }
void EditorModel::markSaved() { saved_ = doc_; }
void EditorModel::pushUndo(EditorDocument before) {
    undo_.push_back(std::move(before));
    // Beyond the limit the oldest step is lost. A new edit also ends the redo branch, whose states
    // no longer follow from this document.
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
    redo_.clear();
}
void EditorModel::changed() {
    if (listener_) listener_(doc_);
}

}  // namespace game
