#pragma once
// Rigidbody2D: makes its object (and the colliders on it and below it) one Box2D body.
// The settings are plain fields; the bridge applies changed values before each step and
// before any velocity or force call. Velocity and sleep state live in the body, so they read
// as zero / asleep while the component is disabled. Units: metres, seconds, degrees for
// angular velocity (as the transform's euler angles).
#include <glm/glm.hpp>
#include <string>

#include "engine/physics/member.hpp"

namespace engine {

class Physics2DModule;

enum class BodyType2D { Dynamic, Kinematic, Static };
// Force: newtons applied over the next step. Impulse: an immediate change of momentum.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public physics::Member<Rigidbody2D, Physics2DModule> {
public:
    static constexpr const char* kTypeName = "Rigidbody2D";
    static void describe(TypeBuilder<Rigidbody2D>& t);

    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1.0f;          // used unless useAutoMass
    bool useAutoMass = false;   // mass from the colliders' density and area
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;

    // "dynamic", "kinematic" or "static"; an unknown name throws FieldError.
    std::string bodyTypeName() const;
    void setBodyTypeName(std::string name);

    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;  // the body's world position (the transform's after a step)
    bool isAwake() const;
    void wakeUp();
    void sleep();
    void addForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

};

}  // namespace engine
