#pragma once
// Image: an interface picture filling its rectangle: a sprite tinted by the colour, or the
// plain colour when it has no sprite. preserveAspect fits the sprite inside the rectangle
// without stretching, centred. Not for world sprites (SpriteRenderer).
#include <memory>

#include "engine/ui/graphic.hpp"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    static void describe(class TypeBuilder<Image>& t);

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    void draw(Renderer& r) override;
};

}  // namespace engine
