#pragma once
// The 2D world's state as bytes, for telling whether a run repeats itself exactly: two
// images are equal when the world holds the same bodies, fixtures and contacts in the same
// state (poses, velocities, settings, sleep, broad-phase boxes, contact impulses), so that
// its next steps go alike. The bytes are the world's own values as they are, not rounded;
// they mean nothing outside such a comparison.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct BodyImage2D {
    int id = 0;  // the body's id, the same for its whole life
    bool isStatic = true;
    GameObject* object = nullptr;  // what the body moves (a rigidbody's object, or a collider's); none if unknown
    // Static bodies (only with statics asked for): pose, enabled, fixtures. Others: type,
    // pose, velocities, flags, settings, mass, fixtures with their broad-phase boxes.
    std::string state;
    bool hasBox = false;
    glm::vec4 box{0.0f};  // x0, y0, x1, y1: the fixtures' bounds at the body's pose (not for static bodies)
};

struct ContactImage2D {
    int bodyA = 0, bodyB = 0;
    bool staticA = false, staticB = false;
    std::string state;  // the fixtures' ids, flags, friction, restitution, manifold and impulses
};

struct WorldImage2D {
    glm::vec2 gravity{0.0f};
    std::vector<BodyImage2D> bodies;  // in the world's own order
};

}  // namespace engine
