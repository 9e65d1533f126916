// The editor in a window, clicked as a player clicks: a press that a question or the open
// list takes never reaches the grid under it, also when the click is over before the grid
// looks (press and release inside one frame).
#include <filesystem>

#include "engine/ui/ui_module.hpp"
#include "game/editor/Recovery.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorSession.hpp"
#include "tests/game/window/window_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using game::EditorSession;

class WindowedEditor : public WindowedGame {
protected:
    void install(engine::Engine& e) override {
        WindowedGame::install(e);
        EditorSession& s = EditorSession::get();
        s.levelsFolder = (dir_ / "levels").string();
        s.recoveryFolder = dir_.string();
        s.proofProgram = (dir_ / "no-prover").string();  // no background proofs here
    }
    // From the title (no file named), as the pencil button opens it, or on a file as
    // `--edit FILE` opens it.
    void openEditor(const std::string& file = {}) {
        engine::RunOptions o;
        o.editFile = file;
        engine::setRunOptions(o);
        load("Editor");
    }
    static const game::EditorDocument& doc() { return EditorSession::get().doc(); }
    static int pieces() {
        int n = 0;
        for (const std::string& row : doc().grid)
            for (char c : row) n += c != '.';
        return n;
    }
    static game::EditorGrid& grid() {
        return *engine::GameObject::find("UICanvas/grid")->getComponent<game::EditorGrid>();
    }
    static glm::ivec2 cell(int col, int row) {
        engine::ScreenRect c = grid().cellRect(col, row);
        return toWindow({c.x + c.w * 0.5f, c.y + c.h * 0.5f});
    }
    // The button's centre, or a point dx window pixels beside it, which must lie over the grid
    // for the case to mean anything.
    glm::ivec2 overGrid(const std::string& path, int dx = 0) {
        auto p = windowPointOf(path);
        EXPECT_TRUE(p) << path;
        if (!p) return {};
        p->x += dx;
        engine::Renderer* r = engine::Renderer::get();
        const glm::vec2 out(static_cast<float>(p->x), static_cast<float>(r->height() - p->y));
        EXPECT_TRUE(grid().cellAt(out)) << path << " is not over the grid";
        return *p;
    }

    testsupport::TempFolder tmp_{"shamble-window"};
    const fs::path dir_ = tmp_.path();
};

TEST_F(WindowedEditor, ClicksOnTheUnsavedQuestionAndTheOpenListStayOffTheGrid) {
    openEditor();
    click(cell(0, 0));
    ASSERT_EQ(doc().at(0, 0), '#') << "a click on the grid paints";
    ASSERT_EQ(EditorSession::get().userLevels().save("kept", doc()).error_or(""), "");
    const game::EditorDocument painted = doc();

    key(SDLK_n, KMOD_CTRL);
    ASSERT_NE(engine::GameObject::find("UICanvas/dialog"), nullptr) << "unsaved work asks first";
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held over two frames" : "inside one frame");
        // The button's left part (it is 133 pixels wide in this window).
        const glm::ivec2 cancel = overGrid("UICanvas/dialog/panel/btnDialogCancel", -40);
        held ? clickHeld(cancel) : click(cancel);
        EXPECT_EQ(engine::GameObject::find("UICanvas/dialog"), nullptr) << "Cancel closes the question";
        EXPECT_TRUE(doc() == painted) << "Cancel painted the grid under it";
        key(SDLK_n, KMOD_CTRL);
    }
    click(overGrid("UICanvas/dialog/panel/btnDialogNo"));  // Discard: a new level
    EXPECT_EQ(pieces(), 0) << "Discard painted the new level";
    EXPECT_FALSE(EditorSession::get().model.dirty()) << "Discard painted the new level";

    key(SDLK_o, KMOD_CTRL);
    click(overGrid("UICanvas/openPanel/panel/list/openLevel0"));
    const engine::GameObject* list = engine::GameObject::find("UICanvas/openPanel");
    EXPECT_FALSE(list && list->activeInHierarchy()) << "the pick closes the list";
    EXPECT_TRUE(doc() == painted) << "the opened level was painted on";
    EXPECT_FALSE(EditorSession::get().model.dirty());
}

TEST_F(WindowedEditor, DiscardOnTheRecoveryQuestionLeavesTheGridAlone) {
    game::EditorDocument lost = game::EditorDocument::blank(8, 5);
    lost.set(2, 4, '#');
    ASSERT_EQ(game::Recovery(EditorSession::get().recoveryFolder).write(lost, "").error_or(""), "");
    openEditor();
    ASSERT_NE(engine::GameObject::find("UICanvas/dialog"), nullptr) << "the copy a killed run left is offered";
    const game::EditorDocument before = doc();
    click(overGrid("UICanvas/dialog/panel/btnDialogNo"));
    EXPECT_EQ(engine::GameObject::find("UICanvas/dialog"), nullptr);
    EXPECT_TRUE(doc() == before) << "Discard painted the grid under it";
    EXPECT_FALSE(EditorSession::get().model.dirty());
}

// A chord whose modifiers went down a frame before its letter and came up in the letter's
// frame (xdotool's "ctrl+shift+s" often lands so) was read as the bare letter: Ctrl+Shift+S
// picked the select tool instead of saving.
TEST_F(WindowedEditor, ChordWhoseModifiersCameAFrameEarlyIsReadAsTheBareLetter) {
    openEditor();
    click(cell(0, 0));
    ASSERT_TRUE(EditorSession::get().model.dirty());
    key(SDLK_s, KMOD_CTRL | KMOD_SHIFT, true);
    EXPECT_NE(EditorSession::get().tool, EditorSession::Tool::Select) << "the chord was read as S";
    EXPECT_FALSE(EditorSession::get().model.dirty()) << "Ctrl+Shift+S did not save";
    EXPECT_EQ(EditorSession::get().userLevels().list().size(), 1u) << "saved as a new level";
}

// The test play's bar (the pencil back to the editor) was drawn over the level's share pop-up
// and pause menu, and a click on the pencil went through them and left the level.
TEST_F(WindowedEditor, TheLevelsPopUpAndPauseMenuHoldThePencilOfATestPlay) {
    const fs::path file = dir_ / "walk.level";
    fs::copy_file(std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/editorui/data/walk.level", file);
    const struct {
        const char* opener;
        const char* panel;
    } panels[] = {{"UICanvas/share/btnShare", "UICanvas/share/popup"}, {"UICanvas/btnPause", "UICanvas/menu"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        openEditor(file.string());
        key(SDLK_t);
        ASSERT_EQ(scene(), "test-play.level");
        runFor(0.5);
        const auto pencil = windowPointOf("EditorPlayBar/canvas/btnEditor");
        ASSERT_TRUE(pencil);
        click(p.opener);
        runFor(0.3);
        engine::GameObject* panel = engine::GameObject::find(p.panel);
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        click(*pencil);
        clickHeld(*pencil);
        EXPECT_EQ(scene(), "test-play.level") << "a click under the open panel left for the editor";
        EXPECT_TRUE(panel->activeInHierarchy());
    }
    // Closed, the panel gives the pencil back.
    openEditor(file.string());
    key(SDLK_t);
    runFor(0.5);
    click("UICanvas/share/btnShare");
    runFor(0.3);
    click("UICanvas/share/popup/panel/buttons/btnClose");
    runFor(0.3);
    click("EditorPlayBar/canvas/btnEditor");
    frame(2);
    EXPECT_EQ(scene(), "Editor");
}

}  // namespace
}  // namespace windowtest
