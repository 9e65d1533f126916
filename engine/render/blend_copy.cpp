#include "engine/render/blend_copy.hpp"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::draw {

namespace {

inline Uint32 blendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    s |= 0xff000000u;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        out |= (((sc * a) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    return out;
}

// The modulating blend, as the renderer makes it for a tinted or faded copy.
void blendRowTinted(const Uint32* src, Uint32* dst, int n, Tint t) {
    const bool colour = (t.r & t.g & t.b) != 255;
    for (int x = 0; x < n; ++x) {
        const Uint32 s = src[x];
        Uint32 sa = s >> 24;
        if (t.a != 255) sa = sa * t.a / 255;
        if (sa == 0) continue;
        Uint32 sr = (s >> 16) & 0xffu, sg = (s >> 8) & 0xffu, sb = s & 0xffu;
        if (colour) {
            sr = sr * t.r / 255;
            sg = sg * t.g / 255;
            sb = sb * t.b / 255;
        }
        if (sa == 255) {
            dst[x] = 0xff000000u | sr << 16 | sg << 8 | sb;
            continue;
        }
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
        const Uint32 d = dst[x], keep = 255 - sa;
        const Uint32 dr = sr + ((d >> 16) & 0xffu) * keep / 255, dg = sg + ((d >> 8) & 0xffu) * keep / 255;
        const Uint32 db = sb + (d & 0xffu) * keep / 255, da = sa + (d >> 24) * keep / 255;
        dst[x] = da << 24 | dr << 16 | dg << 8 | db;
    }
}

void blendRow(const Uint32* src, Uint32* dst, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff16 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u)), ff32 = _mm_set1_epi32(255);
    // Two pixels' channels in 16-bit lanes, each lane weighted by its pixel's alpha.
    auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(ff16, a16)), 8);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8), kept);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // Most of a band of clouds or a button's corners is clear, and its middle opaque:
        // four such pixels are skipped or copied whole.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, opaque), zero)) & 0x8888;
        if (clear == 0x8888) continue;
        const int solid = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, opaque), opaque)) & 0x8888;
        if (solid == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i aa = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // the alpha in both halves
        const __m128i s1 = _mm_or_si128(s, opaque);
        const __m128i lo = mix(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(aa, aa));
        const __m128i hi = mix(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(aa, aa));
        __m128i out = _mm_packus_epi16(lo, hi);
        const __m128i full = _mm_cmpeq_epi32(a, ff32), none = _mm_cmpeq_epi32(a, zero);
        out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, out));
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < n; ++x) dst[x] = blendPixel(src[x], dst[x]);
}

}  // namespace

bool blendCopy(SDL_Surface* s, const SDL_Rect& clip, const PictureRows& picture, const SDL_Rect* src,
               const SDL_FRect& to, Tint tint) {
    // A window's picture is often RGB888: the same words with the top byte unused, blended
    // alike by the renderer (what lands in that byte is never read).
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !s || SDL_MUSTLOCK(s) || !picture.pixels ||
        (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    // As the renderer takes it: the part of src inside the picture (a copy of nothing draws
    // nothing), placed with its corner and size cut to whole pixels, scaled when they differ.
    const SDL_Rect all{0, 0, picture.w, picture.h};
    SDL_Rect from = all;
    if (src && !SDL_IntersectRect(src, &all, &from)) return true;
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    if (std::max(static_cast<int>(to.w), 1) != from.w || std::max(static_cast<int>(to.h), 1) != from.h) return false;
    // Where the surface may be drawn on.
    const SDL_Rect whole{0, 0, s->w, s->h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
    const int x0 = std::max(x, area.x), y0 = std::max(y, area.y);
    const int x1 = std::min(x + from.w, area.x + area.w), y1 = std::min(y + from.h, area.y + area.h);
    for (int row = y0; row < y1; ++row) {
        const auto* in = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(picture.pixels) +
                                                         static_cast<std::size_t>(from.y + row - y) * picture.pitch) +
                         (from.x + x0 - x);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(row) * s->pitch) + x0;
        if (x1 <= x0) continue;
        if (tint.plain())
            blendRow(in, out, x1 - x0);
        else
            blendRowTinted(in, out, x1 - x0, tint);
    }
    return true;
}

}  // namespace engine::draw
