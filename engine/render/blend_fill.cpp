#include "engine/render/blend_fill.hpp"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::draw {

namespace {
// x / 255 rounded down, exact for every x up to 255 * 255.
inline Uint32 div255(Uint32 x) { return (x * 0x8081u) >> 23; }

// The same for two 16-bit lanes at once (bits 0-15 and 16-31, each at most 255 * 255): the
// form x / 255 = (x + 1 + (x >> 8)) >> 8 carries nothing from one lane into the other.
inline Uint32 div255Pair(Uint32 x) {
    const Uint32 t = x + 0x00010001u + ((x >> 8) & 0x00ff00ffu);
    return (t >> 8) & 0x00ff00ffu;
}
}  // namespace

bool blendFill(SDL_Surface* s, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !s || SDL_MUSTLOCK(s) ||
        (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    const SDL_Rect whole{0, 0, s->w, s->h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    const Uint32 keep = 255u - a;
    // The colour is weighted by its alpha once; the alpha channel itself is not. The sum of
    // the kept and the added part of a channel never passes 255, so words add without carry.
    const Uint32 add = (static_cast<Uint32>(a) << 24) | (div255(static_cast<Uint32>(r) * a) << 16) |
                       (div255(static_cast<Uint32>(g) * a) << 8) | div255(static_cast<Uint32>(b) * a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch) +
                     area.x;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, each channel in a 16-bit lane: the same arithmetic as below.
        const __m128i zero = _mm_setzero_si128(), keep16 = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i one = _mm_set1_epi16(1), add4 = _mm_set1_epi32(static_cast<int>(add));
        auto scale = [&](__m128i v) {  // v * keep / 255, rounded down, per lane
            const __m128i m = _mm_mullo_epi16(v, keep16);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
        };
        for (; x + 4 <= area.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
            const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(p, zero)), scale(_mm_unpackhi_epi8(p, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_add_epi8(kept, add4));
        }
#endif
        for (; x < area.w; ++x) {
            const Uint32 p = px[x];
            const Uint32 rb = div255Pair((p & 0x00ff00ffu) * keep);         // red and blue
            const Uint32 ag = div255Pair(((p >> 8) & 0x00ff00ffu) * keep);  // alpha and green
            px[x] = ((ag << 8) | rb) + add;
        }
    }
    return true;
}

}  // namespace engine::draw
