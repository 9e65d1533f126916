#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/type_registry.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
// One white pixel, stretched and tinted, for plain boxes that are turned. Never freed: the
// sprite bookkeeping it would touch may already be gone at process exit.
const std::shared_ptr<Sprite>& whiteSprite() {
    static auto* white = new std::shared_ptr<Sprite>([] {
        auto pic = std::make_shared<Picture>(1, 1);
        pic->setPixel(0, 0, Color(1.0f));
        pic->apply();
        return Sprite::fromPicture(pic);
    }());
    return *white;
}
}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
    t.passive();  // draws only
    t.field("sprite", &Image::sprite);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("coverAspect", &Image::coverAspect);
    t.field("textureOffset", &Image::textureOffset);
}

void Image::draw(Renderer& r) {
    Color c = drawColor();
    if (c.a <= 0.0f || !rectTransform()) return;
    ScreenPlacement p = placement();
    ScreenRect dst = p.rect;
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (!sprite) {
        if (p.angleDeg == 0.0) r.fillRect(dst, c);
        else r.drawSprite(*whiteSprite(), dst, c, p.angleDeg);  // fillRect cannot turn
        return;
    }
    if (!sprite->ok()) return;
    const bool plain = p.angleDeg == 0.0 && !p.flipX && !p.flipY;
    if (coverAspect && sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0) {
        if (plain) return drawCovered(r, dst, c);
        float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight());
        float w = std::max(dst.w, dst.h * aspect);
        float h = w / aspect;
        dst = ScreenRect{dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    } else if (preserveAspect && sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0) {
        float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight());
        float w = std::min(dst.w, dst.h * aspect);
        float h = w / aspect;
        dst = ScreenRect{dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    if (textureOffset != glm::vec2(0.0f) && plain)
        drawScrolled(r, dst, c);
    else
        r.drawSprite(*sprite, dst, c, p.angleDeg, p.flipX, p.flipY);
}

bool Image::hidesScreen(const Renderer& r) const {
    if (sprite || !rectTransform()) return false;
    const ScreenPlacement p = placement();
    return p.angleDeg == 0.0 && p.rect.w > 0.0f && p.rect.h > 0.0f && r.fillHidesScreen(p.rect, drawColor());
}

void Image::drawCovered(Renderer& r, const ScreenRect& dst, Color c) {
    const float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight());
    const float fullW = std::max(dst.w, dst.h * aspect), fullH = fullW / aspect;
    SDL_Texture* tex = sprite->texture(r.sdl(), fullW, fullH);
    int tw = 0, th = 0;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // The middle of the picture, as much of it as the rectangle shows.
    const float fw = dst.w / fullW, fh = dst.h / fullH;
    SDL_FRect srcF{(1.0f - fw) * 0.5f * static_cast<float>(tw), (1.0f - fh) * 0.5f * static_cast<float>(th),
                   fw * static_cast<float>(tw), fh * static_cast<float>(th)};
    SDL_Rect src{static_cast<int>(std::lround(srcF.x)), static_cast<int>(std::lround(srcF.y)),
                 std::max(1, static_cast<int>(std::lround(srcF.w))), std::max(1, static_cast<int>(std::lround(srcF.h)))};
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
                           static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
                           static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    const Uint8 alpha = static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
    SDL_SetTextureAlphaMod(tex, alpha);
    // Only what lands on the screen decides the blend: a backdrop reaching past the edges is
    // copied when the part shown is opaque.
    SDL_FRect to{dst.x, static_cast<float>(r.height()) - dst.y - dst.h, dst.w, dst.h};
    cutToOutput(r.sdl(), src, to);
    SDL_SetTextureBlendMode(tex, sprite->blendFor(alpha, &src));
    draw::copy(r.sdl(), tex, &src, &to);
}

void Image::drawScrolled(Renderer& r, const ScreenRect& dst, Color c) {
    int tw = 0, th = 0;
    if (dst.x + dst.w < 0.0f || dst.y + dst.h < 0.0f || dst.x > static_cast<float>(r.width()) ||
        dst.y > static_cast<float>(r.height()))
        return;  // off the screen: not even rasterised
    SDL_Texture* tex = sprite->texture(r.sdl(), dst.w, dst.h);
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    auto wrap = [](float v) {
        float f = v - std::floor(v);
        return f >= 1.0f ? 0.0f : f;
    };
    // The picture starts at the offset and wraps: at most two pieces on each axis.
    struct Piece {
        float src0, src1, dst0, dst1;  // fractions of the picture and of the rectangle
    };
    auto pieces = [](float o) {
        std::vector<Piece> v;
        if (o <= 0.0f) return std::vector<Piece>{{0.0f, 1.0f, 0.0f, 1.0f}};
        v.push_back({o, 1.0f, 0.0f, 1.0f - o});
        v.push_back({0.0f, o, 1.0f - o, 1.0f});
        return v;
    };
    const float ox = wrap(textureOffset.x), oy = wrap(textureOffset.y);
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
                           static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
                           static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    const float top = static_cast<float>(r.height()) - dst.y - dst.h;  // SDL's y of the top edge
    if (std::abs(dst.w - static_cast<float>(tw)) < 1.0f && std::abs(dst.h - static_cast<float>(th)) < 1.0f) {
        // The picture has the drawn size: the pieces go on whole pixels, copied unscaled.
        const int x0 = static_cast<int>(std::floor(dst.x + (dst.w - static_cast<float>(tw)) * 0.5f + 0.5f));
        const int y0 = static_cast<int>(std::floor(top + (dst.h - static_cast<float>(th)) * 0.5f + 0.5f));
        const int sx = std::min(tw - 1, static_cast<int>(ox * static_cast<float>(tw)));
        const int sy = std::min(th - 1, static_cast<int>(oy * static_cast<float>(th)));
        // Source columns [sx, tw) then [0, sx); rows from the top: a y offset moves the picture up.
        const int ys = (th - sy) % th;
        for (const auto& [srcX, srcW, dstX] : {std::tuple{sx, tw - sx, 0}, std::tuple{0, sx, tw - sx}})
            for (const auto& [srcY, srcH, dstY] : {std::tuple{ys, th - ys, 0}, std::tuple{0, ys, th - ys}}) {
                if (srcW <= 0 || srcH <= 0) continue;
                const SDL_Rect src{srcX, srcY, srcW, srcH};
                const SDL_FRect to{static_cast<float>(x0 + dstX), static_cast<float>(y0 + dstY),
                                   static_cast<float>(srcW), static_cast<float>(srcH)};
                draw::copy(r.sdl(), tex, &src, &to);
            }
        return;
    }
    for (const Piece& px : pieces(ox))
        for (const Piece& py : pieces(oy)) {
            // Picture rows run from the top; a y offset moves the picture up, as in the world.
            SDL_Rect src{static_cast<int>(px.src0 * tw), static_cast<int>((1.0f - py.src1) * th),
                         static_cast<int>((px.src1 - px.src0) * tw), static_cast<int>((py.src1 - py.src0) * th)};
            SDL_FRect to{dst.x + px.dst0 * dst.w, top + (1.0f - py.dst1) * dst.h, (px.dst1 - px.dst0) * dst.w,
                         (py.dst1 - py.dst0) * dst.h};
            if (src.w > 0 && src.h > 0 && to.w > 0.0f && to.h > 0.0f) draw::copy(r.sdl(), tex, &src, &to);
        }
}

}  // namespace engine
