#pragma once
// ScrolingTexture: scrolls the picture of its object sideways at scrollSpeed picture widths
// a second of game time, through the texture offset of the object's SpriteRenderer (or of
// its interface Image), which wraps the picture around. The offset is kept in 0..1 and
// computed from the clock in double precision, so it neither drifts nor loses precision
// over a long session.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

namespace game {

class ScrolingTexture : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScrolingTexture";
    static void describe(engine::TypeBuilder<ScrolingTexture>& t);

    float scrollSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> rend;
    engine::Ref<engine::Image> image;  // when the object has no sprite renderer

    // The offset at game time t: t x speed wrapped into [0, 1).
    static float offsetAt(double t, float speed);

    void start() override;
    void update() override;
};

}  // namespace game
