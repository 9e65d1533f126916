// The editor's level document: what it reads it writes back, in one stable layout, and what
// the game would refuse it refuses with the game's own message.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/json_read.hpp"
#include "game/editor/EditorDocument.hpp"
#include "tests/game/editor/editor_test_support.hpp"

namespace {

using game::EditorDocument;
using nlohmann::json;

TEST(EditorDocument, TextRoundTripKeepsEveryPartAndIsStable) {
    auto doc = EditorDocument::load(editortest::fixture("everything.level"));
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc->grid[3], "  .....");  // rows keep their own length and spaces
    EXPECT_EQ(doc->coins[1], std::make_pair(6.5, 0.0));

    const std::string text = doc->toText();
    auto again = EditorDocument::fromText(text);
    ASSERT_TRUE(again) << again.error() << "\n" << text;
    EXPECT_TRUE(*again == *doc);
    EXPECT_EQ(again->toText(), text);

    // One grid row per line, so a changed cell is a changed line in a diff.
    EXPECT_NE(text.find("\n    \"..Z..OB.\",\n    \".##C#X#\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"coins\": [[4, 1], [6.5, 0]]"), std::string::npos) << text;
}

// A shipped level saved unchanged builds the same scene: nothing the file said is lost or altered.
TEST(EditorDocument, SavingAShippedLevelUnchangedGivesAnEquivalentFile) {
    namespace fs = std::filesystem;
    int seen = 0;
    for (const auto& e : fs::directory_iterator(fs::path(SHAMBLE_SOURCE_DIR) / "assets" / "levels")) {
        if (e.path().extension() != ".level") continue;
        ++seen;
        auto original = game::LevelFile::load(e.path().string());
        ASSERT_TRUE(original) << original.error();
        auto doc = EditorDocument::load(e.path().string());
        ASSERT_TRUE(doc) << doc.error();
        auto reread = EditorDocument::fromText(doc->toText());
        ASSERT_TRUE(reread) << reread.error();
        auto compiled = reread->compile();
        ASSERT_TRUE(compiled) << compiled.error();
        EXPECT_EQ(compiled->toScene(), original->toScene()) << e.path().filename();
        EXPECT_EQ(compiled->solutionLines, original->solutionLines);
        ASSERT_EQ(compiled->mustNotWin.size(), original->mustNotWin.size());
        for (size_t i = 0; i < compiled->mustNotWin.size(); ++i)
            EXPECT_EQ(compiled->mustNotWin[i].lines, original->mustNotWin[i].lines);
        EXPECT_EQ(compiled->idleWins, original->idleWins);
        EXPECT_EQ(compiled->note, original->note);
    }
    EXPECT_GT(seen, 0);
}

// A refused text names the line where the fault is and says what was expected, in words and
// never in the parser's own ("[json.exception.parse_error.101] ...").
TEST(EditorDocument, RefusedTextNamesTheLineInPlainWords) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"version\": 1,\n \"grid\": [\n  \"..\",\n  \".Q\"]}",
         "pasted level, line 4: row 1, column 1: unknown character 'Q' (not in the legend)"},
        {"{\"version\": 1, \"grid\": [\".Z.B\"],\n // the taps\n \"solution\": [\"1.0 jump\"]}", "pasted level, line 3: "},
        {"{\"version\": 2, \"grid\": [\".\"]}", "pasted level, line 1: expected version 1"},
        // A key that is missing is told at the object that should hold it.
        {"{\n \"grid\": [\".\"]}", "pasted level, line 1: expected version 1"},
        {"{\"version\": 1, \"grid\": [", "pasted level, line 1, column 24: the text ends too soon"},
        {"{\"version\": 1,\n \"grid\": [\"..\" \"..\"]}",
         "pasted level, line 2, column 16: found a text in quotes where a ',' or a ']' (the end of a list) was "
         "expected: is a ',' missing"},
        {"{\"version\": 1,\n \"grid\": ['..']}", "pasted level, line 2, column 11: a word the level reader does not know"},
        {"{\"version\": 1, \"grid\": [\"..\"]} x", "pasted level, line 1, column 32: there is more after the end"},
    };
    for (const auto& c : cases) {
        auto read = EditorDocument::fromText(c.text);
        EXPECT_FALSE(read) << c.text;
        const std::string error = read.error_or("");
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    // Past the limits the game plays, a short reason at the grid's line.
    const std::string tall = "{\"version\": 1,\n \"grid\": " +
                             nlohmann::json(std::vector<std::string>(game::LevelFile::kMaxGridSize + 1, ".")).dump() + "}";
    const std::string error = EditorDocument::fromText(tall).error_or("");
    EXPECT_EQ(error.rfind("pasted level, line 2: at most " + std::to_string(game::LevelFile::kMaxGridSize) + " rows", 0), 0u) << error;
}

TEST(EditorDocument, SaveReplacesTheFileWhole) {
    editortest::ScratchDir dir;
    EditorDocument doc = EditorDocument::blank(3, 2);
    ASSERT_EQ(doc.save(dir / "a.level").error_or(""), "");
    doc.set(1, 1, '#');
    ASSERT_EQ(doc.save(dir / "a.level").error_or(""), "");
    EXPECT_EQ(editortest::readFile(dir / "a.level"), doc.toText());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A name typed with a broken UTF-8 sequence is saved, not refused mid-write.
    doc.name = "caf\xc3";
    ASSERT_EQ(doc.save(dir / "a.level").error_or(""), "");
    auto back = EditorDocument::load(dir / "a.level");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->name, "caf\xef\xbf\xbd");
    // A folder that cannot be made: refused with the path, the old file untouched.
    const std::string error = doc.save(dir / "a.level/b.level").error_or("");
    EXPECT_NE(error.find("a.level"), std::string::npos) << error;
    EXPECT_EQ(editortest::readFile(dir / "a.level"), doc.toText());
}

}  // namespace
