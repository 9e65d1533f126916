#pragma once
// EditorScreen: the level editor's controller, on "Main" in the Editor scene. It binds the
// scene to the editor session (game/editorui/EditorSession), builds the palette from the
// level's pieces, acts on every button by its object name (OnClick) and on the keyboard
// shortcuts, turns the grid's pointer gestures and the keyboard cursor into painting
// operations of the model, starts a background proof after every change and shows its
// badge, asks before anything destroys unsaved work, and hands over to a test play.
//
// Shortcuts: B brush, R rectangle, G fill, I eyedropper, E erase, S select, 1-9 the first nine
// pieces, Ctrl+Z undo, Ctrl+Y (or Ctrl+Shift+Z) redo, Ctrl+S save, Ctrl+Shift+S save as, Ctrl+O
// open, Ctrl+N new, Ctrl+C copy (the selection, or else the level), Ctrl+X cut, Ctrl+V paste
// (the copied cells with the select tool, or else a level), Ctrl+A select all, M and Shift+M
// flip the selection, T test play, H hints, F fit the level in view, keypad +/- zoom, Delete
// erases the selection or the cursor's cell, Escape drops the selection or goes back. The
// arrows move the cursor, Shift+arrows the selection (EditorGridFocus).
// Its painting half is in EditorScreenEdit.cpp, its selection half in EditorScreenSelect.cpp,
// its file half (saving, opening, questions) in EditorScreenFiles.cpp.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/editorui/EditorSession.hpp"

namespace engine {
class Text;
}

namespace game {

class EditorGrid;

class EditorScreen : public engine::Component {
public:
    static constexpr const char* kTypeName = "EditorScreen";
    static void describe(engine::TypeBuilder<EditorScreen>& t);

    engine::Ref<EditorGrid> grid;
    engine::Ref<engine::GameObject> palette;       // holds the piece buttons
    engine::Ref<engine::GameObject> pieceButton;   // inactive template of a piece button
    engine::Ref<engine::Text> title;               // level name, and a star when unsaved
    engine::Ref<engine::Text> badge;               // the proof
    engine::Ref<engine::Text> status;              // the last message
    engine::Ref<engine::Text> tooltip;             // what the pointed or focused control does
    engine::Ref<engine::Text> tapLabel;            // "Play from tap N"
    engine::Ref<engine::GameObject> dialog;        // the question veil
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::Text> dialogYes;           // button labels
    engine::Ref<engine::Text> dialogNo;
    engine::Ref<engine::GameObject> dialogCancel;
    engine::Ref<engine::GameObject> openPanel;     // the list of saved levels
    engine::Ref<engine::GameObject> openList;
    engine::Ref<engine::GameObject> openButton;    // inactive template of a list entry
    engine::Ref<engine::Text> openEmpty;
    engine::Ref<engine::GameObject> selectionBar;  // the select tool's buttons
    engine::Ref<engine::GameObject> solutionPanel; // the solution's taps, one row each
    engine::Ref<engine::GameObject> infoPanel;     // the level's title, lines and cheap inputs

    void start() override;
    void update() override;
    void onDestroy() override;

    // Every button of the scene reports here with itself.
    void OnClick(engine::GameObject* g);

    // From the grid (cells in columns and rows from the top left; -1 outside).
    void pointerDown(int col, int row);
    void pointerMove(int col, int row);
    void pointerUp(int col, int row);
    void pointerCancel();
    // From the keyboard: the cursor moves, and the tool acts at it.
    void moveCursor(int dCol, int dRow);
    void actAtCursor();

    bool modalOpen() const;
    bool cursorShown() const { return cursorShown_; }
    // The rectangle being dragged or anchored by the keyboard: (col0, row0, col1, row1).
    std::optional<glm::ivec4> selectionRect() const;
    // The selected cells, where a drag that moves them has them now (ordered corners).
    std::optional<CellRect> selected() const;
    // How far a drag of the selection has carried its cells so far (0 when none).
    glm::ivec2 dragOffset() const { return moveFrom_ ? moveBy_ : glm::ivec2(0); }
    const std::vector<EditorSession::HintMark>& hintMarks() const { return hints_; }
    // The sprite a piece is drawn with: the prefab's own picture.
    std::string spriteFileFor(char piece) const;

    // Actions, also for tests.
    void selectTool(EditorSession::Tool tool);
    void selectPiece(char piece);
    void undo();
    void redo();
    void save();
    void saveAs();
    void newLevel();
    void openLevel(const std::string& name);
    void copyLevel();
    void pasteLevel();
    void testPlay(int fromTap = 0);
    void back();
    void fitView();
    // The selection tool's actions.
    void selectAll();
    void clearSelection();
    void copySelection();
    void cutSelection();
    void pasteCells();
    void flipSelection(bool leftRight);
    void deleteSelection();
    void nudgeSelection(int dCol, int dRow);
    bool hasSelection() const { return selection_.has_value(); }
    // The solution list and the level's info (EditorScreenPanels.cpp).
    void showSolution(bool on);
    void shiftTap(size_t index, double seconds);
    void removeTap(size_t index);
    void openInfo();
    void applyInfo();
    void closeInfo();

private:
    enum class Pending { None, New, Open, Quit, Recover };
    void bindSession();
    void rebuildPalette();
    void refresh();               // labels, tool highlights, hints; after every change
    void changed(const EditResult& r);
    void startProof();
    void pollProof();
    // Two lines of the status bar; a longer message is cut there and logged whole.
    static constexpr size_t kMaxMessageBytes = 240;
    void showMessage(const std::string& text, bool error = false);
    void ask(Pending what, const std::string& question, const std::string& yes, const std::string& no, bool cancel);
    void answer(int choice);      // 0 yes, 1 no, 2 cancel
    void proceed(Pending what);
    void documentReplaced(const std::string& message);
    void showOpenList();
    // Saves to the level's name or file and says so; false (with the reason shown) when it cannot.
    bool saveTo();
    std::string freshName() const;
    void shortcuts();
    void takeDroppedFiles();
    void updateTooltip();
    void applyTool(int col, int row, bool first);
    void selectPress(int col, int row, bool first);
    void selectRelease();
    void refreshSelectionBar();
    void refreshSolution();
    // How far tap `index` of the solution may move and still win, from the last proof.
    std::string windowText(size_t index) const;
    void showBadge(const std::string& text, bool good);
    void infoPage(bool inputs);
    void refreshInfoInputs();
    // The panels' button presses; true when the name was one of theirs.
    bool panelClick(const std::string& name, engine::GameObject& g);

    bool cursorShown_ = false;
    std::optional<glm::ivec2> rectAnchor_;
    std::optional<glm::ivec2> rectEnd_;
    bool keyboardRect_ = false;
    std::optional<CellRect> selection_;   // ordered corners
    std::optional<glm::ivec2> moveFrom_;  // the cell a drag of the selection began on
    glm::ivec2 moveBy_{0};
    // The info panel's cheap inputs while it is open, applied by OK.
    nlohmann::json infoMayWin_ = nlohmann::json::array();
    nlohmann::json infoMustNotWin_ = nlohmann::json::array();
    std::vector<std::string> probes_;  // the probe buttons' names, in button order
    std::vector<EditorSession::HintMark> hints_;
    std::string problemShown_;  // what kept the last test play from starting, while it is shown
    std::vector<char> pieces_;          // the palette's characters, in button order
    Pending pending_ = Pending::None;
    std::string pendingName_;           // the level an answered Open loads
    std::vector<std::string> openNames_;
    bool bound_ = false;
    static constexpr size_t kOpenListSize = 12;
};

}  // namespace game
