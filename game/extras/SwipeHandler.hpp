#pragma once
// SwipeHandler: the level select's drag handler. It follows the first touch on the screen:
// while the finger moves sideways the pages follow through LevelMenu::move, and when the
// touch ends (or is cancelled) the drag becomes a signed flick force for
// LevelMenu::swipePage, which decides the page. Touch positions are kept as (x, 0, y).
// It reads InputHelper's touches, so a mouse drag pages as a finger does; it needs
// "Canvas" with a LevelMenu.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/touch.hpp"

namespace game {

class LevelMenu;

class SwipeHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "SwipeHandler";
    static void describe(engine::TypeBuilder<SwipeHandler>& t);

    bool handleSwipes = true;
    float maxForce = 15.0f;
    glm::vec3 finalPosition{0.0f};
    glm::vec3 startpos{0.0f};
    glm::vec3 endpos{0.0f};
    glm::vec3 oldpos{0.0f};
    float length = 0.0f;
    float startTime = 0.0f;
    bool SW = false;
    engine::Ref<LevelMenu> levelMenu;

    bool isSwiping() const { return SW || length != 0.0f; }

    void start() override;
    void update() override;

    // One frame of drag handling for a touch, at game time now with a last frame of dt
    // seconds. update() feeds it the first touch.
    void handleTouch(const engine::Touch& touch, float now, float dt);

    // The flick force of a finished drag: length over the drag's duration, bounded by
    // maxForce. A drag without duration (ended in the instant it began, or while the game
    // clock stood still) has no flick: 0.
    static float flickForce(float length, float duration, float maxForce);
};

}  // namespace game
