/*
 * Finds at most one 2D and one 3D object under a screen point, and delivers a press to an object's
 * components. objectsAt asks both physics worlds through the main camera: it ranks 2D overlaps by
 * drawKey, widens the search with nearestTappable when given a reach, then casts a ray for 3D.
 * Calling sendMouseDown on the results is left to the caller. screenPointOf goes the other way,
 * from object to screen.
 */
#include "engine/picking/world_picker.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/world_renderer.hpp"
#include "engine/ui/focus_target.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Drawn later means on top: sorting layer, order in layer, then nearer the camera (smaller
// z), then the later-made renderer. Objects without a renderer sit below drawn ones.
auto drawKey(const Collider2D& c) {
    const GameObject& g = c.gameObject();
    float z = c.transform().position().z;
    if (auto* r = g.getComponent<WorldRenderer>())
        return std::make_tuple(1, r->sortingLayerOrder(), r->orderInLayer(), -z, r->creationOrder());
    // Both returns must give the same tuple type for auto, hence 0ull in the place of the creation
    // order. The leading 0 against 1 settles the comparison before z is looked at.
    return std::make_tuple(0, 0, 0, -z, 0ull);
}

}  // namespace

// At 3 pixels a point the reach is 54 pixels; at 1 it is 18.
float WorldPicker::fingerReachPixels() { return 18.0f * Application::pixelsPerPoint(); }

namespace {
bool tappable(const Collider2D& c) {
    const FocusTarget* f = c.gameObject().getComponent<FocusTarget>();
    return f && f->isActiveAndEnabled();
}

// The tappable collider nearest the point (by its object's place) within the reach, or none.
Collider2D* nearestTappable(Camera& cam, glm::vec2 screen, glm::vec2 world, float reachPixels) {
    // Measures the reach in world units by projecting a second point that many pixels to the
    // right: if 100 pixels span one unit, 54 pixels become 0.54.
    const glm::vec3 edge = cam.screenToWorldPoint(glm::vec3(screen + glm::vec2(reachPixels, 0.0f), 0.0f));
    const float reach = std::abs(edge.x - world.x);
    Collider2D* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Collider2D* c : Physics2D::overlapCircleAll(world, reach)) {
        if (!c || !c->isActiveAndEnabled() || !tappable(*c)) continue;
        // The circle finds colliders by shape, but they are ranked by object position, so a wide
        // object whose edge is close can lose to a small one whose middle is nearer.
        const float d = glm::distance(glm::vec2(c->transform().position()), world);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}
}  // namespace

std::vector<GameObject*> WorldPicker::objectsAt(glm::vec2 screen, float reachPixels) {
    std::vector<GameObject*> out;
    Camera* cam = Camera::main();
    if (!cam) return out;

    glm::vec3 world = cam->screenToWorldPoint(glm::vec3(screen, 0.0f));
    Collider2D* top = nullptr;
    for (Collider2D* c : Physics2D::overlapPointAll(glm::vec2(world))) {
        if (!c || !c->isActiveAndEnabled()) continue;
        // Strictly greater, so of two equal keys the collider met first stays on top.
        if (!top || drawKey(*c) > drawKey(*top)) top = c;
    }
    // An untappable top gives way only when a tappable collider is within reach; otherwise it
    // still takes the press.
    if (reachPixels > 0.0f && (!top || !tappable(*top)))
        if (Collider2D* near = nearestTappable(*cam, screen, glm::vec2(world), reachPixels)) top = near;
    if (top) out.push_back(&top->gameObject());

    Ray ray = cam->screenPointToRay(screen);
    if (auto hit = Physics3D::raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity())) {
        GameObject* g = &hit->collider->gameObject();
        // An object with both a 2D and a 3D collider is listed once, so one press does not reach
        // its handlers twice.
        if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
    return out;
}

namespace {
// The running engine's observer, gone with it.
struct Observer {
    WorldPicker::PressObserver observe;
};
WorldPicker::PressObserver& pressObserver() { return CoreContext::running<Observer>().observe; }
}  // namespace

void WorldPicker::setPressObserver(PressObserver observer) { pressObserver() = std::move(observer); }

void WorldPicker::sendMouseDown(GameObject& obj) {
    // Runs before the snapshot below, so components the observer adds or removes are already
    // accounted for.
    if (pressObserver()) pressObserver()(obj);
    // A handler may add, disable or destroy components (and the object): walk a snapshot of
    // handles and skip what died or went inactive meanwhile.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && !c->isDestroying() && c->isActiveAndEnabled()) c->onMouseDown();
    }
}

std::optional<glm::vec2> WorldPicker::screenPointOf(const GameObject& obj) {
    // Interface rectangles use their centre as the screen point directly, so this answer needs no
    // camera.
    if (auto* rt = dynamic_cast<const RectTransform*>(&obj.transform())) return glm::vec2(rt->worldCenter());

    glm::vec3 world = obj.transform().position();
    // The collider's offset is local, so it goes through the object's transform to follow its
    // rotation and scale. A 2D collider is preferred to a 3D one.
    if (auto* c2 = obj.getComponent<Collider2D>())
        world = obj.transform().transformPoint(glm::vec3(c2->offset, 0.0f));
    else if (auto* c3 = obj.getComponent<Collider>())
        world = obj.transform().transformPoint(c3->center);
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return glm::vec2(cam->worldToScreenPoint(world));
}

}  // namespace engine
