#pragma once
// Application: process-wide platform facilities: quitting, the platform kind, the system
// language, the screen size, the URL opener and the pause state of an unfocused or
// minimised window. The input module feeds the window state; nothing here polls SDL.
// URLs are opened by SDL only in windowed runs (never through a shell); headless runs and
// tests only record them, and every URL asked for is listed in the run report ("urls").
#include <string>
#include <vector>

namespace engine {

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

    static void openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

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
