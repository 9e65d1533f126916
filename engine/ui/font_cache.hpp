#pragma once
// FontCache: the shipped interface font (assets/fonts, regular and bold) opened once per
// pixel size and kept until the process exits; TTF_Init runs on first use. A missing or
// unreadable font file logs one error naming the path and yields none. Not for other
// fonts: the interface has exactly one family.
#include <SDL_ttf.h>

namespace engine {

class FontCache {
public:
    // pixelSize is clamped to 1..512.
    static TTF_Font* get(bool bold, int pixelSize);
};

}  // namespace engine
