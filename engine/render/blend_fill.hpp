#pragma once
// A translucent box blended onto a surface of the screen's ARGB8888 format, giving exactly
// the pixels the software renderer's blended fill gives (each channel d * (255 - a) / 255 +
// c * a / 255, in whole numbers), several times faster: the renderer blends pixel by pixel
// through its general path, this loop is one the compiler vectorises. Headless frames draw
// their fades and veils with it.
#include <SDL.h>

namespace engine::draw {

// Blends colour (r, g, b) at alpha a over rect (clipped to the surface's bounds). False,
// touching nothing, when the surface is not ARGB8888 (or a window's RGB888, whose unused top
// byte may then differ from the renderer's) in little-endian memory or needs locking.
bool blendFill(SDL_Surface* s, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace engine::draw
