#pragma once
// Large SVG rasters kept on disk between runs, so a start-up shows its backdrops without
// rasterising them again. A raster is keyed by everything that decides its pixels: the SVG's
// bytes (length and a 64-bit FNV-1a hash), the size asked for and the rasteriser's version.
// Files live in the user's cache folder ($XDG_CACHE_HOME/shamble/rasters, else
// ~/.cache/shamble/rasters); one that is missing, short or not for this key is ignored and
// the picture is rasterised afresh. Writes go to a temporary file renamed into place, and the
// folder is kept under kMaxBytes by removing the oldest files. Nothing here ever fails a run.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine::raster_cache {

// Smaller rasters are quicker to make than to read back.
constexpr int kMinPixels = 256 * 256;
constexpr std::uintmax_t kMaxBytes = 96u << 20;

// The cached raster of svg at exactly w x h, or none.
SDL_Surface* load(const std::vector<unsigned char>& svg, int w, int h);

// The same in two steps, for a caller that reads the pixels straight into memory of its own
// (a texture's): open() checks the file's key and tells the raster's size and pixel format
// (4 bytes a pixel); readRows() reads the rows and is false for a short or overlong file.
struct Cached {
    std::ifstream in;
    int w = 0, h = 0;
    Uint32 format = 0;
};
std::optional<Cached> open(const std::vector<unsigned char>& svg, int w, int h);
bool readRows(Cached& c, void* pixels, int pitch);
// Keeps a raster of svg made for w x h (the surface's own size may differ by the stretch).
void store(const std::vector<unsigned char>& svg, int w, int h, SDL_Surface* s);
// The folder in use ("" = no cache). Tests point it elsewhere or turn it off.
std::string folder();
void setFolder(const std::string& dir);

}  // namespace engine::raster_cache
