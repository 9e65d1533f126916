/*
 * Forwards the static physics calls to the 3D module running at the time of the call, converting
 * vectors between glm and Bullet for gravity.
 */
#include "engine/physics3d/physics3d.hpp"

#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

std::vector<Collider*> Physics3D::overlapSphere(glm::vec3 centre, float radius) {
    Physics3DModule* m = Physics3DModule::current();
    return m ? m->overlapSphere(centre, radius) : std::vector<Collider*>{};
}

std::optional<RaycastHit> Physics3D::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    Physics3DModule* m = Physics3DModule::current();
    return m ? m->raycast(origin, direction, maxDistance) : std::nullopt;
}

glm::vec3 Physics3D::gravity() {
    Physics3DModule* m = Physics3DModule::current();
    // The fallback matches the gravity the module gives a new world.
    return m ? toGlm(m->world().getGravity()) : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics3D::setGravity(glm::vec3 g) {
    // Without a running module the value is dropped, not kept for a later one.
    if (Physics3DModule* m = Physics3DModule::current()) m->world().setGravity(toBt(g));
}

}  // namespace engine
