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
    std::string error;
    auto loaded = EditorDocument::load(editortest::fixture("everything.level"), error);
    ASSERT_TRUE(loaded) << error;
    EditorModel model(*loaded);
    ASSERT_TRUE(model.document().save(dir / "before.level", error)) << error;

    model.brush(0, 0, '#');
    model.rectangle({0, 3, 2, 3}, 'T');
    model.insertLines(Edge::Left);
    model.setName("changed");
    EXPECT_TRUE(model.dirty());
    ASSERT_TRUE(model.document().save(dir / "after.level", error)) << error;

    while (model.undo()) {
    }
    EXPECT_FALSE(model.dirty());
    ASSERT_TRUE(model.document().save(dir / "undone.level", error)) << error;
    EXPECT_EQ(editortest::readFile(dir / "undone.level"), editortest::readFile(dir / "before.level"));

    while (model.redo()) {
    }
    ASSERT_TRUE(model.document().save(dir / "redone.level", error)) << error;
    EXPECT_EQ(editortest::readFile(dir / "redone.level"), editortest::readFile(dir / "after.level"));
    auto reread = EditorDocument::load(dir / "redone.level", error);
    ASSERT_TRUE(reread) << error;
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
    std::string error;
    auto doc = EditorDocument::load(editortest::fixture("everything.level"), error);
    ASSERT_TRUE(doc) << error;
    doc->set(0, 0, 'X');
    {
        Recovery crashed(dir.path());
        EXPECT_FALSE(crashed.pending());
        ASSERT_TRUE(crashed.write(*doc, "/home/someone/my level.level", error)) << error;
    }
    Recovery next(dir.path());
    ASSERT_TRUE(next.pending());
    auto restored = next.restore(error);
    ASSERT_TRUE(restored) << error;
    EXPECT_TRUE(restored->document == *doc);
    EXPECT_EQ(restored->source, "/home/someone/my level.level");
    next.cleanClose();
    EXPECT_FALSE(Recovery(dir.path()).pending());
}

TEST(Recovery, DamagedCopyIsNamedAndKept) {
    editortest::ScratchDir dir;
    Recovery r(dir.path());
    std::string error;
    ASSERT_TRUE(r.write(EditorDocument::blank(2, 2), "", error)) << error;
    { std::ofstream(r.path()) << R"({"version": 1, "level": "{\"version\": 1, \"grid\": [\"Q\"]}"})"; }
    EXPECT_FALSE(r.restore(error));
    EXPECT_EQ(error, "editor-recovery.json: /level, line 1: row 0, column 0: unknown character 'Q' (not in the legend)");
    EXPECT_TRUE(r.pending());
}

TEST(UserLevels, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"../evil", "..", "a/b", "a\\b", ".hidden", "", "   ", "x..y", "tab\there", "end."}) {
        std::string error;
        EXPECT_FALSE(UserLevels::validName(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    for (const char* good : {"My level", "zombies-2", "Über_Höhe", "a.b"}) {
        std::string error;
        EXPECT_TRUE(UserLevels::validName(good, error)) << good << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(UserLevels::validName(std::string(UserLevels::kMaxNameLength + 1, 'a'), error));
}

TEST(UserLevels, SaveListLoadAndDeleteStayInTheFolder) {
    editortest::ScratchDir dir;
    UserLevels levels(dir / "levels");
    std::string error;
    EditorDocument doc = EditorDocument::blank(4, 2);
    doc.set(1, 0, 'Z');
    EXPECT_FALSE(levels.save("../escaped", doc, error));
    EXPECT_FALSE(fs::exists(dir / "escaped.level"));
    ASSERT_TRUE(levels.save("b level", doc, error)) << error;
    ASSERT_TRUE(levels.save("a level", EditorDocument::blank(2, 2), error)) << error;
    { std::ofstream(dir / "levels/notes.txt") << "not a level"; }

    auto list = levels.list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "a level");
    EXPECT_EQ(list[1].path, dir / "levels/b level.level");
    auto back = levels.load("b level", error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == doc);
    EXPECT_TRUE(levels.remove("a level", error)) << error;
    EXPECT_FALSE(levels.exists("a level"));

    // A damaged file is named by the loader, with its line in the file.
    { std::ofstream(dir / "levels/bad.level") << "{\"version\": 1,\n \"grid\": [\".\", 3]}"; }
    EXPECT_FALSE(levels.load("bad", error));
    EXPECT_EQ(error, "bad.level, line 2: expected a string");

    // Never among the shipped levels, even with the data folder pointed at the assets.
    engine::EngineConfig config;
    config.assetsDir = dir.path();
    engine::Engine running(config);
    EXPECT_FALSE(levels.save("b level", EditorDocument::blank(2, 2), error));
    EXPECT_NE(error.find("game's own level folder"), std::string::npos) << error;
    EXPECT_FALSE(levels.remove("b level", error));
    auto kept = levels.load("b level", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(*kept == doc);
}

}  // namespace
