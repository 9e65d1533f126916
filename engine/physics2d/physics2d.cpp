/*
 * Forwards the static 2D queries and settings to the Physics2DModule that is running, looked up
 * afresh on each call, so no pointer to it is held between calls. Without one, queries return an
 * empty list, gravity gives a default and image reports false. Gravity goes straight to the
 * module's Box2D world.
 */
#include "engine/physics2d/physics2d.hpp"

#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

std::vector<RaycastHit2D> Physics2D::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
    Physics2DModule* m = Physics2DModule::current();
    return m ? m->raycastAll(origin, direction, distance) : std::vector<RaycastHit2D>{};
}

std::vector<Collider2D*> Physics2D::overlapAreaAll(glm::vec2 cornerA, glm::vec2 cornerB) {
    Physics2DModule* m = Physics2DModule::current();
    return m ? m->overlapArea(cornerA, cornerB) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::overlapPointAll(glm::vec2 point) {
    Physics2DModule* m = Physics2DModule::current();
    return m ? m->overlapPoint(point) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(glm::vec2 centre, float radius) {
    Physics2DModule* m = Physics2DModule::current();
    return m ? m->overlapCircle(centre, radius) : std::vector<Collider2D*>{};
}

glm::vec2 Physics2D::gravity() {
    Physics2DModule* m = Physics2DModule::current();
    // The fallback equals the gravity a new module gives its world, so callers read the same value
    // before one runs.
    return m ? toGlm(m->world().GetGravity()) : glm::vec2(0.0f, -9.81f);
}

void Physics2D::setGravity(glm::vec2 g) {
    // Without a module the value is dropped, not kept for a later one.
    if (Physics2DModule* m = Physics2DModule::current()) m->world().SetGravity(toB2(g));
}

bool Physics2D::image(WorldImage2D& out, bool withStatics) {
    Physics2DModule* m = Physics2DModule::current();
    if (m) m->image(out, withStatics);
    return m != nullptr;
}

void Physics2D::imageContacts(std::vector<ContactImage2D>& out) {
    if (Physics2DModule* m = Physics2DModule::current()) m->imageContacts(out);
    else out.clear();
}

}  // namespace engine
