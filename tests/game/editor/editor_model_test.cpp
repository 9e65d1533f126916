// The editor's undo history, its crash copy and the player's own level folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/engine.hpp"
#include "game/editor/EditorModel.hpp"
#include "game/editor/Recovery.hpp"
#include "game/editor/UserLevels.hpp"
#include "tests/game/editor/editor_test_support.hpp"

namespace {

using namespace game;
namespace fs = std::filesystem;

TEST(EditorModel, PaintUndoRedoAndSaveRoundTripToTheSameFile) {
    editortest::ScratchDir dir;
    auto loaded = EditorDocument::load(editortest::fixture("everything.level"));
    ASSERT_TRUE(loaded) << loaded.error();
    EditorModel model(*loaded);
    // The baseline comes from the same save as the later files, not from the fixture, so the
    // comparisons below hold whatever layout the fixture itself has.
    ASSERT_EQ(model.document().save(dir / "before.level").error_or(""), "");

    model.brush(0, 0, '#');
    model.rectangle({0, 3, 2, 3}, 'T');
    model.insertLines(Edge::Left);
    model.setName("changed");
    EXPECT_TRUE(model.dirty());
    ASSERT_EQ(model.document().save(dir / "after.level").error_or(""), "");

    while (model.undo()) {
    }
    // Saving through document() above did not move the saved point: the model still counts the
    // document it was built from as clean, and undoing every step ends there.
    EXPECT_FALSE(model.dirty());
    ASSERT_EQ(model.document().save(dir / "undone.level").error_or(""), "");
    // readFile turns an unreadable file into an empty text, and two of those would match; the
    // ASSERT on each save rules that out first.
    EXPECT_EQ(editortest::readFile(dir / "undone.level"), editortest::readFile(dir / "before.level"));

    while (model.redo()) {
    }
    ASSERT_EQ(model.document().save(dir / "redone.level").error_or(""), "");
    EXPECT_EQ(editortest::readFile(dir / "redone.level"), editortest::readFile(dir / "after.level"));
    auto reread = EditorDocument::load(dir / "redone.level");
    ASSERT_TRUE(reread) << reread.error();
    EXPECT_TRUE(*reread == model.document());
}

TEST(EditorModel, AStrokeIsOneStep) {
    EditorModel model(EditorDocument::blank(6, 3));
    int changes = 0;
    model.setChangeListener([&](const EditorDocument&) { ++changes; });
    model.beginStroke('#');
    for (int c = 0; c < 6; ++c) model.strokeTo(c, 2);
    EXPECT_EQ(changes, 0);  // nothing is written mid-stroke
    model.endStroke();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.document().grid[2], "######");
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.document().grid[2], "......");
    EXPECT_FALSE(model.canUndo());
    EXPECT_FALSE(model.dirty());
    // A refused or empty action leaves no step.
    model.beginStroke('#');
    // No strokeTo came between, so the stroke is empty. The stroke undone above must stay redoable
    // through this and through the refused 'Q' below.
    model.endStroke();
    EXPECT_FALSE(model.brush(0, 0, 'Q').refused.empty());
    EXPECT_FALSE(model.canUndo());
    EXPECT_TRUE(model.canRedo());
    // A new action drops what could be redone.
    model.brush(0, 0, 'C');
    EXPECT_FALSE(model.canRedo());
}

TEST(EditorModel, DirtyFollowsTheSavedState) {
    EditorModel model(EditorDocument::blank(3, 3));
    model.brush(0, 0, '#');
    // The saved point is now one step into the history. The second brush goes to step two (dirty),
    // the first undo back to step one (clean), the second to step zero, which is dirty again
    // though nothing is left to undo.
    model.markSaved();
    EXPECT_FALSE(model.dirty());
    model.brush(1, 0, '#');
    EXPECT_TRUE(model.dirty());
    model.undo();
    EXPECT_FALSE(model.dirty());
    model.undo();
    EXPECT_TRUE(model.dirty());
}

// A run that wrote its copy and never closed (a crash, a kill) leaves it for the next one.
TEST(Recovery, CopyLeftByAKilledRunIsOfferedAndRestoresTheDocument) {
    editortest::ScratchDir dir;
    auto doc = EditorDocument::load(editortest::fixture("everything.level"));
    ASSERT_TRUE(doc) << doc.error();
    // Now the document differs from the fixture on disk, so an equal restore can only have come
    // from the written copy.
    doc->set(0, 0, 'X');
    {
        // Leaving this block destroys the object with no cleanClose(), which stands for the crash;
        // destruction alone must not remove the copy.
        Recovery crashed(dir.path());
        EXPECT_FALSE(crashed.pending());
        ASSERT_EQ(crashed.write(*doc, "/home/someone/my level.level").error_or(""), "");
    }
    Recovery next(dir.path());
    ASSERT_TRUE(next.pending());
    auto restored = next.restore();
    ASSERT_TRUE(restored) << restored.error();
    EXPECT_TRUE(restored->document == *doc);
    EXPECT_EQ(restored->source, "/home/someone/my level.level");
    next.cleanClose();
    EXPECT_FALSE(Recovery(dir.path()).pending());
}

TEST(Recovery, DamagedCopyIsNamedAndKept) {
    editortest::ScratchDir dir;
    Recovery r(dir.path());
    ASSERT_EQ(r.write(EditorDocument::blank(2, 2), "").error_or(""), "");
    { std::ofstream(r.path()) << R"({"version": 1, "level": "{\"version\": 1, \"grid\": [\"Q\"]}"})"; }
    // The copy is itself JSON and holds the level as a string under /level, so the line counts
    // inside that string. A restore that succeeded would give an empty text here and fail the
    // comparison as well.
    EXPECT_EQ(r.restore().error_or(""), "editor-recovery.json: /level, line 1: row 0, column 0: unknown character 'Q' (not in the legend)");
    EXPECT_TRUE(r.pending());
}

TEST(UserLevels, NamesThatCouldLeaveTheFolderAreRefused) {
    // Separators of both styles, leading and trailing dots, a doubled dot, blanks and a control
    // character are covered; the single inner dot of "a.b" below is allowed.
    for (const char* bad : {"../evil", "..", "a/b", "a\\b", ".hidden", "", "   ", "x..y", "tab\there", "end."}) {
        auto valid = UserLevels::validName(bad);
        EXPECT_FALSE(valid) << bad;
        EXPECT_FALSE(valid.error_or("").empty());
    }
    for (const char* good : {"My level", "zombies-2", "Über_Höhe", "a.b"}) EXPECT_EQ(UserLevels::validName(good).error_or(""), "") << good;
    EXPECT_FALSE(UserLevels::validName(std::string(UserLevels::kMaxNameLength + 1, 'a')));
}

TEST(UserLevels, SaveListLoadAndDeleteStayInTheFolder) {
    editortest::ScratchDir dir;
    UserLevels levels(dir / "levels");
    EditorDocument doc = EditorDocument::blank(4, 2);
    doc.set(1, 0, 'Z');
    EXPECT_FALSE(levels.save("../escaped", doc));
    EXPECT_FALSE(fs::exists(dir / "escaped.level"));
    ASSERT_EQ(levels.save("b level", doc).error_or(""), "");
    // Saved second yet expected first below, so list() does not follow the order of saving.
    ASSERT_EQ(levels.save("a level", EditorDocument::blank(2, 2)).error_or(""), "");
    { std::ofstream(dir / "levels/notes.txt") << "not a level"; }

    auto list = levels.list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "a level");
    EXPECT_EQ(list[1].path, dir / "levels/b level.level");
    auto back = levels.load("b level");
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(*back == doc);
    EXPECT_EQ(levels.remove("a level").error_or(""), "");
    EXPECT_FALSE(levels.exists("a level"));

    // A damaged file is named by the loader, with its line in the file.
    { std::ofstream(dir / "levels/bad.level") << "{\"version\": 1,\n \"grid\": [\".\", 3]}"; }
    EXPECT_EQ(levels.load("bad").error_or(""), "bad.level, line 2: expected a string");

    // Never among the shipped levels, even with the data folder pointed at the assets.
    engine::EngineConfig config;
    // This makes dir/levels the game's own level folder once the engine exists, so the saves above
    // have to come before it; the same UserLevels object refuses them from here on.
    config.assetsDir = dir.path();
    engine::Engine running(config);
    const std::string refused = levels.save("b level", EditorDocument::blank(2, 2)).error_or("");
    EXPECT_NE(refused.find("game's own level folder"), std::string::npos) << refused;
    EXPECT_FALSE(levels.remove("b level"));
    // Reading is still allowed, and getting back the 4 by 2 document with its 'Z' shows that
    // neither the refused 2 by 2 save nor the refused remove touched the file.
    auto kept = levels.load("b level");
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_TRUE(*kept == doc);
}

}  // namespace
