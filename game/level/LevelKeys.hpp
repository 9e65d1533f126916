#pragma once
// LevelKeys: the keyboard's shortcuts in a level, on the object "Main" next to the level
// controller. P (or Pause, or a gamepad's Start) pauses a running level and resumes it from
// the pause menu, through the scene's own buttons; R retries the level at any time, as the
// menus' Retry does. Tapping blocks and zombies by keyboard is the focus navigator's work
// (their prefabs carry FocusTarget).
#include "engine/core/component.hpp"

namespace game {

class LevelKeys : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelKeys>& t);

    void update() override;
};

}  // namespace game
