#include "engine/ui/font_cache.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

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
// Closes the fonts at process exit (they hold no renderer resources, so order does not matter).
struct OpenFonts {
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        for (auto& [key, f] : fonts) ttf::CloseFont(f);
        if (ttf::WasInit()) ttf::Quit();
    }
};
}  // namespace

TTF_Font* FontCache::get(bool bold, int pixelSize) {
    static OpenFonts open;
    auto& fonts = open.fonts;
    static bool failed[2] = {false, false};
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (failed[bold ? 1 : 0]) return nullptr;
    if (!ttf::WasInit() && ttf::Init() != 0) {
        log::error(std::string("cannot start the font library: ") + SDL_GetError());
        failed[0] = failed[1] = true;
        return nullptr;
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
