#pragma once
// File picker: the platform's own way for the player to choose a file to open. On the desktop it
// is the desktop's file dialog, where the desktop has one (zenity or kdialog, started as a child
// process with an argument list, never through a shell); in the browser, the page's file upload.
// A chosen file arrives as a file handed to the game, as a file dropped on the window does
// (Application::takeDroppedFiles()), so one path takes in both. The browser also takes files
// dropped on the page's canvas this way, copied into the page's memory first.
#include <string>
#include <vector>

namespace engine::filepicker {

// Whether a picker can be shown here (the browser always; a desktop with a display and one of
// the dialogs installed; never a headless run).
bool available();
// Shows the picker for files ending in one of `extensions` (".level"); false when it cannot.
// Only one is up at a time: a second call while one is open does nothing and returns true.
bool open(const std::string& title, const std::vector<std::string>& extensions);
// Looks at the picker without waiting and hands over what was chosen. Called every frame by
// the screen that offers it; cheap while nothing is open.
void poll();

}  // namespace engine::filepicker
