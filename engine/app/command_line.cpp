#include "engine/app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <regex>

namespace engine {
namespace {
RunOptions& currentOptions() {
    static RunOptions o;
    return o;
}

const std::regex& numberPattern() {
    static const std::regex re(R"([+-]?(\d+\.\d*|\.\d+|\d+)([eE][+-]?\d+)?)");
    return re;
}

// A plain decimal number; whole says whether it was written without a point or exponent.
bool parseNumber(const std::string& text, double& value, bool& whole) {
    if (!std::regex_match(text, numberPattern())) return false;
    whole = text.find_first_of(".eE") == std::string::npos;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    auto res = std::from_chars(begin, text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

constexpr int kMaxScreenSide = 16384;
}  // namespace

std::optional<PrefSetting> parsePrefSetting(const std::string& text, std::string& error) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "expected KEY=VALUE, got '" + text + "'";
        return std::nullopt;
    }
    PrefSetting s;
    s.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    double d = 0;
    bool whole = false;
    if (!parseNumber(value, d, whole)) {
        error = "the value of " + s.key + " must be a whole or decimal number, got '" + value + "'";
        return std::nullopt;
    }
    if (whole) {
        const char* begin = value.data() + (value[0] == '+' ? 1 : 0);
        auto res = std::from_chars(begin, value.data() + value.size(), s.intValue);
        if (res.ec != std::errc()) {
            error = "the value of " + s.key + " does not fit a whole number: " + value;
            return std::nullopt;
        }
    } else {
        s.real = true;
        s.realValue = d;
    }
    return s;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    RunOptions o;
    double runSeconds = 0.0;
    std::vector<std::string> prefs, shots;
    std::string size;

    CLI::App app{"Shamble: zombies, blocks and a brain."};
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
    app.add_option("--size", size, "headless screen size in pixels, @P pixels a point (default 1280x720)")->type_name("WxH[@P]");
    app.set_version_flag("--version", std::string(argc > 0 ? app.get_name() : "shamble") + " " + SHAMBLE_VERSION,
                         "print the version and exit");
    CommandLine out;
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
        out.message = std::string(e.what()) + "\nRun with --help for the options.";
        return out;
    }

    auto fail = [&](const std::string& what) {
        out.exitCode = 2;
        out.message = what + "\nRun with --help for the options.";
        return out;
    };
    if (!o.inputFile.empty() && !std::filesystem::is_regular_file(o.inputFile))
        return fail("--input: no such file: " + o.inputFile);
    if (app.count("--run")) {
        // The bound keeps the frame count a representable whole number.
        if (!(runSeconds >= 0) || runSeconds > 1e9)
            return fail("--run: expected a number of seconds from 0 to 1000000000, got " +
                        app["--run"]->as<std::string>());
        o.runSeconds = runSeconds;
    }
    if (app.count("--edit")) {
        std::error_code ec;
        if (o.editFile.empty()) return fail("--edit: expected a level file, got an empty name");
        if (std::filesystem::exists(o.editFile, ec) && !std::filesystem::is_regular_file(o.editFile, ec))
            return fail("--edit: not a file: " + o.editFile);
        if (app.count("--scene")) return fail("--edit: the editor is the start scene; leave out --scene");
        o.scene = kEditorScene;
    }
    if (app.count("--data-dir") && o.dataDir.empty())
        return fail("--data-dir: expected a folder, got an empty name");
    for (const auto& p : prefs) {
        std::string error;
        auto s = parsePrefSetting(p, error);
        if (!s) return fail("--set-pref: " + error);
        o.prefs.push_back(*s);
    }
    for (const auto& s : shots) {
        auto colon = s.find(':');
        double t = 0;
        bool whole = false;
        if (colon == std::string::npos || colon + 1 == s.size() || !parseNumber(s.substr(0, colon), t, whole) ||
            t < 0)
            return fail("--screenshot: expected T:FILE.png with T in seconds, got '" + s + "'");
        o.screenshots.push_back({t, s.substr(colon + 1)});
    }
    if (!size.empty()) {
        static const std::regex re(R"((\d{1,5})x(\d{1,5})(@([1-8](\.\d{1,3})?))?)");
        std::smatch m;
        if (!std::regex_match(size, m, re))
            return fail("--size: expected WIDTHxHEIGHT such as 1280x720, or with @P pixels a point (1170x2532@3), got '" +
                        size + "'");
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
        if (m[4].matched) o.pixelsPerPoint = std::stof(m[4]);
        if (o.width < 1 || o.height < 1 || o.width > kMaxScreenSide || o.height > kMaxScreenSide)
            return fail("--size: each side must be 1 to " + std::to_string(kMaxScreenSide) + " pixels, got '" +
                        size + "'");
    }
    out.options = std::move(o);
    return out;
}

const RunOptions& runOptions() { return currentOptions(); }
void setRunOptions(RunOptions options) { currentOptions() = std::move(options); }

}  // namespace engine
