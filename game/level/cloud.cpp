/*
 * Moves a cloud left step by step and puts it back at the right bound once it passes the left one;
 * start has to set both bounds first, from the camera's view.
 */
#include "game/level/cloud.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/camera.hpp"

namespace game {

void cloud::describe(engine::TypeBuilder<cloud>& t) {
    t.passive();  // the sky drifts for ever, far from every body
    t.field("boundl", &cloud::boundl);
    t.field("boundr", &cloud::boundr);
}

void cloud::start() {
    engine::Camera* cam = transform().root()->gameObject().getComponent<engine::Camera>();
    if (!cam) {
        engine::log::warning("cloud on " + where() + ": the root of its hierarchy has no camera; using the main camera");
        cam = engine::Camera::main();
    }
    if (!cam) {
        engine::log::warning("cloud on " + where() + ": no camera found; it drifts without wrapping");
        boundl = -1e30f;
        boundr = 1e30f;
        return;
    }
    int h = engine::Application::screenHeight();
    // orthographicSize is half the view height, so w is half its width: size 5 on 1280 x 720 gives
    // 8.89 and bounds of about -10.67 and 10.67.
    float w = cam->orthographicSize() * static_cast<float>(engine::Application::screenWidth()) /
              static_cast<float>(h > 0 ? h : 1);
    boundl = -1.2f * w;
    boundr = 1.2f * w;
}

void cloud::fixedUpdate() {
    // At scale 1 a step is 0.025 units, at scale 2 it is 0.05.
    transform().translate({-transform().localScale().x / 40.0f, 0.0f, 0.0f});
    glm::vec3 p = transform().localPosition();
    if (p.x < boundl) transform().setLocalPosition({boundr, p.y, 0.0f});
}

}  // namespace game
