#pragma once
// Collider: common base of the 3D collider components. A solid collider joins the Rigidbody
// on its object or the nearest ancestor, or else is a static object of its own. A trigger
// collider is always a zone of its own that follows its transform; zones report colliders
// entering and leaving them when at least one side moves with a Rigidbody. Two zones never
// see each other. Shape and trigger fields may change at any time; the bridge rebuilds the
// collision object before the next step. Pointers returned by queries are valid this frame.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Rigidbody;
template <class T> class TypeBuilder;

// Geometry of a collider in the frame of the collision object that carries it.
struct ShapeDesc3D {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere
    bool operator==(const ShapeDesc3D&) const = default;
};

class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";
    static void describe(TypeBuilder<Collider>& t);

    glm::vec3 center{0.0f};
    bool isTrigger = false;

    // The rigidbody this collider moves with, or none.
    Rigidbody* attachedRigidbody() const;

    // Geometry when the collider's own space maps into the carrier's frame by rel (the
    // chain of local transforms below the carrier, scaled by the carrier object's scale).
    virtual ShapeDesc3D shape(const glm::mat4& rel) const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics3DModule;
    int colliderId_ = -1;
    unsigned long long moduleSerial_ = 0;
};

}  // namespace engine
