#pragma once
// BackChain: what the back key (Escape, a phone's back button, a gamepad's B) does in the
// current scene. The music object calls stepBack() when the key goes down.
//
// In a level it never lets the level run on behind a menu: a running level pauses as the
// pause button does, the pause menu resumes, and the win or fail panel leaves for level
// select as its Levels button does. Each of these presses the scene's own button, so the
// click sound and the button's binding are exactly those of a tap. Outside levels it steps
// back one screen: the exit dialog closes as No, the title's shop panel returns to the title,
// the title opens the exit dialog, level select, help, the demo, the sandbox and the
// placeholder screens return towards the title; level select's "My levels" panel closes first; the editor steps back
// through its own panels and asks before unsaved work is left.
#include <string>

namespace game {

namespace BackChain {

void stepBack();

// Presses the active, interactable button at this path or name through its click event;
// false when there is none.
bool pressButton(const std::string& pathOrName);

}  // namespace BackChain

}  // namespace game
