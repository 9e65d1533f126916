// Language tables: the line format, the tables shipped with the game, choosing a table, the
// notification that text labels follow, and the one-per-scene base.
#include <gtest/gtest.h>

#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"
#include "game/common/TextLocalizer.hpp"
#include "tests/game/state/game_fixture.hpp"

using namespace gametest;
using game::LanguageTable;
using game::Localization;

namespace {

// Each case is one whole table text with the entries it must give. A line is split at its first
// equals sign, both sides are trimmed, and a line without the sign gives no entry.
TEST(LanguageTableFormat, ParsesLinesByTheirFirstEqualsSign) {
    struct Case {
        const char* name;
        std::string text;
        LanguageTable expected;
    };
    // Two cases surprise. A leading # has no special meaning, so that line is an ordinary key. In
    // the backslash case the text holds a, two backslashes, n, b: the second backslash and the n
    // become a line feed and the first backslash stays, so a doubled backslash does not protect
    // the n.
    const Case cases[] = {
        {"two equals signs", "a=b=c", {{"a", "b=c"}}},
        {"trailing equals sign", "a=", {{"a", ""}}},
        {"no equals sign", "just words\n\n# not a comment=x", {{"# not a comment", "x"}}},
        {"empty key", "=value", {{"", "value"}}},
        {"trimmed", " \tkey \t=  some text \t", {{"key", "some text"}}},
        {"unicode space trimmed", "\xC2\xA0key\xE2\x80\x83=\xE3\x80\x80v\xC2\xA0", {{"key", "v"}}},
        {"escaped line feeds", "k=one\\ntwo\\nthree", {{"k", "one\ntwo\nthree"}}},
        {"backslash pair made again", "k=a\\\\nb", {{"k", "a\\\nb"}}},
        {"last line without line feed", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"utf-8 kept", "gameWin=¡Cerebros!", {{"gameWin", "¡Cerebros!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localization::parseTable(c.text, "t"), c.expected);
    }
}

TEST(LanguageTableFormat, CrLfReadsLikeLf) {
    std::string lf = "btnStart=Play\ntutorText1=Tap\\nhere\n\nbtnMore = More \n";
    std::string crlf;
    // Only real line feeds gain a carriage return. The backslash and n inside tutorText1 are two
    // ordinary characters here and must still turn into a line feed when parsed, as the last check
    // shows.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(Localization::parseTable(crlf, "t"), Localization::parseTable(lf, "t"));
    EXPECT_EQ(Localization::parseTable(crlf, "t").at("tutorText1"), "Tap\nhere");
}

TEST(LanguageTableFormat, RepeatedKeyKeepsTheFirstAndWarns) {
    engine::log::clear();
    // The second argument is the label the warning uses for the table. Three lines give two
    // entries, because the repeated k is dropped, not merged.
    LanguageTable t = Localization::parseTable("k=first\nk=second\nother=x", "german");
    EXPECT_EQ(t.at("k"), "first");
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(engine::log::count("german repeats the key 'k'", engine::log::Level::Warning), 1);
}

std::string readAsset(const std::string& relative) { return engine::TextAsset::load(relative).value().text; }

TEST(ShippedLanguageTables, EveryTableHasEveryKeyOfTheEnglishOneAndTheCodesKeys) {
    engine::Engine e;
    // Cleared here so that the count at the end covers just the four shipped tables parsed in this
    // test.
    engine::log::clear();
    LanguageTable english = Localization::parseTable(readAsset("lang/english.txt"), "english");
    ASSERT_FALSE(english.empty());
    // Keys the code looks up itself (labels with a TextLocalizer come from the English table).
    for (const char* key : {"btnResume", "btnRetry", "btnLevel", "btnNext", "btnTitle", "btnMore", "gamePause",
                            "gameWin", "gameFail", "btnContinue", "btnStart", "tutorText1", "btnClose",
                            "leaderboardTitle", "leaderboardTotal", "levelLabel", "achievementsTitle"})
        EXPECT_TRUE(english.count(key)) << key;
    for (const char* name : {"german", "french", "spanish"}) {
        LanguageTable other = Localization::parseTable(readAsset(std::string("lang/") + name + ".txt"), name);
        for (const auto& [key, text] : english) {
            auto it = other.find(key);
            EXPECT_TRUE(it != other.end()) << name << " lacks " << key;
            if (it != other.end()) {
                EXPECT_FALSE(it->second.empty()) << name << ": " << key;
            }
        }
        // Every English key was looked for above, so an equal size proves that the other table has
        // no extra key either.
        EXPECT_EQ(other.size(), english.size()) << name << " has keys English lacks";
    }
    EXPECT_EQ(engine::log::count("repeats the key"), 0);
}

// MainMenu holds a Localization with English as table 0 and German as table 1, plus two labels:
// start has a key, plain has an empty one. Bare holds a label and no Localization, for the lookups
// that must fail gracefully.
class LocalizationScene : public GameFixture {
protected:
    // Two tables so that choosing one is visible; two labels that follow the language.
    void SetUp() override {
        GameFixture::SetUp();
        addScene("MainMenu", json::array({
                                 localizationObject({"lang/english.txt", "lang/german.txt"}),
                                 {{"name", "Canvas"}, {"rect", json::object()},
                                  {"components", json::array({{{"type", "Canvas"}}})},
                                  {"children", json::array({label("start", "btnStart", "?"),
                                                            label("plain", "", "as set")})}},
                             }));
        addScene("Bare", json::array({label("orphan", "btnStart", "?")}));
    }
    // Builds an object with a Text showing the given text and a TextLocalizer with the given key,
    // so a test can tell a replaced text from an untouched one.
    static json label(const std::string& name, const std::string& key, const std::string& text) {
        return {{"name", name},
                {"rect", json::object()},
                {"components", json::array({{{"type", "Text"}, {"text", text}},
                                            {{"type", "TextLocalizer"}, {"key", key}}})}};
    }
    static std::string textOf(const std::string& path) {
        return engine::GameObject::find(path)->getComponent<engine::Text>()->text;
    }
};

TEST_F(LocalizationScene, LabelsFollowTheLanguageAndAFirstLookupSelectsTableZeroOnce) {
    start();
    load("MainMenu");
    // The label's own enable already looked its key up, which put table 0 in force.
    EXPECT_EQ(textOf("Canvas/start"), "Play");
    EXPECT_EQ(textOf("Canvas/plain"), "as set");
    // With an empty key there is nothing to follow: the label keeps the text it was given and its
    // TextLocalizer is gone after the load.
    EXPECT_EQ(engine::GameObject::find("Canvas/plain")->getComponent<game::TextLocalizer>(), nullptr);

    Localization* l = Localization::Instance();
    ASSERT_NE(l, nullptr);
    int raised = 0;
    // Added after the load, so the choice of table 0 made by the label's own lookup is not in the
    // count.
    l->onLocalize.add([&] { ++raised; });
    l->SetLanguage(1);
    EXPECT_EQ(textOf("Canvas/start"), "Spielen");
    EXPECT_EQ(raised, 1);
    // With two tables the valid indexes are 0 and 1, so 2 and -1 test both ends of the range and
    // German stays in force.
    l->SetLanguage(2);  // the number of tables: nothing changes, nothing is raised
    l->SetLanguage(-1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Localization::Get("btnStart"), "Spielen");
    l->SetLanguage(0);
    // Choosing the table already in force raises the notification again: one from SetLanguage(1)
    // and two from these calls make three.
    l->SetLanguage(0);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(textOf("Canvas/start"), "Play");
    // A key that the table lacks comes back unchanged, so plain text passed as a key, spaces
    // included, is shown as it is.
    EXPECT_EQ(Localization::Get("Total Score: "), "Total Score: ");
    EXPECT_EQ(Localization::Get("no such key"), "no such key");
}

TEST_F(LocalizationScene, TableWarningsNameNoFile) {
    // "language table name 'english' is used twice" named neither file; an empty table said nothing.
    start();
    // Made by hand instead of from a scene, so the test can give the tables paths and names of its
    // choice and call Generate itself.
    auto* l = engine::GameObject::create("L")->addComponent<Localization>();
    auto table = [](const char* path, const char* name, const char* text) {
        engine::TextAsset t;
        t.path = path;
        t.name = name;
        t.text = text;
        return t;
    };
    // One set of tables sets off all three warnings: two tables share the name english, the first
    // of them repeats the key a, and the French one is empty. The expected messages carry paths,
    // because the shared name could not tell the two files apart.
    l->languages = {table("lang/english.txt", "english", "a=b\na=c"), table("mods/english.txt", "english", "a=d"),
                    table("lang/french.txt", "french", "")};
    engine::log::clear();
    l->Generate();
    using engine::log::Level;
    EXPECT_EQ(engine::log::count("language tables lang/english.txt and mods/english.txt have the same name 'english'",
                                 Level::Warning), 1);
    EXPECT_EQ(engine::log::count("language table lang/english.txt repeats the key 'a'", Level::Warning), 1);
    EXPECT_EQ(engine::log::count("language table lang/french.txt has no key=value lines", Level::Warning), 1);
}

TEST_F(LocalizationScene, FirstLookupRaisesTheNotificationOnce) {
    // This scene has no label, so nothing has looked up a text before the test does and
    // CurrentData is still null after the load.
    addScene("Quiet", json::array({localizationObject()}));
    start();
    load("Quiet");
    Localization* l = Localization::Instance();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->CurrentData, nullptr);
    int raised = 0;
    l->onLocalize.add([&] { ++raised; });
    // The first lookup puts table 0 in force and raises the notification; the second finds a table
    // in force and raises nothing, so the count stays at 1.
    EXPECT_EQ(Localization::Get("btnMore"), "More");
    EXPECT_EQ(Localization::Get("btnNext"), "Next");
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationScene, SecondLocalizationInASceneRemovesItsObject) {
    // The copy carries only the German table, so the Play expected at the end shows that lookups
    // still go to the first object.
    addScene("Twice", json::array({localizationObject(), {{"name", "copy"}, {"components", json::array({
                                       {{"type", "Localization"}, {"languages", {"lang/german.txt"}}}})}}}));
    start();
    load("Twice");
    Localization* first = engine::GameObject::find("Localization")->getComponent<Localization>();
    // The copy is looked for after a frame has run. Its whole object must be gone, not just the
    // component.
    frames(1);
    EXPECT_EQ(engine::GameObject::find("copy"), nullptr);
    EXPECT_EQ(Localization::Instance(), first);
    EXPECT_EQ(Localization::Get("btnStart"), "Play");
}

TEST_F(LocalizationScene, SceneWithoutLocalizationWarnsOnLookupButNotOnIsInstance) {
    start();
    load("Bare");
    // The label asked twice: to subscribe when created, and for its text when enabled.
    EXPECT_EQ(engine::log::count("An instance of Localization is needed in the scene, but there is none."), 2);
    // With no instance to ask, a lookup gives back the key, and the label shows that in place of
    // its question mark.
    EXPECT_EQ(engine::GameObject::find("orphan")->getComponent<engine::Text>()->text, "btnStart");
    engine::log::clear();
    // Asking whether an instance exists must not log, unlike Get, which warns on the failed lookup
    // below.
    EXPECT_FALSE(Localization::IsInstance());
    EXPECT_EQ(engine::log::count("An instance of Localization"), 0);
    EXPECT_EQ(Localization::Get("btnStart"), "btnStart");
    EXPECT_EQ(engine::log::count("An instance of Localization"), 1);
    load("MainMenu");  // the orphan label's teardown must not search or crash
    EXPECT_TRUE(Localization::IsInstance());
}

TEST_F(LocalizationScene, LocalizationWithoutTablesReturnsTheKey) {
    addScene("Empty", json::array({{{"name", "Localization"}, {"components", json::array({{{"type", "Localization"}}})}}}));
    start();
    load("Empty");
    Localization* l = Localization::Instance();
    EXPECT_EQ(l->GetString("btnStart"), "btnStart");
    // With no tables, index 0 equals the number of tables and is out of range, so the call changes
    // nothing and CurrentData stays null.
    l->SetLanguage(0);
    EXPECT_EQ(l->CurrentData, nullptr);
}

}  // namespace
