#pragma once
// FocusTarget: marks a world object (a collider the player taps) as a stop for keyboard and
// gamepad focus. Pressing it sends the object the same onMouseDown a tap on its collider
// would. Interface controls need no marker: every interactable Selectable is a stop.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class FocusTarget : public Component {
public:
    static void describe(class TypeBuilder<FocusTarget>& t);

    // Enabled targets on active objects, in the order they were enabled.
    static const std::vector<FocusTarget*>& enabledTargets();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace engine
