#pragma once
// EditorModel: the document being edited with its undo history. Every action is one undo step
// holding a copy of the document from before it (levels are small: a full 200 x 200 grid is
// 40 kB); a stroke of the brush, however long, is one step. dirty() compares with the state
// last saved, so undoing back to it makes the level clean again. After each finished action
// the change listener runs (the editor writes its recovery file there).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/editor/EditorDocument.hpp"
#include "game/editor/LevelEdits.hpp"

namespace game {

class EditorModel {
public:
    // Oldest steps are dropped beyond this many.
    static constexpr size_t kMaxUndo = 500;

    explicit EditorModel(EditorDocument doc = EditorDocument::blank(20, 12));

    const EditorDocument& document() const { return doc_; }

    // Starts over on doc with an empty history (a loaded level, a new one); clean unless told.
    void reset(EditorDocument doc, bool clean = true);

    // One undo step made of any change to the document (the operations below use it). The
    // function returns what it did; a refused or unchanged result leaves no step.
    EditResult apply(const std::function<EditResult(EditorDocument&)>& edit);

    // A brush stroke: begin, any number of cells, end. One undo step for the whole stroke.
    void beginStroke(char piece);
    EditResult strokeTo(int col, int row);
    void endStroke();
    bool inStroke() const { return stroke_; }

    EditResult brush(int col, int row, char piece);
    EditResult rectangle(CellRect rect, char piece);
    EditResult fill(int col, int row, char piece);
    EditResult erase(int col, int row);
    char eyedropper(int col, int row) const { return pickPiece(doc_, col, row); }
    EditResult insertLines(Edge edge, int count = 1);
    EditResult removeLines(Edge edge, int count = 1);
    EditResult move(CellRect rect, int dCol, int dRow);
    EditResult flip(CellRect rect, bool leftRight);
    EditResult paste(int col, int row, const CellBlock& block);
    // Replaces the whole document, undoably (a pasted level).
    EditResult replace(EditorDocument doc);
    // The level's own fields.
    EditResult setSolution(std::vector<std::string> lines);
    EditResult setName(std::string name);
    EditResult setNote(std::string note);
    EditResult setIdleWins(bool idleWins);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // Changed since the last markSaved() (or reset()).
    bool dirty() const;
    void markSaved();

    // Runs after every finished action, undo and redo (not during a stroke).
    void setChangeListener(std::function<void(const EditorDocument&)> listener) { listener_ = std::move(listener); }

private:
    void pushUndo(EditorDocument before);
    void changed();

    EditorDocument doc_;
    EditorDocument saved_;
    std::vector<EditorDocument> undo_;
    std::vector<EditorDocument> redo_;
    bool stroke_ = false;
    bool strokeChanged_ = false;
    char strokePiece_ = '.';
    EditorDocument strokeStart_;
    std::function<void(const EditorDocument&)> listener_;
};

}  // namespace game
