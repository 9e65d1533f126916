/*
 * Keeps RGBA bytes and converts them to and from float colours, SDL surfaces and PNG files. Pixel
 * access flips y to reach the top-first buffer, while surface copies go row by row with no flip,
 * since both sides run top down. Saving has two builds: one hands the buffer straight to the PNG
 * writer, the other goes through toSurface and the image library. Nothing here changes version_,
 * so code that edits pixels must call apply itself.
 */
#include "engine/render/picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/render/image_library.hpp"
#include "engine/render/png_file.hpp"

namespace engine {

namespace {
std::uint8_t toByte(float v) {
    // Clamping first keeps the result inside 0 to 255 before the narrowing cast. Rounding rather
    // than truncating lets a byte read by getPixel go back unchanged; 0.5 gives 127.5 and is
    // stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// bytes_ is sized from the clamped members, which works because width_ and height_ are declared
// before it.
Picture::Picture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color Picture::getPixel(int x, int yFromBottom) const {
    if (x < 0 || yFromBottom < 0 || x >= width_ || yFromBottom >= height_) return Color(0.0f);
    // In a 10x4 picture, pixel (2, 0) lies in stored row 3, so its bytes start at (3 * 10 + 2) * 4
    // = 128.
    const size_t i = (static_cast<size_t>(height_ - 1 - yFromBottom) * width_ + x) * 4;
    return Color(bytes_[i] / 255.0f, bytes_[i + 1] / 255.0f, bytes_[i + 2] / 255.0f, bytes_[i + 3] / 255.0f);
}

void Picture::setPixel(int x, int yFromBottom, Color c) {
    if (x < 0 || yFromBottom < 0 || x >= width_ || yFromBottom >= height_) return;
    const size_t i = (static_cast<size_t>(height_ - 1 - yFromBottom) * width_ + x) * 4;
    bytes_[i] = toByte(c.r);
    bytes_[i + 1] = toByte(c.g);
    bytes_[i + 2] = toByte(c.b);
    bytes_[i + 3] = toByte(c.a);
}

std::shared_ptr<Picture> Picture::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SurfaceHandle converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_Surface* rgba = converted.get();
    if (!rgba) return nullptr;
    auto pic = std::make_shared<Picture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Only the pixel bytes of a row are copied, because the surface's pitch may include padding
    // that bytes_ does not have.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pic->bytes_.data() + static_cast<size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    return pic;
}

SurfaceHandle Picture::toSurface() const {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, std::max(width_, 1), std::max(height_, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    // The surface is at least 1x1 even for an empty picture, but bytes_ then holds nothing to
    // copy.
    if (width_ == 0 || height_ == 0) return s;
    SDL_LockSurface(s.get());
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    bytes_.data() + static_cast<size_t>(y) * width_ * 4, static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(s.get());
    return s;
}

#if SHAMBLE_PNG_WRITER
bool Picture::savePng(const std::string& path) const {
    std::string error;
    // A PNG has at least one pixel; an empty picture is saved as one transparent pixel, as before.
    const std::uint8_t empty[4] = {0, 0, 0, 0};
    const bool none = width_ == 0 || height_ == 0;
    PngRows rows;
    rows.width = none ? 1 : width_;
    rows.height = none ? 1 : height_;
    // Only a pointer is passed, so both possible sources have to outlive the writePng call.
    rows.pixels = none ? empty : bytes_.data();
    rows.pitch = static_cast<size_t>(rows.width) * 4;
    if (writePng(path, rows, error)) return true;
    log::error("cannot save picture to '" + path + "': " + error);
    return false;
}
#else
bool Picture::savePng(const std::string& path) const {
    SurfaceHandle s = toSurface();
    if (!s) {
        log::error("cannot save picture to '" + path + "': " + SDL_GetError());
        return false;
    }
    const bool ok = img::SavePNG(s.get(), path.c_str()) == 0;
    if (!ok) log::error("cannot save picture to '" + path + "': " + SDL_GetError());
    return ok;
}
#endif

}  // namespace engine
