/*
 * Saves a picture as a PNG and records how that went. share() picks a folder, reduces the
 * requested name to a free file name there, writes the file and, in a browser, hands it over and
 * deletes it. Success or failure, each call ends with a log line and an entry in the running
 * engine's list, which the failure count and the JSON report are computed from.
 */
#include "engine/services/picture_share.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/browser.hpp"
#include "engine/render/picture.hpp"
#include "engine/runtime/runtime.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {
// The running engine's shares, in order.
struct ShareRecords {
    std::vector<ShareRecord> list;
};
std::vector<ShareRecord>& shares() { return CoreContext::running<ShareRecords>().list; }

std::string envOr(const char* name, const std::string& fallback) {
    // A variable that is set but empty counts as unset.
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// The configured data folder when it names a real one, else SDL's per-user folder. Empty when SDL
// has none to give, which share() reports as an error.
std::string dataFolder() {
    if (Runtime::exists()) {
        const std::string& dir = Runtime::get().config().dataDir;
        if (!dir.empty() && dir != EngineConfig::kInMemory) return dir;
    }
    char* p = SDL_GetPrefPath("Shamble", "shamble");
    if (!p) return {};
    std::string dir = p;
    // SDL allocates the path, so it is copied first and then released with SDL_free.
    SDL_free(p);
    return dir;
}

// "name.png" -> "name-2.png", ... until a free name is found.
fs::path freePath(const fs::path& folder, const std::string& name) {
    fs::path p = folder / name;
    std::error_code ec;
    const std::string stem = p.stem().string(), ext = p.extension().string();
    // The error code form of exists() does not throw; it answers false when the path cannot be
    // examined, which ends the search with that name.
    for (int n = 2; fs::exists(p, ec); ++n) p = folder / (stem + "-" + std::to_string(n) + ext);
    return p;
}
}  // namespace

// The first line that sets the key decides; if its value is rejected, the result is empty and no
// later line is tried. With home /home/ann, the value "$HOME/Pictures" becomes /home/ann/Pictures.
std::string PictureShare::xdgPicturesFolder(const std::string& configHome, const std::string& home) {
    std::ifstream in(fs::path(configHome) / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must stand at the very start of the line, so a line commented out with # does
        // not match.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // Only absolute paths are accepted, so a relative value cannot end up meaning the current
        // working directory.
        if (v.empty() || v.front() != '/') return {};
        std::error_code ec;
        // The file names the home folder itself when the user switched the folder off.
        if (fs::equivalent(v, home, ec) || !fs::is_directory(v, ec)) return {};
        return v;
    }
    return {};
}

std::string PictureShare::folder() {
    // The page's files are in memory; the picture only passes through on its way to a download.
    if (browser::inBrowser()) return "/tmp/pictures";
    // Without a runtime the run counts as headless, which keeps the picture out of the user's own
    // folders.
    bool headless = !Runtime::exists() || Runtime::get().config().headless;
    if (!headless) {
        const std::string home = envOr("HOME", "");
        if (!home.empty()) {
            // ~/.config is the fallback when XDG_CONFIG_HOME is unset.
            std::string pictures = xdgPicturesFolder(envOr("XDG_CONFIG_HOME", home + "/.config"), home);
            if (!pictures.empty()) return pictures;
        }
    }
    return dataFolder();
}

// "a/b/shot" and "a\b\shot" both become "shot.png". A name ending in a slash leaves nothing and
// becomes "screenshot.png".
std::string PictureShare::safeFileName(const std::string& name) {
    std::string base = fs::path(name).filename().string();
    // Scene texts may use either slash.
    if (auto cut = base.find_last_of("/\\"); cut != std::string::npos) base = base.substr(cut + 1);
    if (base.empty() || base == "." || base == "..") base = "screenshot.png";
    if (fs::path(base).extension().empty()) base += ".png";
    return base;
}

ShareRecord PictureShare::share(const Picture& picture, const std::string& fileName, const std::string& text) {
    ShareRecord r;
    r.text = text;
    const std::string dir = folder();
    if (dir.empty()) {
        r.error = "no folder to save pictures in";
    } else {
        std::error_code ec;
        // An error here is not checked: a folder that could not be made shows up as a failed write
        // below.
        fs::create_directories(dir, ec);
        // Set before the checks, so the record of a failed share still says where the file was
        // meant to go.
        r.file = freePath(dir, safeFileName(fileName)).string();
        if (picture.width() <= 0 || picture.height() <= 0)
            r.error = "the picture is empty";
        else if (!picture.savePng(r.file))
            r.error = std::string("cannot write the file: ") + SDL_GetError();
        else
            r.saved = true;
        if (r.saved && browser::inBrowser()) {
            // In a page the PNG goes to the share sheet or a download; the copy in memory is not kept.
            switch (browser::offerPicture(r.file, fs::path(r.file).filename().string(), text)) {
                case browser::Handover::ShareSheet: r.handedTo = "share sheet"; break;
                case browser::Handover::Download: r.handedTo = "download"; break;
                case browser::Handover::Failed:
                    // Taking the success back makes failures() count this share, although the PNG
                    // itself was written.
                    r.saved = false;
                    r.error = "the browser took neither a share nor a download";
                    break;
            }
            // r.file keeps the path after the file is gone, so in a browser the record does not
            // point to an existing file.
            fs::remove(r.file, ec);
        }
    }
    if (r.saved)
        log::info("picture shared: saved " + r.file);
    else
        log::error("picture not shared: " + r.error + (r.file.empty() ? "" : " (" + r.file + ")"));
    shares().push_back(r);
    return r;
}

void PictureShare::openFolder(const std::string& folder) {
    if (!folder.empty()) Application::openFolder(folder);
}

// This is the live list, not a copy: the next share() appends to it and can invalidate references
// to its elements.
const std::vector<ShareRecord>& PictureShare::records() { return shares(); }

int PictureShare::failures() {
    int n = 0;
    for (const auto& r : shares()) n += r.saved ? 0 : 1;
    return n;
}

nlohmann::json PictureShare::reportJson() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : shares())
        list.push_back({{"file", r.file}, {"saved", r.saved}, {"error", r.error}, {"text", r.text}, {"handedTo", r.handedTo}});
    return list;
}


}  // namespace engine
