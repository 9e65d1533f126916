#pragma once
// How large a picture file may say it is. A picture's header states its size before any pixel,
// and the decoders allocate what it states: a 100-byte PNG can claim 65535x65535 pixels
// (17 GB). Files are checked here first and refused before anything is decoded.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// 4096x4096: far more than any sprite or screen of the game needs (a 4K screen is 8.3 million
// pixels), 64 MB at four bytes a pixel.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// The size a PNG file's header (its IHDR chunk) claims, or none when the bytes do not start
// like a PNG file.
std::optional<std::pair<long long, long long>> pngHeaderSize(const unsigned char* bytes, size_t size);

// Why a picture of w x h pixels is refused ("its header claims 65535x65535 pixels, more than
// the 16777216 a picture may have"), or empty when it may be decoded.
std::string pictureSizeProblem(long long w, long long h);

}  // namespace engine
