#pragma once
// Physics3D: queries and settings of the running 3D world. Queries first bring collision
// objects up to date with moved transforms. They see every layer and trigger zones too.
// Returned pointers are valid for the current frame only. Without an installed 3D physics
// module every query finds nothing.
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ray_hit.hpp"

namespace engine {

class Collider;
class Module;

using RaycastHit = physics::RayHit<Collider, glm::vec3>;

class Physics3D {
public:
    // Every collider overlapping the sphere.
    static std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius);
    // The nearest collider along the ray within maxDistance.
    static std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity());
    static glm::vec3 gravity();
    static void setGravity(glm::vec3 g);
};

// The 3D physics module (the bridge to its physics world), for the engine to install.
std::unique_ptr<Module> makePhysics3DModule();

}  // namespace engine
