#include "engine/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#else
#include <cstdio>
#endif

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/text_safety.hpp"

namespace engine::log {
namespace {
std::vector<Line>& store() {
    static std::vector<Line> s;
    return s;
}
bool g_echo = true;
bool g_verbose = false;
bool g_plain = false;
// The capture keeps a bounded history so a long run cannot grow without limit.
constexpr size_t kMaxLines = 20000;

void write(Level level, const std::string& raw) {
    // Lines quote names and text from files, which need not be UTF-8; the log, the report and
    // the screen take only valid UTF-8.
    const std::string text = text::validUtf8(raw);
    unsigned long long frame = CoreContext::bound() ? CoreContext::get().clock().frameCount : 0;
    auto& s = store();
    if (s.size() >= kMaxLines) s.erase(s.begin(), s.begin() + kMaxLines / 10);
    s.push_back({level, text, frame});
    if (!g_echo || (level == Level::Info && !g_verbose)) return;
#ifdef __EMSCRIPTEN__
    // The page's console, where SDL's log goes.
    SDL_LogPriority p = level == Level::Info      ? SDL_LOG_PRIORITY_INFO
                        : level == Level::Warning ? SDL_LOG_PRIORITY_WARN
                                                  : SDL_LOG_PRIORITY_ERROR;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, p, "%s", text.c_str());
#else
    // Written here rather than through SDL's log, in the same form ("WARN: ..."): a run that
    // only prints a line (a proof, a run that draws nothing) then never loads SDL.
    const char* prefix = level == Level::Info ? "INFO" : level == Level::Warning ? "WARN" : "ERROR";
    if (g_plain)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", prefix, text.c_str());
#endif
}
}  // namespace

void info(const std::string& text) { write(Level::Info, text); }
void warning(const std::string& text) { write(Level::Warning, text); }
void error(const std::string& text) { write(Level::Error, text); }
const std::vector<Line>& lines() { return store(); }
void clear() { store().clear(); }
void setEcho(bool echo) { g_echo = echo; }
void setVerbose(bool verbose) { g_verbose = verbose; }
void setPlain(bool plain) { g_plain = plain; }

int count(const std::string& contains, Level level) {
    int n = 0;
    for (const auto& l : store())
        if (l.level == level && l.text.find(contains) != std::string::npos) ++n;
    return n;
}
int count(const std::string& contains) {
    int n = 0;
    for (const auto& l : store())
        if (l.text.find(contains) != std::string::npos) ++n;
    return n;
}
const char* levelName(Level l) {
    switch (l) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

}  // namespace engine::log
