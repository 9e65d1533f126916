/*
 * Turns the text of an input script into a list of timed actions, or into a message about the
 * first bad line. parseInputScript() splits each line into time, verb and rest, and
 * parseArguments() checks the rest for that verb and fills in the action. The checkers return an
 * empty string for success and the complaint otherwise, and parseInputScript() adds the line
 * number. Names of keys and pad buttons are looked up here merely to refuse unknown ones; the
 * action keeps the text.
 */
#include "engine/input/input_script.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/input/key_code.hpp"
#include "engine/input/virtual_pad.hpp"

namespace engine {

namespace {

// The carriage return is in the set because std::getline removes just the newline, so a file with
// Windows line ends would otherwise leave one on each line. Text that is all blanks gives an empty
// string.
std::string trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Times, points and durations beyond a billion are typing slips; refusing them keeps every
// later conversion (to float, to whole pixels and frames) in range.
std::optional<double> number(const std::string& s) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word has to be used up, so "3s" is refused, as are "inf" and "nan", which
    // from_chars can read. The limit itself, 1e9, still passes.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
    return v;
}

std::string checkPadCommand(const std::vector<std::string>& args) {
    const char* usage = "pad needs plug, unplug, a button (a, b, x, y, start, back, up, down, left, right) or stick <x> <y>";
    if (args.empty()) return usage;
    const std::string& c = args[0];
    if (c == "stick") {
        if (args.size() != 3) return "pad stick needs <x> <y>, each from -1 to 1";
        for (int i = 1; i <= 2; ++i) {
            // The comparisons are written so that a missing number is caught before it is
            // dereferenced; -1 and 1 themselves are allowed.
            auto v = number(args[i]);
            if (!v || *v < -1.0 || *v > 1.0) return "pad stick: '" + args[i] + "' is not a number from -1 to 1";
        }
        return {};
    }
    if (c != "plug" && c != "unplug" && !VirtualPad::buttonFromName(c)) return "unknown pad command '" + c + "' (" + usage + ")";
    if (args.size() != 1) return "pad " + c + " takes no argument";
    return {};
}

// Parses the line's arguments into the action; returns what is wrong, or empty.
std::string parseArguments(const std::string& verb, const std::string& rest, ScriptedAction& act) {
    // Both forms are needed: the split words for verbs with separate arguments, and the untouched
    // rest for object names and typed text, whose inner spaces count.
    std::vector<std::string> args = words(rest);
    if (verb == "tap") {
        if (args.empty()) return "tap needs an object name or a point <x> <y>";
        // Two words that both read as numbers are a point, so "tap 100 200" hits pixel (100, 200).
        // If either is not a number, as in "tap Door 2", the whole rest is an object name.
        if (args.size() == 2) {
            auto x = number(args[0]), y = number(args[1]);
            if (x && y) {
                act.kind = ScriptedAction::TapPoint;
                act.a = {static_cast<float>(*x), static_cast<float>(*y)};
                return {};
            }
        }
        act.kind = ScriptedAction::TapObject;
        act.object = rest;
        return {};
    }
    if (verb == "drag") {
        if (args.size() != 5) return "drag needs <x1> <y1> <x2> <y2> <seconds>, got " + std::to_string(args.size()) + " arguments";
        // All five values are read before the action is touched. Coordinates may be negative; the
        // duration may be zero but not less.
        double v[5];
        for (int i = 0; i < 5; ++i) {
            auto n = number(args[i]);
            if (!n) return "drag argument '" + args[i] + "' is not a number";
            v[i] = *n;
        }
        if (v[4] < 0) return "drag duration must not be negative";
        act.kind = ScriptedAction::Drag;
        act.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        act.b = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        act.duration = v[4];
        return {};
    }
    if (verb == "key") {
        if (args.size() != 1) return "key needs exactly one key name";
        // The lookup result is dropped on purpose, since the action stores the name as written.
        if (!keyChordFromName(args[0])) return "unknown key '" + args[0] + "'";
        act.kind = ScriptedAction::Key;
        act.key = args[0];
        return {};
    }
    if (verb == "type") {
        if (rest.empty()) return "type needs the text to type";
        act.kind = ScriptedAction::Type;
        act.key = rest;
        return {};
    }
    if (verb == "ad") {
        std::string problem = checkAdCommand(args);
        if (!problem.empty()) return problem;
        act.kind = ScriptedAction::Ad;
        act.words = std::move(args);
        return {};
    }
    if (verb == "pad") {
        std::string problem = checkPadCommand(args);
        if (!problem.empty()) return problem;
        act.kind = ScriptedAction::Pad;
        // Dereferencing is allowed because checkPadCommand() has already accepted both numbers.
        // This must come before the move below, which empties args.
        if (args[0] == "stick") act.a = {static_cast<float>(*number(args[1])), static_cast<float>(*number(args[2]))};
        act.words = std::move(args);
        return {};
    }
    return "unknown action '" + verb + "' (expected tap, drag, key, type, ad or pad)";
}

}  // namespace

std::string checkAdCommand(const std::vector<std::string>& words) {
    if (words.empty()) return "ad needs a command: fill, nofill, hold, loaded, failed, reward, stay or close";
    const std::string& c = words[0];
    // Checks that the command has exactly one argument from the allowed list. The list is joined
    // first so both messages can show the choices: "ad reward maybe" ends with "(on, off)".
    auto one = [&](std::initializer_list<const char*> allowed, const char* what) -> std::string {
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        if (words.size() != 2) return "ad " + c + " needs " + what + " (" + list + ")";
        for (const char* a : allowed)
            if (words[1] == a) return {};
        return "ad " + c + ": '" + words[1] + "' is not " + what + " (" + list + ")";
    };
    if (c == "fill" || c == "nofill" || c == "hold") return one({"banner", "interstitial", "rewarded", "all"}, "an ad kind");
    // These report on one particular ad, so "all" is not among the choices.
    if (c == "loaded" || c == "failed") return one({"banner", "interstitial", "rewarded"}, "an ad kind");
    if (c == "reward" || c == "stay") return one({"on", "off"}, "a switch");
    if (c == "close") return words.size() == 1 ? std::string() : "ad close takes no argument";
    return "unknown ad command '" + c + "' (expected fill, nofill, hold, loaded, failed, reward, stay or close)";
}

// Stops at the first bad line and drops the actions gathered so far, so a caller gets a whole
// script or none of it.
Result<std::vector<ScriptedAction>> parseInputScript(const std::string& text) {
    std::vector<ScriptedAction> actions;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double previous = 0.0;
    auto refuse = [&](const std::string& what) { return engine::fail("line " + std::to_string(lineNo) + ": " + what); };
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so messages match the line numbers
        // an editor shows.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        auto timeEnd = line.find_first_of(" \t");
        // When the line holds a single word, timeEnd is npos and substr takes all of it. The time
        // is therefore judged first: "abc" is a bad time, while "5" is a missing action.
        std::string timeText = line.substr(0, timeEnd);
        auto t = number(timeText);
        if (!t) return refuse("expected a time in seconds, got '" + timeText + "'");
        if (*t < 0) return refuse("time " + timeText + " is negative");
        // Equal times are accepted and keep their file order. Times 1, 1, 0.5 fail on the third
        // line.
        if (*t < previous) return refuse("time " + timeText + " is earlier than the line before");
        if (timeEnd == std::string::npos) return refuse("missing action after the time");

        // The line was trimmed, so a blank found after the time means more text follows and the
        // verb cannot be empty.
        std::string afterTime = trim(line.substr(timeEnd));
        auto verbEnd = afterTime.find_first_of(" \t");
        std::string verb = afterTime.substr(0, verbEnd);
        std::string rest = verbEnd == std::string::npos ? std::string() : trim(afterTime.substr(verbEnd));

        ScriptedAction act;
        act.time = *t;
        act.line = lineNo;
        std::string problem = parseArguments(verb, rest, act);
        if (!problem.empty()) return refuse(problem);
        actions.push_back(std::move(act));
        previous = *t;
    }
    return actions;
}

}  // namespace engine
