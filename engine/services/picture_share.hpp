#pragma once
// PictureShare: hands a picture the player asked to share to the system. The desktop has no
// share sheet, so sharing saves the picture as a PNG where the user keeps pictures (the
// XDG Pictures folder, else the data folder) and says where; headless runs write into the
// data folder only, so a run never writes outside its own folders. A page hands it to the
// phone's share sheet where the browser can share files, else offers it as a download. A file of the same name
// is never overwritten: "-2", "-3", ... go before the extension. Every attempt is kept for
// the run report; a failed save is an error line and makes a headless run fail.
// Not a general file writer: the name is reduced to a plain file name inside the folder.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Picture;

struct ShareRecord {
    std::string file;   // where it was written (or was to be written)
    bool saved = false;
    std::string error;  // why it was not, when not
    std::string text;   // the message that goes with the picture
    // In a page, where the picture went: "share sheet" or "download"; empty on the desktop.
    std::string handedTo;
};

class PictureShare {
public:
    static ShareRecord share(const Picture& picture, const std::string& fileName, const std::string& text);

    // The folder pictures go to in this run; empty when there is none (logged once).
    static std::string folder();
    // The XDG Pictures folder named in configHome/user-dirs.dirs, if it exists; empty when
    // none is named, it is the home folder itself or it is missing.
    static std::string xdgPicturesFolder(const std::string& configHome, const std::string& home);
    // A plain file name from a scene's text: no folders, never empty, ".png" when it has
    // no extension.
    static std::string safeFileName(const std::string& name);

    // Opens a folder in the user's file manager (a file:// URL).
    static void openFolder(const std::string& folder);

    static const std::vector<ShareRecord>& records();
    static int failures();
    static nlohmann::json reportJson();
};

}  // namespace engine
