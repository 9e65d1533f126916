// The select tool and the view's fit, driven as a level maker drives them: a box dragged with
// the mouse or marked by keys, then moved, copied, pasted, flipped and cleared, each one undo
// step; and a view that always finds the whole level again.
#include "tests/game/editorui/editor_ui_fixture.hpp"

namespace {

using namespace editoruitest;
using game::EditorSession;
namespace fs = std::filesystem;

class EditorSelect : public EditorUi {
protected:
    void openWalk() {
        const std::string file = (dir_ / "walk.level").string();
        fs::copy_file(kData + "walk.level", file);
        openEditor(file);
    }
    game::EditorScreen& screen() { return *obj("Main")->getComponent<game::EditorScreen>(); }
    // The grid's rectangle on screen, and the whole level's.
    bool levelInView() {
        auto* g = obj("UICanvas/grid")->getComponent<game::EditorGrid>();
        const engine::ScreenRect v = g->placement().rect;
        const engine::ScreenRect a = g->cellRect(0, 0), b = g->cellRect(doc().cols() - 1, doc().rows() - 1);
        return a.x >= v.x - 0.5f && b.x + b.w <= v.x + v.w + 0.5f && b.y >= v.y - 0.5f && a.y + a.h <= v.y + v.h + 0.5f;
    }
};

TEST_F(EditorSelect, MouseDragsABoxMovesItAndEveryActionUndoes) {
    openWalk();
    // The zombie's corner of the floor: the zombie (1, 2) and the floor under it.
    play("0 key s\n0.1 drag " + at(0, 2) + " " + at(2, 3) + " 0.3\n");
    ASSERT_TRUE(screen().hasSelection());
    EXPECT_NE(obj("UICanvas/grid/selectionBar"), nullptr) << "the bar of the selection's actions shows";
    const game::EditorDocument before = doc();

    // A drag that starts inside the box moves its cells, and the box with them.
    play("0 drag " + at(1, 2) + " " + at(3, 1) + " 0.3\n");
    EXPECT_EQ(doc().grid[1], "...Z......");
    EXPECT_EQ(doc().grid[2], "..###C..B.");
    EXPECT_EQ(doc().grid[3], "...#######");
    ASSERT_TRUE(screen().selected());
    EXPECT_EQ(screen().selected()->col0, 2);
    play("0 key ctrl+z\n");
    EXPECT_TRUE(doc() == before) << "the move is one undo step";

    // Copied, the cells paste at another place; a flip turns the zombie; clearing empties it.
    play("0 key ctrl+z\n");  // nothing more to undo: harmless
    play("0 drag " + at(0, 2) + " " + at(2, 3) + " 0.3\n0.5 key ctrl+c\n");
    play("0 tap " + at(6, 0) + "\n");  // a click elsewhere starts a new box there
    play("0 key ctrl+v\n");
    EXPECT_EQ(doc().grid[0].substr(6, 3), ".Z.");
    EXPECT_EQ(doc().grid[1].substr(6, 3), "###");
    click("UICanvas/grid/selectionBar/selFlipH");
    EXPECT_EQ(doc().grid[0].substr(6, 3), ".z.") << "mirrored, the zombie faces left";
    click("UICanvas/grid/selectionBar/selDelete");
    EXPECT_EQ(doc().grid[0].substr(6, 3), "...");
    EXPECT_EQ(doc().grid[1].substr(6, 3), "...");
    for (int i = 0; i < 3; ++i) play("0 key ctrl+z\n");
    EXPECT_TRUE(doc() == before) << "paste, flip and clear undo one by one";
}

TEST_F(EditorSelect, KeysMarkMoveFlipAndClearASelection) {
    openWalk();
    // S, then Return at two corners, as the rectangle tool does.
    play("0 key s\n0.1 key down\n0.2 key down\n0.3 key return\n0.4 key right\n0.5 key right\n0.6 key return\n");
    ASSERT_TRUE(screen().selected());
    EXPECT_EQ(screen().selected()->row0, 2);
    EXPECT_EQ(screen().selected()->col1, 2);
    play("0 key shift+right\n0.1 key shift+right\n");
    EXPECT_EQ(doc().grid[2], "...Z.C..B.");
    play("0 key m\n");
    EXPECT_EQ(doc().grid[2], "...z.C..B.");
    play("0 key delete\n");
    EXPECT_EQ(doc().grid[2], ".....C..B.");
    play("0 key escape\n");
    EXPECT_FALSE(screen().hasSelection()) << "Escape drops the selection before it leaves";
    EXPECT_EQ(scene(), "Editor");
}

// The fault: after a paste of the largest level and its undo, the small level sat off the view
// and no zoom or pan brought it back.
TEST_F(EditorSelect, ViewFitsOnPasteUndoAndTheFitKey) {
    openWalk();
    ASSERT_TRUE(levelInView());
    const int n = game::LevelFile::kMaxGridSize;
    game::EditorDocument big = game::EditorDocument::blank(n, n);
    big.set(1, n - 2, 'Z');
    big.set(5, n - 2, 'B');
    for (int c = 0; c < n; ++c) big.set(c, n - 1, '#');
    engine::Application::setClipboardText(big.toText());
    play("0 key ctrl+v\n");
    ASSERT_EQ(doc().rows(), n);
    EXPECT_TRUE(levelInView()) << "a pasted level is seen whole";
    play("0 key ctrl+z\n");
    ASSERT_EQ(doc().rows(), 4);
    EXPECT_TRUE(levelInView()) << "and so is the level an undo brings back";

    // Zoomed in and dragged far away, F brings it all back.
    play("0 key kp_plus\n0.1 key kp_plus\n0.2 key kp_plus\n");
    EditorSession::get().view.pan = {5000.0f, -3000.0f};
    frame(2);
    EXPECT_FALSE(levelInView());
    auto* g = obj("UICanvas/grid")->getComponent<game::EditorGrid>();
    const engine::ScreenRect v = g->placement().rect;
    const engine::ScreenRect c = g->cellRect(0, 0);
    EXPECT_LT(c.x, v.x + v.w) << "a pan never loses the level entirely";
    play("0 key f\n");
    EXPECT_TRUE(levelInView());
}

}  // namespace
