/*
 * Stateless helpers that find a world point under a screen position and that create, copy, show or
 * hide scene objects. Objects given by name are looked up at each call, and a name that is not
 * found logs a warning and changes nothing.
 */
#include "game/common/Util.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/world_renderer.hpp"
#include "engine/ui/graphic.hpp"

namespace game {

// Returns the point of the plane z = 0 seen at the screen position, or none without a main camera
// or an object. A locked axis takes the object's own screen coordinate in place of the given one,
// so a drag moves along the other axis only.
std::optional<glm::vec3> Util::GetWorldPos(glm::vec2 screenPos, const engine::GameObject* dragobject, bool locky,
                                           bool lockx) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !dragobject) return std::nullopt;
    const glm::vec3 own = cam->worldToScreenPoint(dragobject->transform().position());
    const glm::vec2 at(lockx ? own.x : screenPos.x, locky ? own.y : screenPos.y);
    const engine::Ray ray = cam->screenPointToRay(at);
    // A ray along the plane never meets it (or lies in it everywhere): no single point.
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + t * direction.z = 0 for t: an origin at z = -10 with direction z = 0.5
    // gives t = 20.
    return ray.getPoint(-ray.origin.z / ray.direction.z);
}

engine::GameObject* Util::createSp(const engine::GameObject* sibling, glm::vec3 pos, const std::string&, int) {
    // The new object shares the sibling's parent, so pos is read in that parent's space. Without a
    // sibling or a parent it is created with none.
    engine::Transform* parent = sibling && sibling->parent() ? &sibling->parent()->transform() : nullptr;
    engine::GameObject* g = engine::GameObject::create("shadow", parent);
    g->transform().setLocalPosition(pos);
    return g;
}

engine::GameObject* Util::copyObj(const std::string& srcName, glm::vec3 pos) {
    engine::GameObject* src = engine::GameObject::find(srcName);
    if (!src) {
        engine::log::warning("Util.copyObj: no active object '" + srcName + "' to copy");
        return nullptr;
    }
    // glm::quat takes w first, so this is the identity rotation; the source's world rotation is
    // put in as the local one just after.
    engine::GameObject* copy = engine::GameObject::instantiate(*src, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->transform().setLocalRotation(src->transform().rotation());
    return copy;
}

void Util::showHideUI(const std::string& objName, bool isVisible) {
    engine::GameObject* g = engine::GameObject::find(objName);
    if (!g) {
        engine::log::warning("Util.showHideUI: no active object '" + objName + "'");
        return;
    }
    // Switches the drawing component and leaves the object active, so a later call can still find
    // it by name and show it again. A Graphic is tried only when there is no WorldRenderer.
    if (auto* r = g->getComponent<engine::WorldRenderer>())
        r->setEnabled(isVisible);
    else if (auto* gr = g->getComponent<engine::Graphic>())
        gr->setEnabled(isVisible);
}

glm::vec3 Util::AddPos(glm::vec3 originPos, float addX, float addy, float addz) {
    return originPos + glm::vec3(addX, addy, addz);
}

void Util::delay(const engine::GameObject*, float, const std::string&) {}

void Util::tween(const std::string&, const engine::GameObject*, float, const std::vector<std::string>&,
                 const std::vector<float>&, const std::string&, const std::string&) {}

}  // namespace game
