#pragma once
// Collision2D: one beginning contact between two solid 2D colliders, as seen from one side.
// Built by the 2D physics bridge after a step and handed to onCollisionEnter2D; it is only
// valid during that call. Trigger (sensor) colliders never produce one.
#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Collider2D;

struct Collision2D {
    Ref<Collider2D> collider;       // the other collider
    Ref<GameObject> gameObject;     // the other collider's object
    Ref<Collider2D> otherCollider;  // the receiving side's own collider
    glm::vec2 point{0.0f};          // world contact point (mean of the manifold points)
    glm::vec2 normal{0.0f};         // unit normal from the own collider towards the other
    // Velocity of the other body minus that of the own body at the contact point, taken
    // before the step resolved the contact (so it carries the impact speed).
    glm::vec2 relativeVelocity{0.0f};
};

}  // namespace engine
