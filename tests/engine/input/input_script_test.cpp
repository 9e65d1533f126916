/*
 * Checks the text format of input scripts and how a player runs the parsed actions. Parsing turns
 * each meaningful line into an action with a time and a line number, or gives a single error for
 * the whole text. The player is then stepped with rising times against an input state, whose keys
 * show which actions have played.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "engine/input/input_state.hpp"
#include "engine/input/script_player.hpp"

using engine::parseInputScript;
using engine::ScriptedAction;

// The sample mixes the awkward cases: indented and padded lines, equal times, a Windows line
// ending, and names holding spaces or slashes. Nine lines give seven actions, as the comment and
// the blank line yield none.
TEST(InputScript, ReadsEveryActionSkippingCommentsAndBlankLines) {
    auto r = parseInputScript(
        "# solution\n"
        "\n"
        "0.5 tap Block 3\n"
        "  1   tap 640 360  \n"
        "1 tap UICanvas/menu/btn Next\n"
        "2.25 drag 100 200 300.5 200 0.5\n"
        "3 key kp_plus\n"
        "3 key back\r\n"
        "4 type Down the well\n");
    ASSERT_TRUE(r) << r.error();
    const std::vector<ScriptedAction>& actions = *r;
    ASSERT_EQ(actions.size(), 7u);

    EXPECT_EQ(actions[0].kind, ScriptedAction::TapObject);
    // Two words after "tap" make a point only if both are numbers; "Block 3" stays a name.
    EXPECT_EQ(actions[0].object, "Block 3");
    EXPECT_EQ(actions[0].time, 0.5);
    EXPECT_EQ(actions[0].line, 3);

    EXPECT_EQ(actions[1].kind, ScriptedAction::TapPoint);
    EXPECT_EQ(actions[1].a, glm::vec2(640, 360));

    EXPECT_EQ(actions[2].object, "UICanvas/menu/btn Next");

    const auto& d = actions[3];
    EXPECT_EQ(d.kind, ScriptedAction::Drag);
    EXPECT_EQ(d.a, glm::vec2(100, 200));
    EXPECT_EQ(d.b, glm::vec2(300.5f, 200));
    EXPECT_EQ(d.duration, 0.5);

    EXPECT_EQ(actions[4].kind, ScriptedAction::Key);
    EXPECT_EQ(actions[4].key, "kp_plus");
    EXPECT_EQ(actions[5].key, "back");
    EXPECT_EQ(actions[5].line, 8);
    EXPECT_EQ(actions[6].kind, ScriptedAction::Type);
    EXPECT_EQ(actions[6].key, "Down the well") << "the rest of the line, spaces and letter case kept";
}

TEST(InputScript, BadLineNamesItsLineAndYieldsNoActions) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Some rows differ by one detail: "all" is a kind that nofill takes and loaded refuses, a
    // chord is quoted whole although one part is wrong, and 1e999 is too large for a double and so
    // is no time.
    const Case cases[] = {
        {"1 tap a\nsoon tap b\n", "line 2: expected a time in seconds, got 'soon'"},
        {"2 tap a\n1 tap b\n", "line 2: time 1 is earlier than the line before"},
        {"-1 tap a\n", "line 1: time -1 is negative"},
        {"1\n", "line 1: missing action after the time"},
        {"1 jump 3\n", "line 1: unknown action 'jump' (expected tap, drag, key, type, ad or pad)"},
        {"# c\n1 tap\n", "line 2: tap needs an object name or a point <x> <y>"},
        {"1 drag 1 2 3 4\n", "line 1: drag needs <x1> <y1> <x2> <y2> <seconds>, got 4 arguments"},
        {"1 drag 1 2 x 4 1\n", "line 1: drag argument 'x' is not a number"},
        {"1 drag 1 2 3 4 -1\n", "line 1: drag duration must not be negative"},
        {"1 key f12\n", "line 1: unknown key 'f12'"},
        {"1 key ctrl+f12\n", "line 1: unknown key 'ctrl+f12'"},
        {"1 key ctrl+\n", "line 1: unknown key 'ctrl+'"},
        {"1 key a b\n", "line 1: key needs exactly one key name"},
        {"1e999 tap a\n", "line 1: expected a time in seconds, got '1e999'"},
        {"1 ad\n", "line 1: ad needs a command: fill, nofill, hold, loaded, failed, reward, stay or close"},
        {"1 ad nofill video\n", "line 1: ad nofill: 'video' is not an ad kind (banner, interstitial, rewarded, all)"},
        {"1 ad loaded all\n", "line 1: ad loaded: 'all' is not an ad kind (banner, interstitial, rewarded)"},
        {"1 ad reward\n", "line 1: ad reward needs a switch (on, off)"},
        {"1 ad close now\n", "line 1: ad close takes no argument"},
        {"1 ad skip\n", "line 1: unknown ad command 'skip' (expected fill, nofill, hold, loaded, failed, reward, stay or close)"},
        {"1 pad\n", "line 1: pad needs plug, unplug, a button (a, b, x, y, start, back, up, down, left, right) or stick <x> <y>"},
        {"1 pad z\n", "line 1: unknown pad command 'z' (pad needs plug, unplug, a button (a, b, x, y, start, back, up, down, left, right) or stick <x> <y>)"},
        {"1 pad a a\n", "line 1: pad a takes no argument"},
        {"1 pad stick 1\n", "line 1: pad stick needs <x> <y>, each from -1 to 1"},
        {"1 pad stick 0 1.5\n", "line 1: pad stick: '1.5' is not a number from -1 to 1"},
    };
    for (const auto& c : cases) {
        auto r = parseInputScript(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
}

TEST(InputScript, MergedActionsPlayAlongsideWhatIsLeftInTimeOrder) {
    // A level's solution joins a run's input file: neither replaces the other.
    auto parsed = engine::parseInputScript("1 key a\n3 key c\n");
    ASSERT_TRUE(parsed) << parsed.error();
    engine::ScriptPlayer player;
    engine::InputState state;
    player.load(*parsed);
    // newFrame() comes first so that the presses made by play() belong to the step being checked.
    auto at = [&](double t) {
        state.newFrame(t);
        player.play(t, state);
    };
    at(1.0);
    // as_const makes the call use the const keyDown, which reads the state.
    EXPECT_TRUE(std::as_const(state).keyDown(engine::KeyCode::A));
    auto extra = engine::parseInputScript("2 key b\n");
    // Merged at time 1, with c still waiting for 3, b must slot in ahead of it and leave it in
    // place.
    player.merge(extra.value());
    at(1.5);
    at(2.0);
    EXPECT_TRUE(std::as_const(state).keyDown(engine::KeyCode::B));
    at(3.0);
    EXPECT_TRUE(std::as_const(state).keyDown(engine::KeyCode::C));
    // A scripted key goes down in one step and up in the next, so c gets its release before the
    // player is asked whether it has finished.
    at(3.5);
    EXPECT_TRUE(player.finished());
}
