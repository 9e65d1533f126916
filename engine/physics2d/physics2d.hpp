#pragma once
// Physics2D: queries and settings of the running 2D world. Every query first moves bodies
// to transforms moved since the last step; changed collider sizes and scales take effect
// at the next step. Returned collider pointers are
// valid for the current frame only; keep a Ref for longer. Without an installed 2D physics
// module every query returns nothing.
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/ray_hit.hpp"

namespace engine {

class Collider2D;
class Module;
struct WorldImage2D;
struct ContactImage2D;

struct RaycastHit2D : physics::RayHit<Collider2D, glm::vec2> {
    float fraction = 0.0f;  // of the cast length
};

class Physics2D {
public:
    // Every collider the ray crosses within distance, nearest first. A collider that
    // contains the origin is not reported. A zero direction or distance finds nothing.
    static std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity());
    // Colliders overlapping the axis-aligned rectangle with these two opposite corners,
    // tested exactly (solid shapes carry Box2D's 0.01 m skin).
    static std::vector<Collider2D*> overlapAreaAll(glm::vec2 cornerA, glm::vec2 cornerB);
    static std::vector<Collider2D*> overlapPointAll(glm::vec2 point);
    static std::vector<Collider2D*> overlapCircleAll(glm::vec2 centre, float radius);

    static glm::vec2 gravity();
    static void setGravity(glm::vec2 g);

    // The world's state as bytes, for the check that a run repeats itself (world_image2d.hpp);
    // static bodies' own state only when withStatics. False, and nothing written, without a
    // 2D module.
    static bool image(WorldImage2D& out, bool withStatics);
    static void imageContacts(std::vector<ContactImage2D>& out);
};

// The 2D physics module (the bridge to its physics world), for the engine to install.
std::unique_ptr<Module> makePhysics2DModule();

}  // namespace engine
