#pragma once
// Application: process-wide platform facilities: quitting, the platform kind, the system
// language, the screen size, the URL opener and the pause state of an unfocused or
// minimised window. The input module feeds the window state; nothing here polls SDL.
// URLs are opened by SDL only in windowed runs (never through a shell); headless runs and
// tests only record them, and every URL asked for is listed in the run report ("urls").
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A link or folder that could not be opened, and why ("only http: and https: links are
// opened", "the opener xdg-open found nothing to open it with (exit status 3)").
struct OpenFailure {
    std::string target;
    std::string reason;
};

enum class Platform { Desktop, Android, IOS, WindowsPhone };

class Application {
public:
    static void quit();
    // Fixed at build time; the desktop build is Desktop.
    static Platform platform();
    static bool isMobile();
    // The user's first preferred language as a lower-case code ("en", "de"); "en" if unknown.
    static std::string systemLanguage();
    // Output size in pixels: the renderer's, else the configured headless size.
    static int screenWidth();
    static int screenHeight();
    // Screen pixels per point (a point is a CSS pixel in a page, a window coordinate on the
    // desktop): 3 on a phone's page of pixel ratio 3, 1 in an ordinary window and headless.
    // The windowed renderer sets it from its output size over the window's; tests set it.
    static float pixelsPerPoint();
    static void setPixelsPerPoint(float pixels);

    // Where quitting leads in a browser, whose page cannot close itself: a scene of the build
    // list (the title). Left empty, quitting in a browser stops the frames.
    static void setBrowserQuitScene(const std::string& scene);

    // Opens an http: or https: link in the user's browser (engine/platform/url_opener.hpp says
    // what is refused). False when it is refused or no opener could be started; an opener that
    // fails later is reported to the failure listener too. Headless runs and tests only record
    // the links they would open. Every link accepted is listed in the run report ("urls").
    static bool openURL(const std::string& url);
    // Opens an existing folder in the file manager, as a file: URL (recorded the same way).
    static bool openFolder(const std::string& folder);
    static const std::vector<std::string>& openedURLs();
    // Every failure to open a link or a folder, at once or when its opener ends, is logged as
    // a warning and given to this listener, on the main thread.
    static void setOpenFailureListener(std::function<void(const OpenFailure&)> listener);
    // Reaps openers that have ended and reports the failed ones; never waits. The input module
    // calls it at the start of every frame.
    static void pollOpeners();

    // The system clipboard's text in windowed runs; headless runs and tests keep a clipboard
    // of their own in the process, so copy and paste work the same there.
    static void setClipboardText(const std::string& text);
    static std::string clipboardText();

    // Files the player handed to the game (dropped on the window, or chosen in the page's file
    // picker), oldest first; taking them empties the list.
    static void dropFile(const std::string& path);
    static std::vector<std::string> takeDroppedFiles();

    // True while the window is unfocused or minimised, unless pausing is switched off.
    static bool isPaused();
    static bool pauseWhenUnfocused();
    static void setPauseWhenUnfocused(bool on);

    // Written by the input module from window events.
    static void setFocused(bool focused);
    static void setMinimised(bool minimised);
};

}  // namespace engine
