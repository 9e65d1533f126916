#pragma once
// Ray: a half-line in world space, as a camera casts through a screen point.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
