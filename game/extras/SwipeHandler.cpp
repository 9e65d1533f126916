/*
 * Follows one touch through its phases and turns it into calls on the LevelMenu found in start().
 * Movement steps go to move() as they happen, measured from oldpos. The end of the touch goes to
 * swipePage(), measured from startpos and startTime, so a Began must come first for those values
 * to belong to the current drag.
 */
#include "game/extras/SwipeHandler.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/common/InputHelper.hpp"
#include "game/ui/LevelMenu.hpp"

namespace game {

void SwipeHandler::describe(engine::TypeBuilder<SwipeHandler>& t) {
    t.field("handleSwipes", &SwipeHandler::handleSwipes);
    t.field("maxForce", &SwipeHandler::maxForce);
    t.field("finalPosition", &SwipeHandler::finalPosition);
    t.field("startpos", &SwipeHandler::startpos);
    t.field("endpos", &SwipeHandler::endpos);
    t.field("oldpos", &SwipeHandler::oldpos);
    t.field("length", &SwipeHandler::length);
    t.field("startTime", &SwipeHandler::startTime);
    t.field("SW", &SwipeHandler::SW);
}

void SwipeHandler::start() {
    engine::GameObject* canvas = engine::GameObject::find("Canvas");
    levelMenu = engine::Ref(canvas ? canvas->getComponent<LevelMenu>() : nullptr);
    if (!levelMenu) engine::log::warning("SwipeHandler on " + where() + ": no LevelMenu on a scene object 'Canvas'; drags do nothing");
}

void SwipeHandler::update() {
    const std::vector<engine::Touch> touches = InputHelper::GetTouches();
    // With no touch the drag fields keep the values of the last one; the next Began resets them.
    if (touches.empty()) return;
    handleTouch(touches.front(), static_cast<float>(engine::Time::time()), static_cast<float>(engine::Time::deltaTime()));
}

float SwipeHandler::flickForce(float length, float duration, float maxForce) {
    // The negated comparison catches a NaN duration as well as zero and negative ones. Otherwise a
    // length of 30 over 0.5 seconds would be 60, and is cut to 15 at the default maxForce.
    if (!(duration > 0.0f) || !std::isfinite(length)) return 0.0f;
    return std::clamp(length / duration, -maxForce, maxForce);
}

void SwipeHandler::handleTouch(const engine::Touch& touch, float now, float dt) {
    const glm::vec3 p(touch.position.x, 0.0f, touch.position.y);
    LevelMenu* menu = levelMenu.get();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startTime = now;
            length = 0.0f;
            SW = false;
            finalPosition = glm::vec3(0.0f);
            startpos = p;
            oldpos = startpos;
            break;
        case engine::TouchPhase::Moved: {
            SW = true;
            // A purely vertical step moves no page, but oldpos still advances below, so the next
            // step is measured from there.
            if (handleSwipes && p.x != oldpos.x) {
                const glm::vec3 d = p - oldpos;
                const float m = glm::length(d);
                // The sign comes from x alone, the size from the whole step. 10 pixels to the
                // right with dt 0.02 give v = -0.04, and the factor -200 turns that into move(8),
                // so a drag to the right is positive.
                const float v = (d.x < 0.0f ? m * dt : -m * dt) * 0.2f;
                if (menu) menu->move(v * -200.0f);
            }
            oldpos = p;
            break;
        }
        case engine::TouchPhase::Canceled:
            SW = false;
            // A cancelled touch passes a fixed force, not one worked out from the drag.
            if (menu) menu->swipePage(15.0f);
            break;
        case engine::TouchPhase::Stationary:
            SW = false;
            break;
        case engine::TouchPhase::Ended: {
            endpos = p;
            finalPosition = endpos - startpos;
            const float m = glm::length(finalPosition);
            // 200 pixels to the left with dt 0.02 give -200 * 0.02 * 0.35 = -1.4; over a drag of
            // half a second the force is -2.8.
            length = (finalPosition.x < 0.0f ? -m * dt : m * dt) * 0.35f;
            if (menu) menu->swipePage(flickForce(length, now - startTime, maxForce));
            break;
        }
    }
}

}  // namespace game
