#pragma once
// DoorCloseEvent: the cue of the win board that the closing doors give. When the level is won
// and the door it watches has reached its closed x, it sends "doorClosed" to its own object
// once (winpanel there shows the star row). Stands in for a door animation's event; it does
// nothing before a win and nothing twice.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class DoorCloseEvent : public engine::Component {
public:
    static constexpr const char* kTypeName = "DoorCloseEvent";
    static void describe(engine::TypeBuilder<DoorCloseEvent>& t);

    engine::Ref<engine::GameObject> door;  // set in the scene
    float closedX = -357.0f;               // the door's local x when shut
    bool sent = false;

    void lateUpdate() override;
};

}  // namespace game
