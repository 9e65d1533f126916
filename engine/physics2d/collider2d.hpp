#pragma once
// Collider2D: common base of the 2D collider components. A collider joins the Rigidbody2D on
// its object or the nearest ancestor; without one it is a static body of its own object.
// Shape, material and trigger fields may be changed at any time: the bridge compares them
// before each step (not before queries) and rebuilds the fixture when they differ (which restarts its contacts).
// Pointers to colliders returned by queries are valid for the current frame only.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/physics/bridge_link.hpp"
#include "engine/physics2d/collision2d.hpp"

namespace engine {

class Rigidbody2D;
template <class T> class TypeBuilder;

// Geometry of a collider in the frame of the body that carries it.
struct ShapeDesc2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 center{0.0f};
    glm::vec2 halfExtents{0.5f};  // box
    float angle = 0.0f;           // box, radians
    float radius = 0.5f;          // circle
    bool operator==(const ShapeDesc2D&) const = default;
};

class Collider2D : public Component {
public:
    static constexpr const char* kTypeName = "Collider2D";
    static void describe(TypeBuilder<Collider2D>& t);

    glm::vec2 offset{0.0f};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;  // used for the body's mass only when its Rigidbody2D asks for auto mass

    // The rigidbody this collider moves with, or none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Exact test against the collider's current fixture; false when it has none.
    bool overlapPoint(glm::vec2 worldPoint) const;

    // Geometry for a frame in which the collider's own space maps to body space by rel
    // (the chain of local transforms below the body, scaled by the body object's scale).
    virtual ShapeDesc2D shape(const glm::mat4& rel) const = 0;
    // Where the collider keeps its own fields that shape() reads besides offset (a box's two
    // sides; a circle's radius, and kNoShapeField for the second): while these, offset and the
    // frame are unchanged, so is the shape. The bridge asks once and reads them every step, so
    // the addresses must stay valid for the collider's life.
    virtual std::array<const float*, 2> shapeFields() const = 0;
    static constexpr float kNoShapeField = 0.0f;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    ~Collider2D() override;

private:
    friend class Physics2DModule;
    physics::BridgeLink link_;
};

}  // namespace engine
