#pragma once
// What differs when the program runs inside a web page rather than as a desktop program: the
// page drives the frames, files live in memory with the preferences copied to the browser's
// storage, and a file is handed to the user as a download. The desktop build links the
// stand-ins in native/, the browser build the versions in web/.
#include <functional>
#include <string>

namespace engine::browser {

// True in the browser build.
bool inBrowser();

// Where the page keeps its files: the preloaded assets and the preference folder that is
// copied to the browser's storage. Empty on the desktop (the desktop defaults apply).
std::string assetsDir();
std::string dataDir();

// The page address's query ("?scene=level1"), which takes the place of a command line in the
// browser; empty on the desktop.
std::string pageQuery();

// Copies the preference folder to the browser's storage. Calls made while a copy is under
// way are folded into one more copy after it, so the last write always reaches storage.
void persistStorage();

// Hands the file to the user as a download named `name`. False where there is no browser or
// the file cannot be read.
bool offerDownload(const std::string& path, const std::string& name);

// Hands a picture to the player: through the phone's share sheet where the browser offers
// sharing files (if the sheet then fails, the picture is downloaded), else as a download.
enum class Handover { Failed, ShareSheet, Download };
Handover offerPicture(const std::string& path, const std::string& name, const std::string& text);

// Whether the page may take the whole screen (the browser offers it: not on every phone), and
// switching it on and off. The switch must come in the frame after the player's key or tap,
// which the browser takes as the player's own asking.
bool fullscreenAllowed();
void toggleFullscreen();

// Puts on the page that the program could not start (its last error line says why): a page has
// no terminal where the message would otherwise be seen.
void showStartFailure(int exitCode);

// Runs `frame` once per browser frame callback until it returns false, then `finished`.
// Returns at once; the page keeps calling. An exception from a frame stops the frames and is
// reported on the page's console.
void runFrames(std::function<bool()> frame, std::function<void()> finished);

}  // namespace engine::browser
