/*
 * Turns a page address's query into run options, or into a refusal with exit code 2 and a message.
 * The query is cut at each '&', then at the first '=', and only then decoded and matched against
 * the accepted names. The first bad parameter ends the parse and no options are returned; when a
 * name is repeated, the later value wins.
 */
#include "engine/app/page_query.hpp"

#include <optional>
#include <string>

#include "engine/core/text_safety.hpp"

namespace engine {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which decode tests before it trusts
// an escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: '+' is a space, %XX a byte; a '%' that starts no escape stays as it is.
std::string decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the byte '/'. A cut-off "%2" at the end fails
            // the length test and is copied as it stands.
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

const char* pageQueryNames() { return "scene, size, run, play-solution and timer-frames"; }

CommandLine parsePageQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    RunOptions o;
    CommandLine out;
    // Leaves out.options unset, which is how runApp tells a refusal from a run.
    auto refuse = [&](const std::string& what) {
        out.exitCode = 2;
        out.message = "the page address " + what;
        return out;
    };
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        size_t eq = part.find('=');
        // Decoding after the split keeps an escaped "%26" or "%3D" as part of the text instead of
        // a separator. Without '=', eq is npos and the whole part is the key.
        const std::string key = decode(part.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? decode(part.substr(eq + 1)) : std::string();
        const std::string shown = "'" + text::printable(key) + (hasValue ? "=" + text::printable(value) : "") + "'";
        std::string error;
        if (key == "timer-frames") {
            continue;  // read by the page itself, which drives the frames
        } else if (key == "scene") {
            if (value.empty()) return refuse("parameter " + shown + " names no scene");
            o.scene = value;
        } else if (key == "size") {
            auto screen = readScreenSize(value, error);
            if (!screen) return refuse("parameter " + shown + ": " + error);
            o.width = screen->width;
            o.height = screen->height;
            o.pixelsPerPoint = screen->pixelsPerPoint;
        } else if (key == "run") {
            auto seconds = readRunSeconds(value, error);
            if (!seconds) return refuse("parameter " + shown + ": " + error);
            o.runSeconds = *seconds;
        } else if (key == "play-solution") {
            // Both "play-solution" and "play-solution=" pass, since only a non-empty value is
            // refused.
            if (!value.empty()) return refuse("parameter " + shown + " takes no value");
            o.playSolution = true;
        } else {
            return refuse("has a parameter this page does not take: " + shown + " (it takes " + pageQueryNames() +
                          ")");
        }
    }
    out.options = std::move(o);
    return out;
}

}  // namespace engine
