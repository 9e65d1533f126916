/*
 * Reads the size a PNG claims from its first 24 bytes and judges a size against the pixel limit,
 * decoding nothing. The two steps are separate: pngHeaderSize returns even a zero size as found,
 * and pictureSizeProblem is what refuses it.
 */
#include "engine/render/picture_limits.hpp"

namespace engine {

std::optional<std::pair<long long, long long>> pngHeaderSize(const unsigned char* bytes, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the first chunk: length (4 bytes), "IHDR", width and height (4 bytes each,
    // big-endian).
    if (size < 24) return std::nullopt;
    for (size_t i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    auto word = [&](size_t at) {
        return (static_cast<long long>(bytes[at]) << 24) | (static_cast<long long>(bytes[at + 1]) << 16) |
               (static_cast<long long>(bytes[at + 2]) << 8) | static_cast<long long>(bytes[at + 3]);
    };
    return std::make_pair(word(16), word(20));
}

std::string pictureSizeProblem(long long w, long long h) {
    if (w <= 0 || h <= 0) return "its header claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
    // Dividing avoids overflowing w * h, and h is known to be positive here. For 65535x65535 the
    // quotient is 256, so it is refused; 4096x4096 compares 4096 with 4096 and passes.
    if (w > kMaxPicturePixels / h)
        return "its header claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
               std::to_string(kMaxPicturePixels) + " a picture may have";
    return {};
}

}  // namespace engine
