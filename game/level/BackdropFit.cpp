/*
 * Compares the camera's view with the last one fitted and, on a change, rescales the sprite from
 * its remembered first scale. Growth is always taken from base_, not from the current scale, so
 * repeated resizes do not compound.
 */
#include "game/level/BackdropFit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

void BackdropFit::describe(engine::TypeBuilder<BackdropFit>& t) {
    t.passive();  // scales the backdrop only
}

void BackdropFit::lateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    // The pixel height is a divisor for the view's shape below, so a camera without one is
    // skipped.
    if (!cam || !renderer || !renderer->sprite() || cam->pixelHeight() <= 0) return;
    const engine::Sprite& sprite = *renderer->sprite();
    if (sprite.pixelWidth() <= 0 || sprite.pixelHeight() <= 0 || sprite.pixelsPerUnit() <= 0.0f) return;
    const float viewH = 2.0f * cam->orthographicSize();
    const glm::vec2 view(viewH * static_cast<float>(cam->pixelWidth()) / static_cast<float>(cam->pixelHeight()), viewH);
    // view_ starts at zero, so the first real view gets through.
    if (view == view_) return;
    view_ = view;
    if (!haveBase_) {  // the scene's own scale, set by the time of the first late update
        base_ = transform().localScale();
        haveBase_ = true;
    }
    // abs because a mirrored sprite has a negative scale but still covers a positive width.
    const float w = static_cast<float>(sprite.pixelWidth()) / sprite.pixelsPerUnit() * std::abs(base_.x);
    const float h = static_cast<float>(sprite.pixelHeight()) / sprite.pixelsPerUnit() * std::abs(base_.y);
    if (w <= 0.0f || h <= 0.0f) return;
    // The larger ratio covers both axes: a 16 x 10 sprite in a 20 x 10 view gives max(1, 1.25, 1)
    // = 1.25. The 1 keeps the scene's scale as the minimum.
    const float grow = std::max({1.0f, view.x / w, view.y / h});
    transform().setLocalScale({base_.x * grow, base_.y * grow, base_.z});
}

}  // namespace game
