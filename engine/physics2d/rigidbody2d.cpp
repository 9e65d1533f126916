/*
 * Exposes a 2D rigidbody's settings to the type registry and forwards its motion calls to the
 * Box2D body. Settings stay in plain fields here, while velocity, position and sleep state are
 * read from and written to the body, which each call looks up afresh through liveBody. Without a
 * body, getters return zero or false and the other motion calls do nothing.
 */
#include "engine/physics2d/rigidbody2d.hpp"

#include <glm/gtc/constants.hpp>

#include "engine/core/type_registry.hpp"
#include "engine/physics/member_impl.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.passive();  // the watch reads bodies from the physics world itself
    t.property("bodyType", &Rigidbody2D::bodyTypeName, &Rigidbody2D::setBodyTypeName);
    t.field("mass", &Rigidbody2D::mass);
    t.field("useAutoMass", &Rigidbody2D::useAutoMass);
    t.field("gravityScale", &Rigidbody2D::gravityScale);
    t.field("linearDrag", &Rigidbody2D::linearDrag);
    t.field("angularDrag", &Rigidbody2D::angularDrag);
    t.field("fixedRotation", &Rigidbody2D::fixedRotation);
}

std::string Rigidbody2D::bodyTypeName() const {
    switch (bodyType) {
        case BodyType2D::Dynamic: return "dynamic";
        case BodyType2D::Kinematic: return "kinematic";
        case BodyType2D::Static: return "static";
    }
    // Reached only if bodyType holds a value outside the enum.
    return "dynamic";
}

void Rigidbody2D::setBodyTypeName(std::string name) {
    // Names match exactly, case included; an unknown one throws before bodyType is touched, so the
    // old type stays.
    if (name == "dynamic") bodyType = BodyType2D::Dynamic;
    else if (name == "kinematic") bodyType = BodyType2D::Kinematic;
    else if (name == "static") bodyType = BodyType2D::Static;
    else throw FieldError("expected \"dynamic\", \"kinematic\" or \"static\", got \"" + name + "\"");
}

namespace {
b2Body* liveBody(const Rigidbody2D& rb) { return physics::bodyOf<Physics2DModule>(rb); }
}  // namespace

glm::vec2 Rigidbody2D::velocity() const {
    b2Body* b = liveBody(*this);
    return b ? glm::vec2(b->GetLinearVelocity().x, b->GetLinearVelocity().y) : glm::vec2(0.0f);
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    if (b2Body* b = liveBody(*this)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = liveBody(*this);
    // Box2D works in radians: pi per second reads as 180.
    return b ? glm::degrees(b->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = liveBody(*this)) b->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::position() const {
    b2Body* b = liveBody(*this);
    return b ? glm::vec2(b->GetPosition().x, b->GetPosition().y) : glm::vec2(0.0f);
}

bool Rigidbody2D::isAwake() const {
    b2Body* b = liveBody(*this);
    return b && b->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (b2Body* b = liveBody(*this)) b->SetAwake(true);
}

void Rigidbody2D::sleep() {
    // Putting a Box2D body to sleep also zeroes its velocities and pending forces.
    if (b2Body* b = liveBody(*this)) b->SetAwake(false);
}

void Rigidbody2D::addForce(glm::vec2 force, ForceMode2D mode) {
    b2Body* b = liveBody(*this);
    if (!b) return;
    // With mass 2, an impulse of 4 changes velocity by 2 at once, while a force of 4 adds 0.04
    // over a 0.02 s step. Both wake the body, and Box2D ignores both unless it is dynamic.
    if (mode == ForceMode2D::Force) b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

// Instantiated here, where the module's full definition is included; the header only
// forward-declares it.
template class physics::Member<Rigidbody2D, Physics2DModule>;

}  // namespace engine
