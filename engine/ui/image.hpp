#pragma once
// Image: an interface picture filling its rectangle: a sprite tinted by the colour, or the
// plain colour when it has no sprite. preserveAspect fits the sprite inside the rectangle
// without stretching, centred; coverAspect scales it to cover the whole rectangle without
// stretching, centred, and cuts off what lies outside (a backdrop that fills any screen
// shape; turned or mirrored images are drawn whole at the covering size). A texture offset (in picture widths and heights, kept in
// 0..1) scrolls the picture inside the rectangle, wrapping around; it applies to unturned,
// unmirrored images. Not for world sprites (SpriteRenderer).
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/graphic.hpp"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    static void describe(class TypeBuilder<Image>& t);

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    bool coverAspect = false;
    glm::vec2 textureOffset{0.0f};

    void draw(Renderer& r) override;
    bool hidesScreen(const Renderer& r) const override;  // a plain, unturned, opaque full-screen box

private:
    void drawScrolled(Renderer& r, const ScreenRect& dst, Color c);
    void drawCovered(Renderer& r, const ScreenRect& dst, Color c);
};

}  // namespace engine
