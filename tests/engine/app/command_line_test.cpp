/*
 * Hands argument lists to the command line parser and checks what comes back, without starting an
 * engine. parse() builds an argv like the one main receives, and the tests read the returned
 * CommandLine. Either options holds the settings, or it is empty and exitCode and message tell the
 * caller how to end: 0 for help and version text, 2 for refused input. The last test goes one
 * level down and calls parsePrefSetting directly.
 */
#include "engine/app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::CommandLine;
using engine::parseCommandLine;

namespace {

// The program name goes in first because argv[0] is not an option. That insert has to come before
// the loop: argv holds pointers into the strings of args, and a later insert would move them. Both
// vectors end with the call, so the result must own its text.
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "shamble");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine cl = parse({"--headless", "--scene", "level3", "--run", "2.5", "--data-dir", "/tmp/d",
                            "--set-pref", "levelPassed=3", "--set-pref", "buttonTran=0.5", "--set-pref", "x=1.0",
                            "--report", "r.json", "--report-scene", "--screenshot", "0:a.png", "--screenshot",
                            "1.5:dir/b:c.png", "--play-solution", "--size", "640x480@2.5", "--verbose"});
    // Fatal, because the next line dereferences options.
    ASSERT_TRUE(cl.options) << cl.message;
    const auto& o = *cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "level3");
    EXPECT_EQ(o.runSeconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // Fatal too, since a shorter list would be indexed past its end. Repeated settings are kept in
    // the order given.
    ASSERT_EQ(o.prefs.size(), 3u);
    EXPECT_FALSE(o.prefs[0].real);
    EXPECT_EQ(o.prefs[0].intValue, 3);
    EXPECT_TRUE(o.prefs[1].real);
    EXPECT_EQ(o.prefs[1].realValue, 0.5);
    EXPECT_TRUE(o.prefs[2].real);  // "1.0" is a real even though it is whole
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_TRUE(o.reportScene);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].time, 0.0);
    EXPECT_EQ(o.screenshots[1].time, 1.5);
    // The first colon ends the time and later ones belong to the file name: "1.5:dir/b:c.png"
    // splits into 1.5 and "dir/b:c.png".
    EXPECT_EQ(o.screenshots[1].file, "dir/b:c.png");
    EXPECT_TRUE(o.playSolution);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // 2.5 is exact in binary, so plain equality holds in float as well.
    EXPECT_EQ(o.pixelsPerPoint, 2.5f);
    EXPECT_TRUE(o.verbose);
}

TEST(CommandLine, DefaultsWhenNothingIsGiven) {
    CommandLine cl = parse({});
    ASSERT_TRUE(cl.options);
    EXPECT_FALSE(cl.options->headless);
    EXPECT_FALSE(cl.options->runSeconds);
    EXPECT_EQ(cl.options->width, 1280);
    EXPECT_EQ(cl.options->height, 720);
}

TEST(CommandLine, HelpExitsCleanly) {
    CommandLine cl = parse({"--help"});
    EXPECT_FALSE(cl.options);
    EXPECT_EQ(cl.exitCode, 0);
    EXPECT_NE(cl.message.find("--screenshot"), std::string::npos);
    EXPECT_EQ(cl.message.find("FILE:FILE"), std::string::npos) << "no validator names in the option list";
    EXPECT_NE(cl.message.back(), '\n') << "the caller ends the text; no blank lines after it";
}

TEST(CommandLine, VersionPrintsTheProgramAndItsVersion) {
    CommandLine cl = parse({"--version"});
    EXPECT_FALSE(cl.options);
    EXPECT_EQ(cl.exitCode, 0);
    // The whole message is compared, so even a trailing newline would fail.
    EXPECT_EQ(cl.message, std::string("shamble ") + SHAMBLE_VERSION);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The rows cover edges as well as plain nonsense: a zero width, a signed size, a negative
    // time, an exponent without digits ("1e") and one without a number before it (".e1").
    // 99999999999 is well formed but does not fit a 32-bit int, whose largest value is 2147483647.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--run"}, "--run"},
        {{"--run", "soon"}, "soon"},
        {{"--run", "-1"}, "-1"},
        {{"--set-pref", "levelPassed"}, "KEY=VALUE"},
        {{"--set-pref", "=3"}, "KEY=VALUE"},
        {{"--set-pref", "sound=on"}, "sound"},
        {{"--set-pref", "Coins=99999999999"}, "Coins"},
        {{"--set-pref", "x=1.2.3"}, "x"},
        {{"--screenshot", "a.png"}, "a.png"},
        {{"--screenshot", "-1:a.png"}, "-1:a.png"},
        {{"--screenshot", "2:"}, "2:"},
        {{"--size", "640"}, "640"},
        {{"--size", "0x480"}, "0x480"},
        {{"--size", "64x"}, "64x"},
        {{"--size", "+64x48"}, "+64x48"},
        {{"--size", "640x480x2"}, "640x480x2"},
        {{"--run", "1e"}, "1e"},
        {{"--set-pref", "k=.e1"}, "k"},
        {{"--set-pref", "k=--1"}, "k"},
        {{"--size", "640x480@0"}, "640x480@0"},
        {{"--size", "640x480@"}, "640x480@"},
        {{"--input", "/no/such/file.txt"}, "/no/such/file.txt"},
        {{"--edit", ""}, "--edit"},
        {{"--edit", "/"}, "not a file: /"},
        {{"--scene", "level1", "--edit", "x.level"}, "leave out --scene"},
        {{"--import", "/no/such.levelpack"}, "no such file or folder: /no/such.levelpack"},
        {{"--import", ""}, "--import"},
    };
    for (const auto& c : cases) {
        CommandLine cl = parse(c.args);
        // Names the row by its last argument when a check below fails.
        SCOPED_TRACE(c.args.back());
        EXPECT_FALSE(cl.options);
        EXPECT_EQ(cl.exitCode, 2);
        EXPECT_NE(cl.message.find(c.mentions), std::string::npos) << cl.message;
    }
}

// Each of the five argument lists is refused with code 2 for an ordinary reason: thirty thousand
// digits are too large for an int or a double (which ends near 1.8e308), and the last value has an
// exponent mark with no digits after it.
TEST(CommandLine, LongNumberCrashesTheNumberCheck) {
    // A number check that recursed once per character ran out of stack at about 26,000 digits.
    const std::string digits(30000, '7');
    // Only the first list spells out its type; the element type of the whole braced list is
    // deduced from it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--set-pref", "a=" + digits}, {"--screenshot", digits + ":x.png"},
          {"--run", digits}, {"--size", digits + "x" + digits}, {"--set-pref", "a=0." + digits + "e"}}) {
        CommandLine cl = parse(args);
        EXPECT_FALSE(cl.options) << args[0];
        EXPECT_EQ(cl.exitCode, 2);
        EXPECT_LT(cl.message.size(), 400u) << "the message quotes the value cut short";
    }
    // Long but well-formed numbers are still numbers.
    CommandLine cl = parse({"--set-pref", "a=0." + digits, "--screenshot", "1." + digits + ":x.png"});
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_TRUE(cl.options->prefs[0].real);
    // The digits are all sevens, so the value is 0.777..., within 1e-3 of 0.7778.
    EXPECT_NEAR(cl.options->prefs[0].realValue, 0.7778, 1e-3);
    EXPECT_NEAR(cl.options->screenshots[0].time, 1.7778, 1e-3);
}

// One name of 5000 bytes is far above the 255 that common file systems allow, so looking it up
// gives an error instead of a plain "not found".
TEST(CommandLine, LongFileNameThrowsOutOfTheParser) {
    // The input file's check threw on a name the system will not look up ("File name too
    // long"), and the program ended on an uncaught exception.
    const std::string longName(5000, 'n');
    for (const char* option : {"--input", "--edit", "--import"}) {
        SCOPED_TRACE(option);
        CommandLine cl = parse({option, longName});
        if (cl.options) continue;  // an editor's new file, refused only when it is saved
        EXPECT_EQ(cl.exitCode, 2);
        EXPECT_NE(cl.message.find(option), std::string::npos) << cl.message;
        EXPECT_LT(cl.message.size(), 400u);
    }
    // These words are the system's own text for the error, so the check depends on the platform's
    // wording.
    EXPECT_NE(parse({"--input", longName}).message.find("File name too long"), std::string::npos);
}

// The file need not exist yet. --edit picks the scene itself, which fits the refusal of --scene
// beside it in the table above.
TEST(CommandLine, EditStartsTheEditorOnANewOrExistingFile) {
    CommandLine cl = parse({"--edit", "not-made-yet.level"});
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_EQ(cl.options->editFile, "not-made-yet.level");
    EXPECT_EQ(cl.options->scene, engine::kEditorScene);
}

// A pack to take in starts the run at level select, where the packs are listed.
TEST(CommandLine, ImportStartsAtLevelSelectUnlessASceneIsGiven) {
    // --import refuses a path that does not exist, so this names a real file, found from the
    // source folder and not from the working directory.
    const std::string here = std::string(SHAMBLE_SOURCE_DIR) + "/assets/levels/level1.level";
    CommandLine cl = parse({"--import", here});
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_EQ(cl.options->importFile, here);
    EXPECT_EQ(cl.options->scene, engine::kImportScene);
    // Here a given scene wins over the default one, where --edit would refuse the pair.
    cl = parse({"--import", here, "--scene", "MainMenu"});
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_EQ(cl.options->scene, "MainMenu");
}

// A decimal point or an exponent makes a value real, whatever its size: "1." and "1e2" are real 1
// and 100, while "-2" and "+4" stay whole. A leading sign is accepted either way.
TEST(CommandLine, PrefValuesAreWholeOrReal) {
    struct Case {
        const char* text;
        bool real;
        double value;
    };
    const Case cases[] = {{"k=3", false, 3}, {"k=-2", false, -2}, {"k=+4", false, 4},
                          {"k=0.5", true, 0.5}, {"k=1.", true, 1}, {"k=.25", true, 0.25}, {"k=1e2", true, 100}};
    for (const auto& c : cases) {
        std::string error;
        auto s = engine::parsePrefSetting(c.text, error);
        ASSERT_TRUE(s) << c.text << ": " << error;
        EXPECT_EQ(s->key, "k");
        EXPECT_EQ(s->real, c.real) << c.text;
        // The two branches share one type, so a whole 3 is compared as 3.0.
        EXPECT_EQ(s->real ? s->realValue : s->intValue, c.value) << c.text;
    }
}

}  // namespace
