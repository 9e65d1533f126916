/*
 * Keeps the application-wide state of the running engine in one AppState and answers from it, from
 * the build's platform macros, or from the Runtime and SDL. Links and folders take one path:
 * openURL or openFolder checks the target, openChecked records and opens it, and openFailed
 * reports any failure, including those pollOpeners collects later. Window events only set flags
 * through setFocused and setMinimised; isPaused combines them when asked. Clipboard calls choose
 * between SDL and the state's own text by the kind of run.
 */
#include "engine/platform/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/text_case.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/platform/browser.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/screen.hpp"

namespace engine {

namespace {
// The running engine's: a new engine starts focused, shown, with no URLs, pausing on and one
// pixel a point.
struct AppState {
    bool focused = true;
    bool minimised = false;
    bool pauseWhenUnfocused = true;
    std::vector<std::string> urls;
    std::string clipboard;  // headless runs and tests
    std::vector<std::string> dropped;
    float pixelsPerPoint = 1.0f;
    std::string browserQuitScene;
    std::function<void(const OpenFailure&)> openFailed;
};
AppState& appState() { return CoreContext::running<AppState>(); }
std::string& browserQuitScene() { return appState().browserQuitScene; }
}  // namespace

void Application::quit() {
    if (!Runtime::exists()) return;
    Runtime& e = Runtime::get();
    // In a browser with a quit scene set, quitting loads that scene and the engine keeps running.
    if (browser::inBrowser() && !browserQuitScene().empty()) {
        e.loadScene(browserQuitScene());
        return;
    }
    e.quit();
}

void Application::setBrowserQuitScene(const std::string& scene) { browserQuitScene() = scene; }

Platform Application::platform() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__) && defined(SHAMBLE_IOS)
    return Platform::IOS;
#elif defined(SHAMBLE_WINDOWS_PHONE)
    return Platform::WindowsPhone;
#else
    return Platform::Desktop;
#endif
}

bool Application::isMobile() { return platform() != Platform::Desktop; }

std::string Application::systemLanguage() {
    std::string lang;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list leaves lang
        // empty and falls through to "en". The entry's country is not used.
        if (locales[0].language) lang = locales[0].language;
        SDL_free(locales);
    }
    // Lower-cased before the comparison, so "C" and "POSIX" match the names below.
    lang = toLowerAscii(lang);
    // "C" and "POSIX" are the absence of a choice, not a language.
    if (lang.empty() || lang == "c" || lang == "posix") return "en";
    return lang;
}

int Application::screenWidth() {
    // The live Screen wins over the configured size; with no engine at all the width is 0.
    if (Screen* s = Runtime::running<Screen>()) return s->width();
    return Runtime::exists() ? Runtime::get().config().screenWidth : 0;
}

int Application::screenHeight() {
    if (Screen* s = Runtime::running<Screen>()) return s->height();
    return Runtime::exists() ? Runtime::get().config().screenHeight : 0;
}

float Application::pixelsPerPoint() { return appState().pixelsPerPoint; }

void Application::setPixelsPerPoint(float pixels) {
    // Both bounds are exclusive: 0, negative values, 16 and above, and NaN are ignored, and the
    // earlier scale stays.
    if (pixels > 0.0f && pixels < 16.0f) appState().pixelsPerPoint = pixels;
}

namespace {
std::function<void(const OpenFailure&)>& failureListener() { return appState().openFailed; }

// Always returns false, so a caller can report the failure and return it in one statement. The log
// line gets a printable form of the target, while the listener gets it unchanged.
bool openFailed(const std::string& target, const std::string& reason) {
    log::warning("cannot open " + text::printable(target, 300) + ": " + reason);
    if (auto& listener = failureListener()) listener(OpenFailure{target, reason});
    return false;
}

// The accepted link or folder URL: recorded, then opened unless the run has no window.
bool openChecked(const std::string& url) {
    // Recorded before the attempt, so a URL whose opener then fails is still listed.
    appState().urls.push_back(url);
    // No engine counts as headless: the URL is recorded, nothing is started, and the caller gets
    // true.
    const bool headless = !Runtime::exists() || Runtime::get().config().headless;
    if (headless) return true;
    if (browser::inBrowser()) {
        // The page opens a new tab; whether one opened is not told to the page.
        if (SDL_OpenURL(url.c_str()) != 0) return openFailed(url, SDL_GetError());
        return true;
    }
    std::string error;
    if (!opener::start(url, error)) return openFailed(url, error);
    return true;
}
}  // namespace

bool Application::openURL(const std::string& url) {
    // An empty problem means the link is accepted. A refused link returns here and is not added to
    // openedURLs().
    std::string problem = opener::linkProblem(url);
    if (!problem.empty()) return openFailed(url, problem);
    return openChecked(url);
}

bool Application::openFolder(const std::string& folder) {
    if (browser::inBrowser()) return openFailed(folder, "a page cannot open folders");
    std::string problem;
    std::string url = opener::folderUrl(folder, problem);
    // An empty URL is the sign of refusal, with the reason in problem.
    if (url.empty()) return openFailed(folder, problem);
    return openChecked(url);
}

void Application::setOpenFailureListener(std::function<void(const OpenFailure&)> listener) {
    failureListener() = std::move(listener);
}

void Application::pollOpeners() {
    // An empty failure marks an opener that ended well, which needs no report.
    for (const opener::Ended& e : opener::poll())
        if (!e.failure.empty()) openFailed(e.target, e.failure);
}

const std::vector<std::string>& Application::openedURLs() { return appState().urls; }

namespace {
bool systemClipboard() {
    // SDL's clipboard belongs to its video subsystem, so it is used only once that has been
    // started.
    return Runtime::exists() && !Runtime::get().config().headless && SDL_WasInit(SDL_INIT_VIDEO);
}
}  // namespace

void Application::setClipboardText(const std::string& text) {
    // The copy in the state is written in windowed runs too, but clipboardText reads it only when
    // the system clipboard is not in use.
    appState().clipboard = text;
    if (systemClipboard() && SDL_SetClipboardText(text.c_str()) != 0)
        log::warning(std::string("clipboard: could not copy: ") + SDL_GetError());
}

std::string Application::clipboardText() {
    if (!systemClipboard()) return appState().clipboard;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Application::dropFile(const std::string& path) { appState().dropped.push_back(path); }

std::vector<std::string> Application::takeDroppedFiles() {
    std::vector<std::string> out;
    // Swapping with an empty list hands over the paths and clears the state in one step, so no
    // file is taken twice.
    out.swap(appState().dropped);
    return out;
}

bool Application::isPaused() {
    const AppState& s = appState();
    // Either condition is enough: a focused but minimised window is paused. With
    // pauseWhenUnfocused off, neither flag matters.
    return s.pauseWhenUnfocused && (!s.focused || s.minimised);
}

bool Application::pauseWhenUnfocused() { return appState().pauseWhenUnfocused; }
void Application::setPauseWhenUnfocused(bool on) { appState().pauseWhenUnfocused = on; }
void Application::setFocused(bool focused) { appState().focused = focused; }
void Application::setMinimised(bool minimised) { appState().minimised = minimised; }

}  // namespace engine
