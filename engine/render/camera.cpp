/*
 * Keeps a list of live cameras and converts between world units and screen pixels for each. The
 * constructor and destructor maintain the list, and main() walks it on every call, so a changed
 * tag or enabled state counts at once. The point and ray conversions all go through view(), which
 * is built afresh from the current position, size and screen.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {
// Never destroyed: components released by static objects at exit still leave it.
std::vector<Camera*>& registry() {
    static auto* r = new std::vector<Camera*>();
    return *r;
}
}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
    t.passive();  // draws only (what follows a body moves the camera, not the body)
    t.property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize);
    t.property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor);
    t.message("setOrthographicSize", &Camera::setOrthographicSize);
}

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() {
    auto& r = registry();
    // Removal keeps the order of the rest, which main() relies on for its fallback.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::all() { return registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Only a fallback: the search goes on, so a tagged camera created later still wins.
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    if (Renderer* r = Renderer::get()) return r->width();
    return Runtime::exists() ? Runtime::get().config().screenWidth : 1280;
}

int Camera::pixelHeight() const {
    if (Renderer* r = Renderer::get()) return r->height();
    return Runtime::exists() ? Runtime::get().config().screenHeight : 720;
}

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

ScreenRect Camera::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

WorldView Camera::view() const {
    WorldView v;
    const glm::vec3 p = transform().position();
    v.center = {p.x, p.y};
    v.screenWidth = pixelWidth();
    v.screenHeight = pixelHeight();
    // A zero or negative size becomes 1e-6, so the division below stays finite. Size 5 on a height
    // of 720 gives 720 / 10 = 72 pixels per unit.
    const float size = orthographicSize_ > 1e-6f ? orthographicSize_ : 1e-6f;
    v.pixelsPerUnit = static_cast<float>(v.screenHeight) / (2.0f * size);
    return v;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const glm::vec2 s = view().toScreen(world);
    // Depth is relative to the camera: world z 0 seen from z -10 gives 10, and
    // screenToWorldPoint() adds it back.
    return {s.x, s.y, world.z - transform().position().z};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 w = view().toWorld({screen.x, screen.y});
    return {w.x, w.y, transform().position().z + screen.z};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    const glm::vec2 w = view().toWorld(screen);
    return Ray{{w.x, w.y, transform().position().z}, {0.0f, 0.0f, 1.0f}};
}

}  // namespace engine
