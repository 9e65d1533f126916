#include "engine/ui/text.hpp"


#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
    t.passive();  // draws only
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("bold", &Text::bold);
    t.message("setText", &Text::setText);
}

Text::Text() { raycastTarget = false; }

float Text::canvasScale() const {
    if (const Canvas* c = gameObject().getComponentInParent<Canvas>()) return c->scaleFactor();
    return 1.0f;
}

Text::Key Text::currentKey() const {
    Key k;
    // Only the head of a long text is looked at, so a megabyte-long message costs no more a
    // frame than a short one; what is drawn is valid UTF-8.
    if (text.size() > kMaxShownBytes) {
        size_t cut = kMaxShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        k.text = text::validUtf8(std::string_view(text).substr(0, cut)) + "... (" +
                 std::to_string(text.size() - cut) + " more bytes)";
    } else {
        k.text = text::validUtf8(text);
    }
    float s = canvasScale();
    // Letters taller than any screen are never read; the font would still make them.
    k.pixelSize = std::clamp(static_cast<int>(std::lround(std::clamp(static_cast<float>(fontSize) * s, 1.0f, 1e6f))), 1,
                             kMaxFontPixels);
    k.bold = bold;
    if (RectTransform* rt = rectTransform()) {
        // The font makes the picture as wide as the wrap width: no wider than the screen,
        // which is all of it that can be seen.
        float width = rt->rect().width;
        if (const Canvas* c = gameObject().getComponentInParent<Canvas>()) width = std::min(width, c->rootRect().width);
        k.wrapWidth = static_cast<int>(std::clamp(std::floor(width * s), 0.0f, 16384.0f));
    }
    k.align = static_cast<int>(anchorFractionX(alignment) * 2.0f);
    return k;
}

const std::shared_ptr<Sprite>& Text::rendered() {
    Key k = currentKey();
    if (haveKey_ && k == key_) return sprite_;
    key_ = k;
    haveKey_ = true;
    sprite_.reset();
    if (k.text.empty()) return sprite_;
    TTF_Font* font = FontCache::get(k.bold, k.pixelSize);
    if (!font) return sprite_;
    ttf::SetFontWrappedAlign(font, k.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : k.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                 : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    // A width of zero breaks only at '\n'.
    const SurfaceHandle s(ttf::RenderUTF8_Blended_Wrapped(font, k.text.c_str(), white, static_cast<Uint32>(k.wrapWidth)));
    if (!s) {
        log::warning("cannot render text on '" + gameObject().path() + "': " + SDL_GetError());
        return sprite_;
    }
    auto pic = Picture::fromSurface(s.get());
    if (!pic) return sprite_;
    pic->apply();
    sprite_ = Sprite::fromPicture(pic);
    ++renderCount_;
    return sprite_;
}

void Text::draw(Renderer& r) {
    Color c = drawColor();
    if (c.a <= 0.0f || !rectTransform()) return;
    const std::shared_ptr<Sprite>& spr = rendered();
    if (!spr || !spr->ok()) return;
    ScreenPlacement p = placement();
    float cs = canvasScale();
    // The image is made at canvas scale; extra object scale stretches it.
    glm::vec2 stretch = p.pixelScale / (cs > 0.0f ? cs : 1.0f);
    float w = static_cast<float>(spr->pixelWidth()) * stretch.x;
    float h = static_cast<float>(spr->pixelHeight()) * stretch.y;
    float fx = anchorFractionX(alignment);
    float fy = 1.0f - anchorFractionFromTop(alignment);  // 0 bottom .. 1 top
    // Offset of the text block's centre from the rectangle's centre, before rotation.
    glm::vec2 offset((p.rect.w - w) * (fx - 0.5f), (p.rect.h - h) * (fy - 0.5f));
    if (p.flipX) offset.x = -offset.x;
    if (p.flipY) offset.y = -offset.y;
    double a = glm::radians(p.angleDeg);
    glm::vec2 turned(static_cast<float>(offset.x * std::cos(a) - offset.y * std::sin(a)),
                     static_cast<float>(offset.x * std::sin(a) + offset.y * std::cos(a)));
    glm::vec2 centre(p.rect.x + p.rect.w * 0.5f, p.rect.y + p.rect.h * 0.5f);
    glm::vec2 mid = centre + turned;
    r.drawSprite(*spr, ScreenRect{mid.x - w * 0.5f, mid.y - h * 0.5f, w, h}, c, p.angleDeg, p.flipX, p.flipY);
}

}  // namespace engine
