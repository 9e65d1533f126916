// What a level file says about itself (title, maker, the lines shown in play, the cheap inputs
// it lets win) and how low a level reaches before a fall counts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/text.hpp"
#include "game/editor/EditorDocument.hpp"
#include "game/levelfile/LevelFile.hpp"
#include "tests/game/editor/editor_test_support.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/frames.hpp"

namespace {

using nlohmann::json;

// Only a version and a grid. The tests add their keys to this, so a refusal or a changed scene
// comes from the key that was added.
json basic() { return {{"version", 1}, {"grid", {"Z.CB", "####"}}}; }

// Looks at top-level objects only and gives null when none has the name. The pointer leads into
// the scene passed in, so that scene must be a variable that outlives it, not a temporary.
const json* object(const json& scene, const std::string& name) {
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

TEST(LevelMetadata, LinesBecomeTheInstructionAndTheHintOfThePlay) {
    json doc = basic();
    doc["title"] = "Down the well";
    doc["author"] = "Ana";
    doc["instruction"] = "Tap the cracked block";
    doc["hint"] = {{"key", "hintFall"}};
    doc["mayWin"] = {{{"probe", "singleTap"}, {"why", "the first block is the answer"}}};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    EXPECT_EQ(lf->title, "Down the well");
    EXPECT_EQ(lf->author, "Ana");
    ASSERT_EQ(lf->mayWin.size(), 1u);
    EXPECT_EQ(lf->mayWin[0].probe, "singleTap");

    // Kept in a variable because hints and line below point into it.
    const json scene = lf->toScene();
    EXPECT_EQ(scene["overrides"]["UICanvas/instruction/Text"]["text"], "Tap the cracked block");
    // A path ending in a slash addresses the object itself, while the path above ends in the
    // component whose field is overridden.
    EXPECT_EQ(scene["overrides"]["UICanvas/instruction/"]["tag"], "levelLine");
    const json* hints = object(scene, "Hints");
    ASSERT_TRUE(hints);
    const json& line = hints->at("children")[0];
    // A hint given as a key becomes a localizer component that carries the key, so the wording is
    // not fixed in the built scene.
    EXPECT_EQ(line["components"][1], json({{"type", "TextLocalizer"}, {"key", "hintFall"}}));
    // Under the instruction, not over it.
    EXPECT_LT(line["rect"]["anchoredPosition"][1].get<float>(), -96.0f);

    // A translated instruction takes the language's line; no hint, no hint object.
    doc["instruction"] = {{"key", "tutorText1"}};
    doc.erase("hint");
    // The parsed level is replaced, but the first scene is a separate value, so the pointers taken
    // from it stay valid.
    lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    const json again = lf->toScene();
    EXPECT_EQ(again["overrides"]["UICanvas/instruction/"]["components"][0]["key"], "tutorText1");
    EXPECT_FALSE(object(again, "Hints"));
}

// Both lines show once the level runs: the interface's own instruction line is not blanked
// by the tutorial text of a level that has none.
TEST(LevelMetadata, LinesShowInPlay) {
    editortest::ScratchDir dir;
    json doc = basic();
    doc["instruction"] = "Tap the cracked block";
    doc["hint"] = "Mind the drop";
    {
        // The inner block closes the stream, which flushes the file before the engine opens it.
        std::ofstream out(dir / "lines.level");
        out << doc.dump();
    }
    // Has to come before the engine is made, so that state kept by the process from an earlier
    // test does not reach this level.
    gametestsupport::resetGameProcessState();
    auto engine = gametestsupport::makeGameEngine();
    auto loaded = engine->scenes().loadSceneFileNow(dir / "lines.level");
    ASSERT_TRUE(loaded) << loaded.error();
    // The texts are read after a few frames, since start-up code that runs in the first ones could
    // still overwrite them.
    testsupport::stepFrames(*engine, 5);
    auto text = [](const std::string& path) {
        engine::GameObject* g = engine::GameObject::find(path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    };
    EXPECT_EQ(text("UICanvas/instruction"), "Tap the cracked block");
    EXPECT_EQ(text("Hints/hint"), "Mind the drop");
    // Shuts the engine down while the scratch directory still exists.
    engine.reset();
}

TEST(LevelMetadata, BadFieldsAreRefusedWithWhatWasExpected) {
    struct Case {
        const char* key;
        json value;
        const char* message;
    };
    // Each message starts with the file name and the path of the exact value at fault, down to the
    // array index: an unknown probe in the first entry is reported at /mayWin/0/probe, not at
    // /mayWin.
    const Case cases[] = {
        {"title", 3, "t.level: /title: expected a string"},
        {"instruction", 3, "t.level: /instruction: expected a line of text"},
        {"hint", {{"text", "x"}}, "t.level: /hint/text: unknown key 'text'"},
        {"hint", {{"key", ""}}, "t.level: /hint/key: expected the name of a language key"},
        {"mayWin", "tapFirst", "t.level: /mayWin: expected an array"},
        {"mayWin", {{{"probe", "tapEverything"}, {"why", "x"}}}, "t.level: /mayWin/0/probe: unknown probe \"tapEverything\" (expected \"tapAll\", \"sweepRight2\", \"sweepRight3\", \"sweepLeft2\", \"sweepLeft3\", \"waitThenTapAll\", \"tapZombies\", \"singleTap\" or \"crateByHand\")"},
        {"mayWin", {{{"probe", "tapAll"}}}, "t.level: /mayWin/0/why: expected a string saying why"},
    };
    for (const Case& c : cases) {
        json doc = basic();
        doc[c.key] = c.value;
        const auto refused = game::LevelFile::parse(doc, "t.level");
        EXPECT_FALSE(refused) << c.key;
        // If the document were accepted there would be no error to read; the fallback then makes
        // the comparison below fail instead of the access.
        const std::string error = refused.error_or("");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and further text may follow the expected message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(LevelMetadata, EditorKeepsEveryFieldAndOlderFilesStillRead) {
    json doc = basic();
    doc["title"] = "Well";
    doc["author"] = "Ana";
    doc["instruction"] = "Tap it";
    doc["hint"] = {{"key", "hintFall"}};
    doc["mayWin"] = {{{"probe", "tapAll"}, {"why", "fine"}}};
    auto ed = game::EditorDocument::fromJson(doc, "t.level");
    ASSERT_TRUE(ed) << ed.error();
    // Goes through the written text and not only through JSON, so both the writer and the reader
    // have to know every field for the comparison to hold.
    auto back = game::EditorDocument::fromText(ed->toText());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, *ed);
    // A hint given as a key must come back as an object with that key, not flattened to a plain
    // line.
    EXPECT_EQ(back->toJson()["hint"], doc["hint"]);
    // Written in the order a person reads a level: what it is before its grid.
    const std::string text = ed->toText();
    EXPECT_LT(text.find("\"title\""), text.find("\"grid\""));
    EXPECT_LT(text.find("\"instruction\""), text.find("\"grid\""));

    // Without the newer keys the title is empty and the instruction null. A null instruction is
    // left out on writing, so saving an older level does not add the key.
    auto old = game::EditorDocument::fromJson(basic(), "old.level");
    ASSERT_TRUE(old) << old.error();
    EXPECT_TRUE(old->title.empty());
    EXPECT_TRUE(old->instruction.is_null());
    EXPECT_FALSE(old->toJson().contains("instruction"));
}

TEST(LevelMetadata, FallLineFollowsTheLowestRowOfATallGrid) {
    auto low = game::LevelFile::parse(basic(), "t.level");
    ASSERT_TRUE(low) << low.error();
    EXPECT_FLOAT_EQ(low->fallLine(), game::LevelFile::kDefaultFallLine);
    // A usual level builds as it always did: no fall line of its own.
    EXPECT_FALSE(low->toScene()["objects"][0]["children"][0].contains("overrides"));

    json tall = basic();
    // Forty rows with indices 0 to 39. The content sits in rows 36 and 37, and the two blank rows
    // under it still count, as the limit below is taken from row 39.
    std::vector<std::string> rows(40, "....");
    rows[36] = "Z.CB";
    rows[37] = "####";
    tall["grid"] = rows;
    auto lf = game::LevelFile::parse(tall, "tall.level");
    ASSERT_TRUE(lf) << lf.error();
    const float standing = lf->cellY(36);
    // Heights fall as the row number grows, so the line has to lie at least the margin below the
    // last row. The 0.01 only allows for float rounding.
    EXPECT_LT(lf->fallLine(), lf->cellY(39) - game::LevelFile::kFallMargin + 0.01f);
    EXPECT_LT(lf->fallLine(), standing);
    // Both start false, so a child missing from the scene fails the test just as a wrong value
    // does.
    bool heroSet = false, brainSet = false;
    const json scene = lf->toScene();
    for (const auto& c : scene["objects"][0]["children"]) {
        // Exact equality is meant: a float stored in JSON as a double converts back unchanged.
        // Indexing a const JSON object requires the key to exist, so every child here must have a
        // name.
        if (c["name"] == "hero") heroSet = c["overrides"]["CharactorAction"]["fallLine"].get<float>() == lf->fallLine();
        if (c["name"] == "brain") brainSet = c["overrides"]["brain"]["fallLine"].get<float>() == lf->fallLine();
    }
    EXPECT_TRUE(heroSet);
    EXPECT_TRUE(brainSet);
}

}  // namespace
