/*
 * Turns the argument list into either a filled RunOptions or a message with an exit code. CLI11
 * first collects flags and raw strings; the checks after it convert numbers, sizes, preferences
 * and screenshot requests with the helpers here, and the first failure ends the parse. Numbers go
 * through one syntax check before any conversion, so the options agree on what a number looks
 * like. The last two functions keep the chosen options on the running engine's context.
 */
#include "engine/app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/core/context.hpp"
#include "engine/core/text_safety.hpp"

namespace engine {
namespace {
// Compares characters directly, so the result depends on no locale and bytes above 127 are simply
// not digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from i; returns how many there were.
size_t digits(std::string_view text, size_t& i) {
    // i is left on the first character that is not a digit; with no digit there it does not move
    // and the count is 0.
    size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
}

// A plain decimal number: [+-] digits [. digits] | [+-] . digits, then an optional exponent
// [eE][+-]digits. One pass over the text, so any length is read in bounded stack and time;
// whole says whether it was written without a point or exponent.
bool numberSyntax(std::string_view text, bool& whole) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t intDigits = digits(text, i);
    size_t fracDigits = 0;
    bool point = i < text.size() && text[i] == '.';
    if (point) {
        ++i;
        fracDigits = digits(text, i);
    }
    // One side of the point may be empty: "5." and ".5" pass, while ".", "-" and the empty text
    // are refused.
    if (intDigits + fracDigits == 0) return false;
    bool exponent = i < text.size() && (text[i] == 'e' || text[i] == 'E');
    if (exponent) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark needs digits after it, so "2e" and "2e+" fail.
        if (digits(text, i) == 0) return false;
    }
    // Anything left over fails the whole text, such as the unit in "10s". whole is written only on
    // success, so callers must not read it after false.
    if (i != text.size()) return false;
    whole = !point && !exponent;
    return true;
}

// The number's value as well: false also when it is written well but no double holds it.
bool parseNumber(std::string_view text, double& value, bool& whole) {
    // The syntax check also keeps out words that from_chars would take, such as "inf" and "nan",
    // and guarantees that text[0] exists below.
    if (!numberSyntax(text, whole)) return false;
    // from_chars does not accept a leading plus, so it is stepped over. "+-5" cannot slip through
    // this way, as the syntax allows one sign.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    auto res = std::from_chars(begin, text.data() + text.size(), value);
    // A well-written number such as 1e999 ends here with an out-of-range error.
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// What a message quotes of an argument: a long one is cut, so the message stays one line.
std::string shownArg(std::string_view arg) { return "'" + text::printable(arg) + "'"; }

constexpr int kMaxScreenSide = 16384;
}  // namespace

std::optional<PrefSetting> parsePrefSetting(const std::string& text, std::string& error) {
    // The first '=' splits, so a key cannot contain one: "a=b=3" gives key "a" and value "b=3",
    // which is then refused as no number.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "expected KEY=VALUE, got " + shownArg(text);
        return std::nullopt;
    }
    PrefSetting s;
    s.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    double d = 0;
    bool whole = false;
    // Syntax is checked apart from conversion so that a malformed value and one that is too large
    // get different messages.
    if (!numberSyntax(value, whole)) {
        error = "the value of " + text::printable(s.key) + " must be a whole or decimal number, got " + shownArg(value);
        return std::nullopt;
    }
    if (!whole && !parseNumber(value, d, whole)) {
        error = "the value of " + text::printable(s.key) + " does not fit a number: " + shownArg(value);
        return std::nullopt;
    }
    // A whole number too large for int is an error and does not turn into a real: with a 32-bit
    // int, 2147483648 is refused but 2147483648.0 is stored as a real. No check of the end pointer
    // is needed, because the syntax check has already shown that only digits follow the sign.
    if (whole) {
        const char* begin = value.data() + (value[0] == '+' ? 1 : 0);
        auto res = std::from_chars(begin, value.data() + value.size(), s.intValue);
        if (res.ec != std::errc()) {
            error = "the value of " + text::printable(s.key) + " does not fit a whole number: " + shownArg(value);
            return std::nullopt;
        }
    } else {
        s.real = true;
        s.realValue = d;
    }
    return s;
}

// Decimals and exponents are fine here, so "1e3" means 1000 seconds; 0 and the upper bound itself
// are both accepted.
std::optional<double> readRunSeconds(const std::string& text, std::string& error) {
    double seconds = 0.0;
    bool whole = false;
    // The bound keeps the frame count a representable whole number.
    if (!parseNumber(text, seconds, whole) || !(seconds >= 0) || seconds > 1e9) {
        error = "expected a number of seconds from 0 to 1000000000, got " + shownArg(text);
        return std::nullopt;
    }
    return seconds;
}

std::optional<ScreenSize> readScreenSize(const std::string& text, std::string& error) {
    // WIDTHxHEIGHT[@P]: sides of 1 to 5 digits; P from 1 to 8 with at most 3 decimals.
    auto side = [](std::string_view t, int& out) {
        // Five digits give at most 99999, so the sum below cannot overflow an int. Zero passes
        // here and is refused later by the range check, with its own message.
        if (t.empty() || t.size() > 5) return false;
        out = 0;
        for (char c : t) {
            if (!isDigit(c)) return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    auto pointScale = [](std::string_view t, float& out) {
        if (t.empty() || t[0] < '1' || t[0] > '8') return false;
        // After the first digit there is either nothing, or a point and one to three digits: "3"
        // and "2.625" pass, "3." and "12" do not.
        if (t.size() > 1 && (t[1] != '.' || t.size() < 3 || t.size() > 5)) return false;
        for (size_t i = 2; i < t.size(); ++i)
            if (!isDigit(t[i])) return false;
        double v = 0;
        bool whole = false;
        if (!parseNumber(t, v, whole)) return false;
        out = static_cast<float>(v);
        return true;
    };
    ScreenSize s;
    std::string_view rest = text;
    const size_t at = rest.find('@');
    const size_t x = rest.find('x');
    bool ok = x != std::string_view::npos && side(rest.substr(0, x), s.width);
    if (ok) {
        // For "1170x2532@3", x is 4 and at is 9, so the height is the 4 characters from position
        // 5. The subtraction cannot wrap below zero: an '@' before the 'x' would be part of the
        // width, and side() has already refused that.
        std::string_view h = rest.substr(x + 1, at == std::string_view::npos ? std::string_view::npos : at - x - 1);
        ok = side(h, s.height) && (at == std::string_view::npos || pointScale(rest.substr(at + 1), s.pixelsPerPoint));
    }
    if (!ok) {
        error = "expected WIDTHxHEIGHT such as 1280x720, or with @P pixels a point (1170x2532@3), got " + shownArg(text);
        return std::nullopt;
    }
    // Kept apart from the syntax check so that "0x720" or "20000x720" is told about the limits and
    // not about the format.
    if (s.width < 1 || s.height < 1 || s.width > kMaxScreenSide || s.height > kMaxScreenSide) {
        error = "each side must be 1 to " + std::to_string(kMaxScreenSide) + " pixels, got " + shownArg(text);
        return std::nullopt;
    }
    return s;
}

CommandLine parseCommandLine(int argc, const char* const* argv, const std::vector<ProgramMode>& extraModes) {
    RunOptions o;
    // These stay raw strings so that the checks below, not CLI11, decide what is valid and word
    // the errors. The options bind to them by reference, so they must live until parse() has
    // returned.
    std::string runSeconds;
    std::vector<std::string> prefs, shots;
    std::string size;

    CLI::App app{"Shamble: zombies, blocks and a brain."};
    // Only the file name of argv[0] is shown in help and usage lines; an empty argument list falls
    // back to a fixed name.
    app.name(argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "shamble");
    app.add_flag("--headless", o.headless, "run without a window, in fixed frames of 1/60 s");
    app.add_option("--scene", o.scene, "start scene (name from the build list, any letter case)")->type_name("NAME");
    app.add_option("--run", runSeconds, "stop after this many seconds")->type_name("SECONDS");
    app.add_option("--data-dir", o.dataDir, "folder of the preference store (default: the user's data folder)")
        ->type_name("DIR");
    app.add_option("--set-pref", prefs, "set a preference before the first frame (3 is whole, 0.5 real); repeatable")
        ->type_name("KEY=VALUE")
        ->take_all();
    app.add_option("--input", o.inputFile, "scripted input file (played alongside a level's --play-solution)")
        ->type_name("FILE");
    app.add_option("--report", o.reportFile, "write a JSON run report to this file at the end")
        ->type_name("FILE.json");
    app.add_flag("--report-scene", o.reportScene, "include the scene tree in the report");
    app.add_option("--screenshot", shots, "save the screen at run time T seconds; repeatable")
        ->type_name("T:FILE.png")
        ->take_all();
    app.add_flag("--play-solution", o.playSolution, "the level plays its own solution");
    app.add_option("--edit", o.editFile, "open this level file in the editor (a new level when it does not exist)")
        ->type_name("FILE");
    app.add_option("--import", o.importFile,
                   "take in a level, a level pack (.levelpack) or a pack folder; level select lists it")
        ->type_name("FILE");
    app.add_option("--size", size, "headless screen size in pixels, @P pixels a point (default 1280x720)")->type_name("WxH[@P]");
    app.add_flag("--verbose", o.verbose, "also print information lines (warnings and errors are always printed)");
    app.set_version_flag("--version", std::string(argc > 0 ? app.get_name() : "shamble") + " " + SHAMBLE_VERSION,
                         "print the version and exit");
    const std::string program = app.get_name();
    std::vector<ProgramMode> modes = {
        {program + " [OPTIONS]", "play in a window"},
        {program + " --headless [OPTIONS]", "play without a window (scripted input, reports, screenshots)"},
        {program + " --edit FILE [OPTIONS]", "open the level editor on a level file"},
        {program + " --import FILE [OPTIONS]", "take in a level or a level pack and prove its levels"}};
    modes.insert(modes.end(), extraModes.begin(), extraModes.end());
    std::string footer = "Modes:";
    for (const ProgramMode& m : modes) footer += "\n  " + m.usage + "\n      " + m.description;
    app.footer(footer);
    CommandLine out;
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one, or they would end with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.message = app.help();
        while (!out.message.empty() && out.message.back() == '\n') out.message.pop_back();
        return out;
    } catch (const CLI::CallForVersion& v) {
        out.message = v.what();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        // The parser's text can quote the argument as typed, so it is made valid UTF-8 and limited
        // in length before it is shown.
        out.message = text::shortened(text::validUtf8(e.what()), 400) + "\nRun with --help for the options.";
        return out;
    }

    // Leaves out.options empty, which tells the caller to print the message and exit.
    auto fail = [&](const std::string& what) {
        out.exitCode = 2;
        out.message = what + "\nRun with --help for the options.";
        return out;
    };
    if (!o.inputFile.empty()) {
        // A name the system refuses to look up (too long, say) is a bad name, not an exception.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(o.inputFile, ec)) {
            const std::string name = text::printable(o.inputFile, 300);
            // A missing file is excluded here to get the plain message below. A folder sets no
            // error code, so it gets that message too.
            if (ec && ec != std::errc::no_such_file_or_directory)
                return fail("--input: cannot read " + name + " (" + ec.message() + ")");
            return fail("--input: no such file: " + name);
        }
    }
    if (app.count("--run")) {
        std::string error;
        auto seconds = readRunSeconds(runSeconds, error);
        if (!seconds) return fail("--run: " + error);
        o.runSeconds = *seconds;
    }
    // Counts the option instead of testing the string, so that an explicitly empty name is an
    // error and not taken as the option being absent.
    if (app.count("--edit")) {
        std::error_code ec;
        if (o.editFile.empty()) return fail("--edit: expected a level file, got an empty name");
        // A path that does not exist passes, since the editor then starts a new level; only
        // something that exists and is not a regular file is refused.
        if (std::filesystem::exists(o.editFile, ec) && !std::filesystem::is_regular_file(o.editFile, ec))
            return fail("--edit: not a file: " + text::printable(o.editFile, 300));
        if (app.count("--scene")) return fail("--edit: the editor is the start scene; leave out --scene");
        o.scene = kEditorScene;
    }
    if (app.count("--import")) {
        std::error_code ec;
        if (o.importFile.empty()) return fail("--import: expected a level, a level pack or a pack folder, got an empty name");
        if (!std::filesystem::exists(o.importFile, ec))
            return fail("--import: no such file or folder: " + text::printable(o.importFile, 300));
        // The edit block has already run and set the scene by now; this stops the two options from
        // competing for it.
        if (app.count("--edit")) return fail("--import: the editor cannot take in a pack; leave out --edit");
        // Unlike --edit, an explicit --scene is allowed and wins over the import scene.
        if (!app.count("--scene")) o.scene = kImportScene;
    }
    // An empty dataDir stands for the platform's folder, so passing an empty name would otherwise
    // quietly select the user's own store.
    if (app.count("--data-dir") && o.dataDir.empty())
        return fail("--data-dir: expected a folder, got an empty name");
    for (const auto& p : prefs) {
        std::string error;
        auto s = parsePrefSetting(p, error);
        if (!s) return fail("--set-pref: " + error);
        // Settings keep their order from the command line, and a repeated key is kept as a
        // separate entry.
        o.prefs.push_back(*s);
    }
    for (const auto& s : shots) {
        // Splitting at the first colon leaves later ones to the file name: "2.5:C:/shot.png" means
        // 2.5 seconds and "C:/shot.png". A leading colon leaves an empty time, which parseNumber()
        // refuses.
        auto colon = s.find(':');
        double t = 0;
        bool whole = false;
        if (colon == std::string::npos || colon + 1 == s.size() || !parseNumber(s.substr(0, colon), t, whole) ||
            t < 0)
            return fail("--screenshot: expected T:FILE.png with T in seconds, got " + shownArg(s));
        o.screenshots.push_back({t, s.substr(colon + 1)});
    }
    if (app.count("--size")) {
        std::string error;
        auto screen = readScreenSize(size, error);
        if (!screen) return fail("--size: " + error);
        o.width = screen->width;
        o.height = screen->height;
        o.pixelsPerPoint = screen->pixelsPerPoint;
    }
    // The one place that fills options, so each earlier return leaves it empty.
    out.options = std::move(o);
    return out;
}

const RunOptions& runOptions() {
    // Shared defaults to refer to while no engine is bound, so callers get a valid reference
    // without checking first.
    static const RunOptions none;
    return CoreContext::bound() ? CoreContext::running<RunOptions>() : none;
}
void setRunOptions(RunOptions options) { CoreContext::running<RunOptions>() = std::move(options); }

}  // namespace engine
