#pragma once
// WorldStops: what keyboard and gamepad focus needs from the world to reach objects that are
// not part of the interface: where a tap on the object lands on screen, and a press on it.
// The world picker provides it (it sits above the interface); without one, focus moves over
// interface controls only.
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class GameObject;

class WorldStops {
public:
    virtual std::optional<glm::vec2> stopPoint(const GameObject& obj) const = 0;
    virtual void pressStop(GameObject& obj) = 0;

protected:
    ~WorldStops() = default;
};

}  // namespace engine
