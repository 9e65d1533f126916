// The level editor on its real scene, driven as a player drives it: scripted keys, taps and
// drags (the lines of an input file), with the player's levels in a temporary folder.
#include "tests/game/editorui/editor_ui_fixture.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using namespace editoruitest;
using game::EditorSession;
namespace fs = std::filesystem;

// The file is a whole script of timed lines: each play() call starts its own clock at 0, so the
// order of the calls sets the order of the steps, and the checks between them see the state each
// one leaves.
TEST_F(EditorUi, PaintUndoRedoAndSaveFromAnInputFile) {
    const std::string file = (dir_ / "painted.level").string();
    openEditor(file);
    ASSERT_EQ(scene(), "Editor");
    ASSERT_FALSE(fs::exists(file)) << "a new file is written only by a save";

    // A floor in one brush stroke, a zombie, a brain that is undone and done again.
    play("0.0 key 1\n"
         "0.1 drag " + at(0, 11) + " " + at(9, 11) + " 0.5\n"
         "0.8 key 7\n"
         "0.9 tap " + at(1, 10) + "\n"
         "1.0 key 9\n"
         "1.1 tap " + at(8, 10) + "\n");
    // The drag runs from column 0 to column 9, both ends included, so ten cells are painted. The
    // eleventh character is compared too, to show that the stroke stopped before column 10.
    EXPECT_EQ(doc().grid[11].substr(0, 11), "##########.");
    EXPECT_EQ(doc().at(1, 10), 'Z');
    EXPECT_EQ(doc().at(8, 10), 'B');

    // The script made three undo steps in this order: floor stroke, zombie, brain. Undo takes them
    // back from the last, so one press reaches only the brain.
    play("0 key ctrl+z\n");
    EXPECT_EQ(doc().at(8, 10), '.') << "the brain is undone";
    // Two more presses take back the zombie and then the floor. If the stroke were stored cell by
    // cell, the second press would clear one cell and leave nine.
    play("0 key ctrl+z\n0.1 key ctrl+z\n");
    EXPECT_EQ(doc().grid[11].substr(0, 10), "..........") << "a whole stroke is one step";
    // Three redos put back the floor, the zombie and the brain before the save, so the file must
    // hold all of them.
    play("0 key ctrl+y\n0.1 key ctrl+y\n0.2 key ctrl+y\n0.3 key ctrl+s\n");

    ASSERT_TRUE(fs::exists(file));
    // The last two arguments let the parser throw on bad JSON and skip comments, so a comment in
    // the saved file does not fail the test.
    const nlohmann::json saved = nlohmann::json::parse(readAll(file), nullptr, true, true);
    ASSERT_EQ(saved["grid"].size(), 12u);
    EXPECT_EQ(saved["grid"][10].get<std::string>().substr(0, 10), ".Z......B.");
    EXPECT_EQ(saved["grid"][11].get<std::string>().substr(0, 10), "##########");
    EXPECT_FALSE(EditorSession::get().model.dirty());
    EXPECT_EQ(text("UICanvas/top/title").find('*'), std::string::npos) << "no unsaved mark after saving";
}

TEST_F(EditorUi, KeyboardAloneMovesTheCursorPaintsAndFillsARectangle) {
    openEditor();
    // The first arrow shows the cursor on the grid (its first focus) and moves it.
    play("0.0 key down\n0.1 key down\n0.2 key right\n0.3 key 3\n0.4 key space\n");
    // The pair is column, then row. Two downs and one right give (1, 2) from (0, 0), so the arrow
    // that first shows the cursor counts as a move as well.
    EXPECT_EQ(EditorSession::get().cursor, glm::ivec2(1, 2));
    EXPECT_EQ(doc().at(1, 2), 'T');
    EXPECT_TRUE(obj("Main")->getComponent<game::EditorScreen>()->cursorShown());

    // Rectangle: Return anchors a corner, the arrows stretch it, Return fills it.
    play("0.0 key r\n0.1 key 2\n0.2 key return\n0.3 key right\n0.4 key right\n0.5 key down\n0.6 key return\n");
    // The anchor is the cursor's cell (1, 2). Two rights and one down put the other corner at (3,
    // 3), and both corners belong to the rectangle: 3 columns by 2 rows, six cells.
    for (int col = 1; col <= 3; ++col)
        for (int row = 2; row <= 3; ++row) EXPECT_EQ(doc().at(col, row), 'C') << col << "," << row;
    play("0 key ctrl+z\n");
    // The rectangle had painted over the T from the first script, so one undo must bring back the
    // cell's earlier content and not just empty it.
    EXPECT_EQ(doc().at(1, 2), 'T') << "the rectangle was one step";

    // At the left edge an arrow leaves the grid for the buttons beside it.
    EditorSession::get().cursor = {0, 0};
    // Column 0 has no cell to its left, so this press has to move the focus. The checks below ask
    // only that something other than the grid holds it, not which button.
    play("0 key left\n");
    engine::GameObject* focused = engine::UiModule::get()->focus().focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused->name(), "grid");
}

TEST_F(EditorUi, TwoFingersPinchToZoomWithoutPainting) {
    openEditor();
    const game::EditorDocument before = doc();
    const float zoom = EditorSession::get().view.cellPx;
    game::EditorGrid* g = obj("UICanvas/grid")->getComponent<game::EditorGrid>();
    const engine::ScreenRect c = g->cellRect(10, 6);
    const float x = c.x, y = c.y;
    // Makes a script position from raw screen coordinates. The fingers start 20 to each side of
    // one point, which whole cells could not express at every zoom.
    auto pt = [](float px, float py) { return std::to_string(px) + " " + std::to_string(py); };
    // Both drags start at 0.1 and last equally long, so they are down together as two fingers.
    // Their distance grows from 40 to 240, six times, well past the 1.5 asked for below. Key 1
    // comes first so that a stroke taken as painting would leave a mark.
    play("0 key 1\n"
         "0.1 drag " + pt(x - 20, y) + " " + pt(x - 120, y) + " 0.4\n"
         "0.1 drag " + pt(x + 20, y) + " " + pt(x + 120, y) + " 0.4\n");
    EXPECT_GT(EditorSession::get().view.cellPx, zoom * 1.5f) << "fingers moving apart zoom in";
    EXPECT_TRUE(doc() == before) << "the first finger's stroke was the start of a pinch, not paint";
    // An unchanged level is not enough: a stroke painted and then taken back could still leave a
    // step in the history.
    EXPECT_FALSE(EditorSession::get().model.canUndo());
}

TEST_F(EditorUi, TestPlayAndBackRestoreTheExactEditorState) {
    const std::string file = (dir_ / "walk.level").string();
    fs::copy_file(kData + "walk.level", file);
    openEditor(file);
    // Moves each part of the state away from where it started: the tap changes the level and its
    // history, kp_plus the zoom, the arrows the cursor. State that was merely reset on return
    // would then not match.
    play("0.0 key 1\n0.1 tap " + at(2, 0) + "\n0.2 key kp_plus\n0.3 key down\n0.4 key right\n");
    // This is a reference, while the values below are copies. After the return, s therefore shows
    // the live session and the copies show how it was before the play.
    const EditorSession& s = EditorSession::get();
    const game::EditorDocument before = s.doc();
    const glm::ivec2 cursor = s.cursor;
    const float zoom = s.view.cellPx;
    const glm::vec2 pan = s.view.pan;
    ASSERT_TRUE(s.model.canUndo());

    play("0 key t\n");
    ASSERT_EQ(scene(), "test-play.level") << "the level is played straight from the editor's document";
    runFor(1.0);
    click("EditorPlayBar/canvas/btnEditor");
    frame(2);
    ASSERT_EQ(scene(), "Editor");
    EXPECT_TRUE(s.doc() == before);
    EXPECT_EQ(s.cursor, cursor);
    // Zoom and pan are compared exactly, without a tolerance, so the view has to be kept as it was
    // and not worked out again from the level.
    EXPECT_EQ(s.view.cellPx, zoom);
    EXPECT_EQ(s.view.pan, pan);
    EXPECT_TRUE(s.model.dirty()) << "unsaved changes stay unsaved";
    play("0 key ctrl+z\n");
    EXPECT_EQ(s.doc().at(2, 0), '.') << "the undo history came back too";
}

TEST_F(EditorUi, AWinningTestPlayBecomesTheSolutionAndReplaysToAWin) {
    const std::string file = (dir_ / "walk.level").string();
    fs::copy_file(kData + "walk.level", file);
    openEditor(file);
    EXPECT_TRUE(doc().solution.empty());

    play("0 key t\n");
    ASSERT_EQ(scene(), "test-play.level");
    // Two clicks bring the speed to 4, which the check below reads from the engine.
    click("UICanvas/btnFast");
    click("UICanvas/btnFast");
    EXPECT_EQ(engine_->fastForward(), 4) << "fast forward runs whole frames";
    play("0.3 tap C_5_2\n");
    ASSERT_TRUE(runUntil([] { return obj("EditorPlayBar/canvas/btnUseSolution") != nullptr; }, 10.0))
        << "the zombie reaches the brain once the block is gone";
    for (const auto& line : engine::log::lines())
        EXPECT_NE(line.text, game::GameManager::kInterstitialLog) << "a test play's win shows no ad";
    {
        engine::GameObject* board = obj("UICanvas/scorePanel/panelboard");
        // Both conditions are needed: no tween may be running before the slide begins as well as
        // after it ends, and the height tells the two apart.
        ASSERT_TRUE(runUntil([&] { return !engine::tween::isTweening(board) && board->transform().localPosition().y > -100; }, 10.0))
            << "the win panel slides in";
        // Returns the lower and upper y of an object. Corners 0 and 2 are opposite, so min and max
        // give the edges whichever comes first. The cast is unchecked and obj() is dereferenced,
        // so the path must name an existing UI object.
        auto bounds = [](const std::string& path) {
            auto c = static_cast<engine::RectTransform&>(obj(path)->transform()).worldCorners();
            return std::make_pair(std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y));
        };
        // Takes the button's lower edge minus the panel's upper edge. A result of 8 or more means
        // a clear gap between them, and a negative one would mean that they overlap.
        EXPECT_GE(bounds("EditorPlayBar/canvas/btnUseSolution").first - bounds("UICanvas/scorePanel/panelboard").second,
                  8.0f)
            << "\"Use as solution\" sits on the win panel's top edge";
    }
    click("EditorPlayBar/canvas/btnUseSolution");
    frame(2);
    ASSERT_EQ(scene(), "Editor");
    // The speed chosen in the test play must not follow the maker back into the editor.
    EXPECT_EQ(engine_->fastForward(), 1);
    ASSERT_EQ(doc().solution.size(), 1u);
    // Only the tap's target is looked for, because the recorded time depends on the frame in which
    // the tap landed.
    EXPECT_NE(doc().solution[0].find("tap C_5_2"), std::string::npos) << doc().solution[0];
    play("0 key ctrl+z\n");
    EXPECT_TRUE(doc().solution.empty()) << "taking the play is one undo step";
    // Puts the solution back, since the replay below has no other taps to play.
    play("0 key ctrl+y\n");

    // Replaying every recorded tap wins by itself, at normal speed.
    click("UICanvas/btnTapMore");
    EXPECT_EQ(text("UICanvas/tapLabel"), "Play from tap 1 of 1");
    click("UICanvas/btnPlayFrom");
    ASSERT_EQ(scene(), "test-play.level");
    EXPECT_EQ(engine_->fastForward(), 1);
    // No tap is scripted after the replay starts, so the win has to come from the recorded one.
    EXPECT_TRUE(runUntil([] { return game::MainScript::flags().isWin; }, 20.0));
}

TEST_F(EditorUi, BackAsksBeforeUnsavedWorkIsLeftAndSavesWhenTold) {
    const std::string file = (dir_ / "back.level").string();
    openEditor(file);
    play("0 key back\n");
    EXPECT_EQ(scene(), "MainMenu") << "nothing to lose: straight back to the title";

    openEditor(file);
    play("0 key 1\n0.1 tap " + at(0, 0) + "\n0.2 key back\n");
    EXPECT_EQ(scene(), "Editor");
    ASSERT_NE(obj("UICanvas/dialog"), nullptr) << "unsaved work asks first";
    play("0 key back\n");
    EXPECT_EQ(obj("UICanvas/dialog"), nullptr) << "back again is Cancel";
    EXPECT_EQ(scene(), "Editor");
    // The last Back closed the question, so it is asked again here, this time to be answered with
    // Yes.
    play("0 key back\n");
    click("UICanvas/dialog/panel/btnDialogYes");
    frame(2);
    EXPECT_EQ(scene(), "MainMenu");
    ASSERT_TRUE(fs::exists(file)) << "Save in the question saved before leaving";
    // A quote followed by # is a grid row that starts with a wall, which is the cell painted at
    // (0, 0).
    EXPECT_NE(readAll(file).find("\"#"), std::string::npos);
}

// A refused test play's reason ("needs exactly one brain") stayed on the status line after the
// maker had put the brain in, as if the level still could not be played.
TEST_F(EditorUi, TheReasonATestPlayWasRefusedGoesOnceTheLevelIsMended) {
    openEditor((dir_ / "mend.level").string());
    play("0 key t\n");
    ASSERT_EQ(scene(), "Editor");
    const std::string refused = text("UICanvas/status");
    ASSERT_FALSE(refused.empty());
    // An edit that does not mend the level must leave the reason standing. Only the brain that
    // follows completes it, so the two checks tell clearing on any edit from clearing on the right
    // one.
    play("0 key 7\n0.1 tap " + at(1, 3) + "\n");
    EXPECT_EQ(text("UICanvas/status"), refused) << "still no brain: the reason holds";
    play("0 key 9\n0.1 tap " + at(5, 3) + "\n");
    EXPECT_EQ(text("UICanvas/status"), "");
}

TEST_F(EditorUi, ABadPasteShowsTheLoadersMessageAndKeepsTheLevel) {
    openEditor();
    // The painted cell makes the level differ from a blank one, so a failed paste that emptied the
    // grid would show.
    play("0 key 1\n0.1 tap " + at(3, 3) + "\n");
    const game::EditorDocument before = doc();
    engine::Application::setClipboardText("{\"version\": 1, \"grid\": [\"..Q..\"]}");
    play("0 key ctrl+v\n");
    EXPECT_TRUE(doc() == before);
    const std::string message = text("UICanvas/status");
    // The line is counted from 1, but the row and column from 0: the Q in "..Q.." is the third
    // character, column 2.
    EXPECT_NE(message.find("pasted level, line 1: row 0, column 2: unknown character 'Q'"), std::string::npos) << message;

    // A good paste (the level copied a moment ago) replaces it, undoably.
    play("0 key ctrl+c\n0.1 key ctrl+n\n");
    // The painted cell is still unsaved, so a new level asks first. Answering No drops the work,
    // and the empty cell checked next proves that the wall seen after the paste came from the
    // clipboard.
    ASSERT_NE(obj("UICanvas/dialog"), nullptr);
    click("UICanvas/dialog/panel/btnDialogNo");
    EXPECT_EQ(doc().at(3, 3), '.');
    play("0 key ctrl+v\n");
    EXPECT_EQ(doc().at(3, 3), '#');
}

TEST_F(EditorUi, LongBadPasteFreezesTheEditor) {
    // The message quoted the whole bad key: a 300 KB paste took 35 s a drawn frame to lay out.
    openEditor();
    // The grid beside this key is well formed, so the key itself is what the loader reports.
    const std::string key(300000, 'k');
    engine::Application::setClipboardText("{\"version\": 1, \"grid\": [\"Z.B\", \"###\"], \"" + key + "\": 1}");
    engine::log::clear();
    play("0 key ctrl+v\n");
    const std::string message = text("UICanvas/status");
    // The failure text is cut to 200 characters, so that a message quoting the whole key would not
    // flood the test's output.
    EXPECT_NE(message.find("unknown key"), std::string::npos) << message.substr(0, 200);
    EXPECT_LT(message.size(), 400u);
    // Drawing a frame takes the message through text layout, the step whose cost grows with its
    // length.
    engine_->drawFrame();
}

TEST_F(EditorUi, TheCrashCopyOfAKilledEditorIsOfferedAndComesBackUnsaved) {
    game::EditorDocument lost = game::EditorDocument::blank(8, 5);
    lost.set(2, 4, '#');
    lost.set(3, 3, 'B');
    // The copy has to be on disk before the editor opens, which is when it is offered. error_or
    // turns success into an empty string, so a failed write prints its reason.
    ASSERT_EQ(game::Recovery(EditorSession::get().recoveryFolder).write(lost, "").error_or(""), "");

    openEditor();
    ASSERT_NE(obj("UICanvas/dialog"), nullptr) << "the editor offers the copy a killed run left";
    EXPECT_EQ(text("UICanvas/dialog/panel/btnDialogYes/label"), game::Localization::Get("edRecover"));
    click("UICanvas/dialog/panel/btnDialogYes");
    EXPECT_TRUE(doc() == lost);
    EXPECT_TRUE(EditorSession::get().model.dirty()) << "brought back, not saved";
}

TEST_F(EditorUi, OpeningAFileAfterACrashWritesOverTheCrashCopy) {
    const std::string file = (dir_ / "mine.level").string();
    game::EditorDocument lost = game::EditorDocument::blank(8, 5);
    lost.set(2, 4, '#');
    ASSERT_EQ(game::Recovery(EditorSession::get().recoveryFolder).write(lost, file).error_or(""), "");
    // The file on disk is blank while the copy has a wall, so the comparison with the lost level
    // can hold only if the copy was brought back.
    ASSERT_TRUE(game::EditorDocument::blank(8, 5).save(file)) << file;

    openEditor(file);
    ASSERT_NE(obj("UICanvas/dialog"), nullptr) << "the copy a killed run of --edit left is offered too";
    click("UICanvas/dialog/panel/btnDialogYes");
    EXPECT_TRUE(doc() == lost);
    // The level brought back stays tied to the file it was opened from.
    EXPECT_EQ(EditorSession::get().file, file);
}

TEST_F(EditorUi, AnUnreadableFileShowsTheLoadersMessageAndIsNeverSavedOver) {
    const std::string file = (dir_ / "broken.level").string();
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // it is read back.
    std::ofstream(file) << "{\"version\": 1, \"grid\": [\"..Q..\"]}";
    const std::string before = readAll(file);
    openEditor(file);
    EXPECT_NE(text("UICanvas/status").find("broken.level, line 1: row 0"), std::string::npos) << text("UICanvas/status");
    play("0 key 1\n0.1 tap " + at(0, 0) + "\n0.2 key ctrl+s\n");
    // Compares the file's whole text, so even a rewrite of the same grid in another layout would
    // fail.
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(EditorSession::get().userLevels().list().size(), 1u) << "the new work went to My levels";
}

TEST_F(EditorUi, LongSpriteNameInALegendPrefabCrashesThePalette) {
    // The palette found a piece's picture with a regular expression that recursed once per
    // character: a prefab naming a sprite of 30,000 characters ran it out of stack.
    const fs::path assets = dir_ / "assets";
    const fs::path shipped = fs::path(SHAMBLE_SOURCE_DIR) / "assets";
    fs::create_directories(assets / "prefabs");
    // The prefabs folder is left out because a real one was made above. Linked whole, it would
    // lead the extra prefab written below into the source tree.
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "prefabs") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const auto& e : fs::directory_iterator(shipped / "prefabs"))
        fs::create_symlink(e.path(), assets / "prefabs" / e.path().filename());
    // The first raw string ends with the quote that opens the sprite's name and the last begins
    // with the one that closes it, so the three pieces join into one valid JSON document.
    std::ofstream(assets / "prefabs" / "long.json")
        << R"({"version": 1, "objects": [{"name": "long", "components": [{"type": "SpriteRenderer", "sprite": ")"
        << std::string(30000, 'a') << R"("}]}]})";
    // The new variable hides the fixture's config() even in its own initializer, so the call needs
    // this->.
    engine::EngineConfig config = this->config();
    config.assetsDir = assets.string();
    start(config);
    const std::string file = (dir_ / "long.level").string();
    std::ofstream(file) << R"({"version": 1, "legend": {"Q": {"prefab": "long.json"}}, "grid": ["Z.Q.B", "#####"]})";
    openEditor(file);
    EXPECT_EQ(scene(), "Editor");
    // Q is accepted here because the level's legend defines it. Finding it in the grid shows that
    // the level was loaded with its long-named prefab and not replaced by a blank one.
    EXPECT_EQ(doc().at(2, 0), 'Q') << text("UICanvas/status");
}

TEST_F(EditorUi, SavedLevelsArePlayableFromMyLevels) {
    ASSERT_TRUE(engine_->scenes().loadSceneNow("LevelMenu"));
    runFor(1.2);
    click("Canvas/btnMyLevels");
    EXPECT_EQ(text("Canvas/myLevels/panel/message"), game::Localization::Get("myLevelsEmpty"));
    // My levels starts out empty, so the entry found later can only come from the save in between.
    EXPECT_EQ(obj("Canvas/myLevels/panel/list/myLevel0"), nullptr);

    const std::string file = (dir_ / "walk.level").string();
    fs::copy_file(kData + "walk.level", file);
    openEditor(file);
    // The opened file lies outside My levels, and Save as is what adds the level to that list.
    click("UICanvas/top/btnSaveAs");
    ASSERT_EQ(EditorSession::get().userLevels().list().size(), 1u) << text("UICanvas/status");
    // The name is read from the list and not assumed, then compared with the label that the level
    // menu shows.
    const std::string name = EditorSession::get().userLevels().list()[0].name;

    ASSERT_TRUE(engine_->scenes().loadSceneNow("LevelMenu"));
    runFor(1.2);
    click("Canvas/btnMyLevels");
    ASSERT_NE(obj("Canvas/myLevels/panel/list/myLevel0"), nullptr);
    EXPECT_EQ(obj("Canvas/myLevels/panel/list/myLevel0")->getComponentInChildren<engine::Text>()->text, name);
    click("Canvas/myLevels/panel/list/myLevel0");
    frame(2);
    ASSERT_EQ(scene(), "test-play.level");
    EXPECT_NE(obj("UICanvas/btnFast"), nullptr) << "a level of my own fast-forwards like any level";
    play("0.5 tap C_5_2\n");
    ASSERT_TRUE(runUntil([] { return game::MainScript::flags().isWin; }, 20.0));
    // The score panel slides in after a win, so it gets time to arrive before its button is
    // clicked.
    runFor(3.0);
    click("UICanvas/scorePanel/panelboard/btnLevel");
    frame(2);
    EXPECT_EQ(scene(), "LevelMenu") << "a level of my own leads back to level select";
    EXPECT_EQ(engine::Prefs::getInt("levelPassed", 0), 0) << "and leaves the game's own progress alone";
}

}  // namespace
