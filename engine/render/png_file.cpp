#include "engine/render/png_file.hpp"

#if SHAMBLE_PNG_WRITER
#include <libdeflate.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The fastest level that still finds the long runs of flat game art.
constexpr int kDeflateLevel = 1;

// Half a PNG is no picture: a file left unfinished is removed (a regular file only: the path
// may name a device or a pipe).
void removeUnfinished(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putU32(out, libdeflate_crc32(0, out.data() + at, size + 4));
}

struct Compressor {
    libdeflate_compressor* c = libdeflate_alloc_compressor(kDeflateLevel);
    ~Compressor() {
        if (c) libdeflate_free_compressor(c);
    }
};

}  // namespace

bool writePng(const std::string& path, const PngRows& in, std::string& error) {
    if (in.width <= 0 || in.height <= 0 || in.width > (1 << 24) || in.height > (1 << 24)) {
        error = "no pixels to write";
        return false;
    }
    // The image data: each row is a filter byte (0, none) then the pixels, RGB when opaque (a
    // quarter less to deflate) and RGBA otherwise. Buffers are left unzeroed: every byte is
    // written before it is read.
    const size_t channels = in.opaque ? 3 : 4;
    const size_t rowBytes = 1 + static_cast<size_t>(in.width) * channels;
    const size_t rawSize = rowBytes * static_cast<size_t>(in.height);
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
    const int r = in.bgra ? 2 : 0, b = in.bgra ? 0 : 2;
    for (int y = 0; y < in.height; ++y) {
        const std::uint8_t* src = in.pixels + static_cast<size_t>(y) * in.pitch;
        std::uint8_t* dst = raw.get() + static_cast<size_t>(y) * rowBytes;
        *dst++ = 0;
        if (in.opaque && in.bgra) {  // the screen's words: the common case, kept tight
            for (int x = 0; x < in.width; ++x, src += 4, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        } else {
            for (int x = 0; x < in.width; ++x, src += 4, dst += channels) {
                dst[0] = src[r];
                dst[1] = src[1];
                dst[2] = src[b];
                if (!in.opaque) dst[3] = src[3];
            }
        }
    }
    Compressor z;
    if (!z.c) {
        error = "out of memory";
        return false;
    }
    const size_t bound = libdeflate_zlib_compress_bound(z.c, rawSize);
    std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
    const size_t packedSize = libdeflate_zlib_compress(z.c, raw.get(), rawSize, packed.get(), bound);
    if (packedSize == 0) {
        error = "cannot compress the picture";
        return false;
    }
    raw.reset();

    std::vector<std::uint8_t> file;
    file.reserve(packedSize + 64);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.insert(file.end(), signature, signature + 8);
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(in.width));
    putU32(header, static_cast<std::uint32_t>(in.height));
    // 8 bits a channel, colour type 2 (RGB) or 6 (RGBA), deflate, no filter set, no interlace.
    const std::uint8_t rest[5] = {8, static_cast<std::uint8_t>(in.opaque ? 2 : 6), 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.get(), packedSize);
    putChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const int err = errno;
    if (std::fclose(f) != 0 || !written) {
        error = std::strerror(written ? errno : err);
        removeUnfinished(path);
        return false;
    }
    return true;
}

}  // namespace engine
#endif
