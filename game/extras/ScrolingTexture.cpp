/*
 * Turns the game clock into a sideways texture offset and writes it on each update to the one
 * target that start() picked. A SpriteRenderer is preferred, and an Image is looked for only
 * without one.
 */
#include "game/extras/ScrolingTexture.hpp"

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

namespace game {

void ScrolingTexture::describe(engine::TypeBuilder<ScrolingTexture>& t) {
    t.field("scrollSpeed", &ScrolingTexture::scrollSpeed);
}

float ScrolingTexture::offsetAt(double t, float speed) {
    // fmod keeps the sign of its first operand, so a negative speed needs the added 1: t = 3 with
    // speed -0.25 gives -0.75, which becomes 0.25.
    double o = std::fmod(t * static_cast<double>(speed), 1.0);
    if (o < 0.0) o += 1.0;
    float f = static_cast<float>(o);
    return f >= 1.0f ? 0.0f : f;  // a value just under 1 may round up in float
}

void ScrolingTexture::start() {
    rend = engine::Ref(gameObject().getComponent<engine::SpriteRenderer>());
    if (!rend) image = engine::Ref(gameObject().getComponent<engine::Image>());
    if (!rend && !image) engine::log::warning("ScrolingTexture on " + where() + ": nothing to scroll");
}

void ScrolingTexture::update() {
    // The offset is computed afresh from the total time, so nothing accumulates between updates.
    const glm::vec2 offset(offsetAt(engine::Time::time(), scrollSpeed), 0.0f);
    if (engine::SpriteRenderer* r = rend.get())
        r->setTextureOffset(offset);
    else if (engine::Image* i = image.get())
        i->textureOffset = offset;
}

}  // namespace game
