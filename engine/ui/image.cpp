#include "engine/ui/image.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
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
    t.field("sprite", &Image::sprite);
    t.field("preserveAspect", &Image::preserveAspect);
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
    if (preserveAspect && sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0) {
        float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight());
        float w = std::min(dst.w, dst.h * aspect);
        float h = w / aspect;
        dst = ScreenRect{dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    r.drawSprite(*sprite, dst, c, p.angleDeg, p.flipX, p.flipY);
}

}  // namespace engine
