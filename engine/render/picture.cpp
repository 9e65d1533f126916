#include "engine/render/picture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#if SHAMBLE_LIBPNG
#include <png.h>
#endif

#include "engine/core/log.hpp"

namespace engine {

namespace {
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Picture::Picture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color Picture::getPixel(int x, int yFromBottom) const {
    if (x < 0 || yFromBottom < 0 || x >= width_ || yFromBottom >= height_) return Color(0.0f);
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto pic = std::make_shared<Picture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pic->bytes_.data() + static_cast<size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pic;
}

SDL_Surface* Picture::toSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width_, 1), std::max(height_, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (width_ == 0 || height_ == 0) return s;
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    bytes_.data() + static_cast<size_t>(y) * width_ * 4, static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(s);
    return s;
}

#if SHAMBLE_LIBPNG
namespace {
// Screenshots and shared pictures are written once and mostly read by people and image
// tools, so the encoder favours speed: rows unfiltered (trying every filter on every row is
// most of the default's cost) and the fastest deflate level. The pixels are exactly the
// picture's; the file is larger than the slowest settings would make it, but flat game art
// still compresses to a few tens of kilobytes at 1280x720.
constexpr int kPngLevel = 1;

// Half a PNG is no picture: a file left unfinished is removed (a regular file only: the path
// may name a device or a pipe).
void removeUnfinished(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// Closes what was opened, removing the file when the write did not finish.
struct PngWrite {
    std::string path;
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) {
            std::fclose(file);
            removeUnfinished(path);
        }
    }
};

void pngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Writes RGBA rows, top first; false with a message on failure.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
    PngWrite w{path};
    w.file = std::fopen(path.c_str(), "wb");
    if (!w.file) {
        error = std::strerror(errno);
        return false;
    }
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4);
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.file);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(w.png, kPngLevel);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(w.png, w.info, rows.data());
    png_write_png(w.png, w.info, PNG_TRANSFORM_IDENTITY, nullptr);
    const bool written = std::ferror(w.file) == 0;
    std::FILE* file = std::exchange(w.file, nullptr);
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(errno);
        removeUnfinished(path);
        return false;
    }
    return true;
}
}  // namespace

bool Picture::savePng(const std::string& path) const {
    std::string error;
    // A PNG has at least one pixel; an empty picture is saved as one transparent pixel, as before.
    const std::uint8_t empty[4] = {0, 0, 0, 0};
    const bool none = width_ == 0 || height_ == 0;
    if (writePng(path, none ? 1 : width_, none ? 1 : height_, none ? empty : bytes_.data(), error)) return true;
    log::error("cannot save picture to '" + path + "': " + error);
    return false;
}
#else
bool Picture::savePng(const std::string& path) const {
    SDL_Surface* s = toSurface();
    if (!s) {
        log::error("cannot save picture to '" + path + "': " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::error("cannot save picture to '" + path + "': " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}
#endif

}  // namespace engine
