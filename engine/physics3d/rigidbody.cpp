/*
 * Forwards velocity, force and state calls from the component to its live Bullet body. Every call
 * looks the body up afresh and copes with there being none: readers return zero or asleep, writers
 * do nothing. Writers wake the body before changing it, and an explosion is reduced to one push
 * through addForce.
 */
#include "engine/physics3d/rigidbody.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/member_impl.hpp"
#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.passive();  // the watch checks that 3D bodies sleep or are kinematic
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
}

namespace {
// The result may be null, so callers test it, and none of them keeps the pointer beyond the call.
btRigidBody* liveBody(const Rigidbody& rb) { return physics::bodyOf<Physics3DModule>(rb); }
}  // namespace

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = liveBody(*this);
    return b ? toGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (btRigidBody* b = liveBody(*this)) {
        // Bullet does not integrate a sleeping body, so without waking it the new velocity would
        // have no effect.
        b->activate(true);
        b->setLinearVelocity(toBt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = liveBody(*this);
    return b ? toGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (btRigidBody* b = liveBody(*this)) {
        b->activate(true);
        b->setAngularVelocity(toBt(w));
    }
}

glm::vec3 Rigidbody::position() const {
    btRigidBody* b = liveBody(*this);
    return b ? toGlm(b->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = liveBody(*this);
    // Without a body there is nothing to simulate, which counts as sleeping.
    return !b || !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = liveBody(*this)) b->activate(true);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = liveBody(*this);
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
        // Bullet multiplies the force by the inverse mass when it steps, so dividing here cancels
        // the mass: at mass 2, a request of 6 becomes a force of 12 and again an acceleration of
        // 6.
        case ForceMode::Acceleration: b->applyCentralForce(toBt(force) / b->getInvMass()); break;
        case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(force)); break;
    }
}

void Rigidbody::addExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = liveBody(*this);
    if (!b) return;
    glm::vec3 p = toGlm(b->getWorldTransform().getOrigin());
    float distance = glm::length(p - centre);
    if (radius > 0.0f && distance >= radius) return;
    // At distance 4 with radius 10 the factor is 0.6, so a force of 50 pushes with 30. Without a
    // positive radius there is no falloff.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the falloff keeps the true distance. A body 3 to
    // the side with a modifier of 4 is pushed along (0.6, 0.8, 0).
    glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 dir = p - from;
    float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);  // at the centre: straight up
    // The kinematic check and the waking happen in addForce.
    addForce(dir * (force * falloff), mode);
}

// Instantiates the base template here, where member_impl.hpp is included.
template class physics::Member<Rigidbody, Physics3DModule>;

}  // namespace engine
