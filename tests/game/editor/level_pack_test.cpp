// Level packs: the one-file form and the folder form read back what was written, a bad level
// is refused at its line, and the packs taken in keep each level's proof with the file proven.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/editor/LevelPack.hpp"
#include "game/editor/PackLibrary.hpp"
#include "tests/game/editor/editor_test_support.hpp"

namespace {

using namespace game;
namespace fs = std::filesystem;

LevelPack twoLevels() {
    LevelPack pack;
    pack.title = "Walls";
    pack.author = "Ana";
    // Not in alphabetical order, so a read that sorted the names would put tall.level first and
    // fail the order check below.
    for (const char* f : {"wall.level", "tall.level"}) {
        auto doc = EditorDocument::load(editortest::fixture(f));
        // EXPECT and not ASSERT: a gtest ASSERT returns from the function without a value, which
        // only a void function allows.
        EXPECT_TRUE(doc) << doc.error();
        pack.levels.push_back({f, *doc});
    }
    return pack;
}

TEST(LevelPack, OneFileAndFolderFormsReadBackWhatWasWritten) {
    editortest::ScratchDir dir;
    const LevelPack pack = twoLevels();
    ASSERT_EQ(pack.save(dir / "walls.levelpack").error_or(""), "");
    ASSERT_EQ(pack.saveFolder(dir / "walls").error_or(""), "");
    for (const std::string& path : {dir / "walls.levelpack", dir / "walls"}) {
        auto back = LevelPack::read(path);
        ASSERT_TRUE(back) << path << ": " << back.error();
        EXPECT_EQ(back->title, "Walls");
        EXPECT_EQ(back->author, "Ana");
        ASSERT_EQ(back->levels.size(), 2u);
        EXPECT_EQ(back->levels[1].file, "tall.level") << "the order is kept";
        EXPECT_TRUE(back->levels[0].level == pack.levels[0].level);
    }
    // A level the folder's index leaves out is still in the pack, after the listed ones.
    std::filesystem::copy_file(editortest::fixture("no_win.level"), dir / "walls/another.level");
    auto more = LevelPack::read(dir / "walls");
    ASSERT_TRUE(more) << more.error();
    ASSERT_EQ(more->levels.size(), 3u);
    // another.level sorts before both listed names, yet comes last: the index's order goes first
    // and the extra file is added behind it.
    EXPECT_EQ(more->levels[2].file, "another.level");
    // One level file is a pack of one, named after the level.
    auto one = LevelPack::read(editortest::fixture("wall.level"));
    ASSERT_TRUE(one) << one.error();
    EXPECT_EQ(one->levels.size(), 1u);
    EXPECT_EQ(one->title, "wall");
}

TEST(LevelPack, ABadPackIsRefusedAtItsLineInPlainWords) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"levelPack\": 1, \"levels\": [\n {\"file\": \"a.level\", \"level\": {\"version\": 1, \"grid\": [\"Z.B\"]}},\n"
         " {\"file\": \"b.level\", \"level\": {\"version\": 1,\n   \"grid\": [\"Q\"]}}]}",
         "p.levelpack, line 4: level 2 (b.level): row 0, column 0: unknown character 'Q' (not in the legend)"},
        {"{\"levelPack\": 1, \"levels\": [\n {\"file\": \"../up.level\", \"level\": {}}]}",
         "p.levelpack, line 2: A level's name cannot start with a dot"},
        {"{\"levelPack\": 1, \"levels\": [\n {\"file\": \"a.level\", \"level\": {\"version\": 1, \"grid\": [\".\"]}},\n"
         " {\"file\": \"a.level\", \"level\": {\"version\": 1, \"grid\": [\".\"]}}]}",
         "p.levelpack, line 3: a second level named \"a.level\""},
        {"{\"levelPack\": 2, \"levels\": []}", "p.levelpack, line 1: expected \"levelPack\": 1"},
        {"{\"levelPack\": 1, \"levels\": [}", "p.levelpack, line 1, column 29: found a '}'"},
    };
    for (const Case& c : cases) {
        const std::string error = LevelPack::fromText(c.text, "p.levelpack").error_or("");
        // rfind from position 0 tests for a prefix, so an error may run on after the listed
        // message. A text that was accepted gives an empty error and fails here too.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(PackLibrary, PacksTakenInKeepTheirProofsUntilALevelChanges) {
    editortest::ScratchDir dir;
    PackLibrary library(dir / "packs");
    std::string error;
    auto first = library.install(twoLevels(), "x");
    auto second = library.install(twoLevels(), "x");
    ASSERT_TRUE(first && second) << first.error_or("") << second.error_or("");
    EXPECT_EQ(*first, "Walls");
    EXPECT_EQ(*second, "Walls 2") << "a pack taken in twice is kept twice";

    auto next = library.nextWaiting();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pack, "Walls");
    EXPECT_EQ(next->file, "wall.level");
    // A report filled in by hand; no proof is played in this test.
    ProofReport proven;
    proven.proven = true;
    proven.score = 613;
    proven.stars = 3;
    ASSERT_TRUE(library.record("Walls", "wall.level", proven, error)) << error;
    // A proof that could not run still settles the level: it becomes NotProven with this reason,
    // not Waiting, so nextWaiting() does not hand it out again.
    ASSERT_TRUE(library.recordFailure("Walls", "tall.level", "the proof could not run", error)) << error;
    auto walls = library.find("Walls");
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->levels[0].proof, PackLibrary::Level::Proof::Proven);
    EXPECT_EQ(walls->levels[0].score, 613);
    EXPECT_EQ(walls->levels[1].proof, PackLibrary::Level::Proof::NotProven) << "listed as such, never hidden";
    EXPECT_EQ(walls->levels[1].why, "the proof could not run");
    // Both levels of "Walls" now have a result, one good and one bad, so the queue moves on to the
    // second copy, whose equal levels did not inherit the proof.
    EXPECT_EQ(library.nextWaiting()->pack, "Walls 2");

    // A level changed by hand waits for a new proof.
    { std::ofstream(walls->levels[0].path, std::ios::app) << "\n"; }
    // The added line break leaves the level itself the same, but the proof belongs to the file as
    // it was when proven, so the result lapses. A fresh find() notices this without the library
    // being told of the edit.
    EXPECT_EQ(library.find("Walls")->levels[0].proof, PackLibrary::Level::Proof::Waiting);
}

}  // namespace
