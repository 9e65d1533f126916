#pragma once
// Boulder: a loose stone, a 2D body under gravity that falls when the blocks under it go: it
// fills a gap a zombie could not cross, or comes down in its way. Zombies see it as any block,
// a wall at their waist or ground under their feet; taps and blasts leave it as it is. One
// that falls out of the level (below local y fallLine, set as for the zombies) is removed. It
// lands with the sound "thud".
#include "engine/core/component.hpp"
#include "engine/physics2d/collision2d.hpp"

namespace game {

class Boulder : public engine::Component {
public:
    static constexpr const char* kTypeName = "Boulder";
    static void describe(engine::TypeBuilder<Boulder>& t);

    float fallLine = -15.0f;
    static constexpr float kLandingSpeed = 2.0f;

    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
