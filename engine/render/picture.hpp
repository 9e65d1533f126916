#pragma once
// Picture: an image in memory, 8-bit RGBA, as made by a screen capture or by code. Pixel
// coordinates have the origin at the bottom left, like screen coordinates; the byte buffer
// itself is stored top row first so it maps straight onto an SDL surface. Sprites made from
// a picture upload it lazily and again after apply(). Not a texture atlas: one image only.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

class Picture {
public:
    Picture(int width, int height);  // transparent black; negative sizes count as 0

    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA bytes, width*4 per row, top row first.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color getPixel(int x, int yFromBottom) const;
    void setPixel(int x, int yFromBottom, Color c);

    // Marks the pixels as changed, so textures made from them are uploaded again.
    void apply() { ++version_; }
    unsigned version() const { return version_; }

    // A copy of any surface's pixels, converted to RGBA; null when the conversion fails. The
    // surface stays the caller's.
    static std::shared_ptr<Picture> fromSurface(SDL_Surface* surface);

    // A new RGBA32 surface holding a copy of the pixels (the caller frees it).
    SurfaceHandle toSurface() const;
    bool savePng(const std::string& path) const;  // logs an error naming the path on failure

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
    unsigned version_ = 0;
};

}  // namespace engine
