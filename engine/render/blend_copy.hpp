#pragma once
// A picture with its own alpha copied onto a surface of the screen's ARGB8888 format (or a
// window's RGB888), unscaled,
// giving exactly the pixels the software renderer's blended copy gives, several times faster:
// the renderer blends pixel by pixel, this loop takes four at a time. Each channel becomes
// s * a / 256 + d * (255 - a) / 256 in whole numbers (the alpha channel as if s were 255); a
// pixel of alpha 0 leaves the surface as it is and one of alpha 255 is copied. Drawing on the
// processor (headless frames, a window's own picture) copies its translucent sprites with it,
// such as a band of clouds drifting over the title.
#include <SDL.h>

namespace engine::draw {

// The picture: w x h ARGB8888 words, pitch bytes a row.
struct PictureRows {
    const Uint32* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
};

// A copy's colour and alpha modulation (a tinted or faded picture). Modulated pixels follow the
// renderer's own modulating blend: each channel scaled by its modulation, then by the alpha,
// all in exact divisions by 255 (a slower loop than the plain one, one pixel at a time).
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return (r & g & b & a) == 255; }
};

// Blends the src part of the picture (all of it when null) to the position to gives it, placed
// on whole pixels as the renderer places a copy, within clip and the surface's bounds. False,
// touching nothing, when the copy would be scaled (to differs from src in size) or the surface
// is not ARGB8888 or RGB888 in little-endian memory or needs locking; the renderer then copies.
bool blendCopy(SDL_Surface* s, const SDL_Rect& clip, const PictureRows& picture, const SDL_Rect* src,
               const SDL_FRect& to, Tint tint = {});

}  // namespace engine::draw
