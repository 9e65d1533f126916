#pragma once
// TouchCreator: builds a touch record field by field, for touches that code makes itself
// (the mouse's touch in InputHelper). Every field starts at zero; Create() hands out an
// independent copy, so later changes to the creator do not reach records already given out.
#include <glm/glm.hpp>

#include "engine/input/touch.hpp"

namespace game {

class TouchCreator {
public:
    TouchCreator() { touch.phase = engine::TouchPhase::Began; }

    float deltaTime() const { return touch.deltaTime; }
    void setDeltaTime(float v) { touch.deltaTime = v; }
    int tapCount() const { return touch.tapCount; }
    void setTapCount(int v) { touch.tapCount = v; }
    engine::TouchPhase phase() const { return touch.phase; }
    void setPhase(engine::TouchPhase v) { touch.phase = v; }
    glm::vec2 deltaPosition() const { return touch.deltaPosition; }
    void setDeltaPosition(glm::vec2 v) { touch.deltaPosition = v; }
    int fingerId() const { return touch.fingerId; }
    void setFingerId(int v) { touch.fingerId = v; }
    glm::vec2 position() const { return touch.position; }
    void setPosition(glm::vec2 v) { touch.position = v; }
    glm::vec2 rawPosition() const { return touch.rawPosition; }
    void setRawPosition(glm::vec2 v) { touch.rawPosition = v; }

    engine::Touch Create() const { return touch; }

    engine::Touch touch;
};

}  // namespace game
