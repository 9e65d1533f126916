#include "engine/render/png_file.hpp"

#if SHAMBLE_LIBPNG
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

namespace {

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

// The library reports errors by a long jump back here: nothing in this frame has a destructor.
bool encode(png_structp png, png_infop info, std::FILE* file, const PngRows& in, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kPngLevel);
    // Opaque rows are written without their fourth byte: an RGB file, a quarter less to deflate.
    png_set_IHDR(png, info, static_cast<png_uint_32>(in.width), static_cast<png_uint_32>(in.height), 8,
                 in.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    png_write_png(png, info,
                  (in.bgra ? PNG_TRANSFORM_BGR : 0) | (in.opaque ? PNG_TRANSFORM_STRIP_FILLER_AFTER : 0), nullptr);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const PngRows& in, std::string& error) {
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
    std::vector<png_bytep> rows(static_cast<size_t>(in.height));
    for (int y = 0; y < in.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(in.pixels + static_cast<size_t>(y) * in.pitch);
    if (!encode(w.png, w.info, w.file, in, rows.data())) return false;
    const bool written = std::ferror(w.file) == 0;
    std::FILE* file = std::exchange(w.file, nullptr);
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(errno);
        removeUnfinished(path);
        return false;
    }
    return true;
}

}  // namespace engine
#endif
