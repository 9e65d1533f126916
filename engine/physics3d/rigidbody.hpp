#pragma once
// Rigidbody: makes its object (with the solid colliders on it and below it) one Bullet body.
// Settings are plain fields, applied before the next step and before any force or velocity
// call. The body's origin is the object's origin, not the centre of mass of its colliders.
// A kinematic body follows its transform only; forces do not move it.
#include <glm/glm.hpp>

#include "engine/physics/member.hpp"

namespace engine {

class Physics3DModule;

// Force and Acceleration act during the next step (and are cleared after it); Impulse and
// VelocityChange change the velocity at once. Acceleration and VelocityChange ignore mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public physics::Member<Rigidbody, Physics3DModule> {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& t);

    float mass = 1.0f;
    float drag = 0.0f;          // fraction of velocity lost per second, roughly v / (1 + drag·dt) a step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(glm::vec3 w);
    glm::vec3 position() const;  // the body's world position
    bool isSleeping() const;
    void wakeUp();

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from centre with force scaled by 1 - distance / radius (nothing beyond
    // radius; a radius of 0 gives the full force everywhere). upwardsModifier lowers the
    // centre the push comes from, so bodies beside it are also lifted.
    void addExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

};

}  // namespace engine
