#pragma once
// The image library (SVG rasteriser, PNG reader and writer), reached through these functions.
// On the desktop it is loaded at the first call, not linked: with the codecs it brings (TIFF,
// JPEG, WebP and theirs) it is a dozen libraries that a run drawing no new picture never
// needs: an undrawn headless run, or a drawn one whose rasters all come from the raster cache.
// When it cannot be loaded, every call fails as a missing file would (null, SDL_GetError()
// names the library) and the caller's own message follows. The browser build links it.
#include <SDL.h>

namespace engine::img {

SDL_Surface* LoadSVG_RW(SDL_RWops* src);
// Rasterised at a chosen size, keeping the aspect ratio (0 = the automatic side).
SDL_Surface* LoadSizedSVG_RW(SDL_RWops* src, int width, int height);
SDL_Surface* Load_RW(SDL_RWops* src, int freeSrc);
int SavePNG(SDL_Surface* surface, const char* file);
// The version the program was built against (kept with cached rasters): asking the loaded
// library would load it for runs that need nothing else from it.
SDL_version builtVersion();

}  // namespace engine::img
