#pragma once
// Conversions between the engine's glm values and Box2D's, for the 2D bridge's sources.
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

// Rotation about z of a world rotation; tilt about x or y is ignored by the 2D world.
inline float zAngle(const glm::quat& q) {
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

}  // namespace engine
