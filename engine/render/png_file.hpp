#pragma once
// PNG files written fast, for screenshots and shared pictures: they are written once and
// mostly looked at by people and image tools, so rows are left unfiltered (trying every
// filter on every row is most of the usual cost) and deflated by libdeflate at its fastest
// level, in one buffer. The pixels are exactly what is given; the file is larger than the
// slowest settings would make it, but flat game art still comes to about a hundred kilobytes
// at 1280x720. Desktop builds only (SHAMBLE_PNG_WRITER); the browser's image library writes its own.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// 8-bit RGBA rows, top first, pitch bytes apart. bgra: the bytes are in B, G, R, A order
// (the screen's ARGB8888 words). opaque: the fourth byte is not read; the file has no
// transparency (an RGB PNG).
struct PngRows {
    int width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;
    std::size_t pitch = 0;
    bool bgra = false;
    bool opaque = false;
};

// Writes path; false with error set on failure, and no file left behind that was begun.
bool writePng(const std::string& path, const PngRows& rows, std::string& error);

}  // namespace engine
