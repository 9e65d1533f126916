#include "engine/ui/font_cache.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/font_library.hpp"

namespace engine {

namespace {
constexpr const char* kRegular = "fonts/ComicNeue-Regular.otf";
constexpr const char* kBold = "fonts/ComicNeue-Bold.otf";

std::string fontPath(bool bold) {
    const char* rel = bold ? kBold : kRegular;
    if (Runtime::exists()) return Runtime::get().assetPath(rel);
    return std::string(SHAMBLE_SOURCE_DIR) + "/assets/" + rel;
}
// The fonts one engine opened, from its assets folder, and which of them failed to open:
// closed with the engine, so an engine on other assets opens its own and a font missing
// from one folder is looked for again in the next. Fonts hold no renderer resources, so the
// order against the renderer does not matter.
struct OpenFonts {
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool failed[2] = {false, false};
    bool started = false;  // this holds one start of the font library
    OpenFonts() = default;
    OpenFonts(const OpenFonts&) = delete;
    OpenFonts& operator=(const OpenFonts&) = delete;
    ~OpenFonts() {
        for (auto& [key, f] : fonts) ttf::CloseFont(f);
        if (started) ttf::Quit();
    }
};

// Text drawn with no engine running (tools) shares one set for the process.
OpenFonts& openFonts() {
    if (CoreContext::bound()) return CoreContext::running<OpenFonts>();
    static OpenFonts open;
    return open;
}
}  // namespace

TTF_Font* FontCache::get(bool bold, int pixelSize) {
    OpenFonts& open = openFonts();
    auto& fonts = open.fonts;
    bool* failed = open.failed;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (failed[bold ? 1 : 0]) return nullptr;
    if (!open.started) {
        if (ttf::Init() != 0) {
            log::error(std::string("cannot start the font library: ") + SDL_GetError());
            failed[0] = failed[1] = true;
            return nullptr;
        }
        open.started = true;
    }
    std::string path = fontPath(bold);
    TTF_Font* f = ttf::OpenFont(path.c_str(), pixelSize);
    if (!f) {
        log::error("cannot open font '" + path + "': " + SDL_GetError());
        failed[bold ? 1 : 0] = true;
        return nullptr;
    }
    fonts[key] = f;
    return f;
}

}  // namespace engine
