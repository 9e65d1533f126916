#pragma once
// SVG rasters kept on disk between runs, so a start-up shows its pictures without rasterising
// them again. A raster is keyed by everything that decides its pixels: the SVG's
// bytes (length and a 64-bit FNV-1a hash), the size asked for and the rasteriser's version.
// Files live in the user's cache folder ($XDG_CACHE_HOME/shamble/rasters, else
// ~/.cache/shamble/rasters); one that is missing, short or not for this key is ignored and
// the picture is rasterised afresh. Rasters are kept in the screen's ARGB8888 words with their
// opaque part, so one loads with a single read into its texture: no conversion, no scan.
// Writes go to a temporary file renamed into place, and the folder is kept under kMaxBytes by
// removing the oldest files (once a run, at its first store). Nothing here ever fails a run.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sdl_handles.hpp"

namespace engine::raster_cache {

// Even a small raster costs its SVG's parse (a few hundred microseconds for the block art);
// reading one back costs a file open. Only the tiniest are made afresh.
constexpr int kMinPixels = 16 * 16;
constexpr std::uintmax_t kMaxBytes = 96u << 20;

// The cached raster of svg at exactly w x h, or none.
SurfaceHandle load(const std::vector<unsigned char>& svg, int w, int h);

// The same in two steps, for a caller that reads the pixels straight into memory of its own
// (a texture's): open() checks the file's key and tells the raster's size and its opaque part
// (pixels are ARGB8888); readRows() reads the rows and is false for a short or overlong file.
struct Cached {
    std::ifstream in;
    int w = 0, h = 0;
    SDL_Rect opaque{};
};
std::optional<Cached> open(const std::vector<unsigned char>& svg, int w, int h);
bool readRows(Cached& c, void* pixels, int pitch);
// Keeps a raster of svg made for w x h (the surface's own size may differ by the stretch),
// with the part of it that is opaque.
void store(const std::vector<unsigned char>& svg, int w, int h, SDL_Surface* s, const SDL_Rect& opaque);
// The folder in use ("" = no cache). Tests point it elsewhere or turn it off.
std::string folder();
void setFolder(const std::string& dir);

}  // namespace engine::raster_cache
