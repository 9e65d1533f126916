#pragma once
// WorldPicker: turns a screen point into the world object under it, for presses on
// colliders and for input scripts that tap an object by name. It sits above input, physics
// and drawing: it reads presses, asks the physics worlds and uses the main camera. A press goes to the topmost
// 2D collider under it (drawn on top by its sprite's sorting layer and order, then nearest
// the camera) and to the nearest 3D collider the camera's ray meets; each gets onMouseDown
// on every enabled component. Needs a main camera; without one nothing is hit.
#include <functional>

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

class WorldPicker {
public:
    // The objects a press at this screen point reaches (at most one 2D, one 3D), topmost first.
    // With a reach (a finger's press, in pixels), a press that meets no tappable 2D object
    // (one with a FocusTarget: what keyboard focus can reach) goes to the tappable one nearest
    // the point within that reach, so a small block on a phone is still a finger wide.
    static std::vector<GameObject*> objectsAt(glm::vec2 screen, float reachPixels = 0.0f);
    // A finger's reach: 18 points beyond an object's shape, so a press within half a finger
    // (22 points) of a zombie's middle, the narrowest tappable thing, still reaches it.
    static float fingerReachPixels();
    // Calls onMouseDown on every active, enabled component of the object (components added
    // or destroyed by those calls are handled safely).
    static void sendMouseDown(GameObject& obj);
    // Where a tap on the object lands on screen: the centre of its interface rectangle,
    // else of its collider, else its position, through the main camera.
    static std::optional<glm::vec2> screenPointOf(const GameObject& obj);

    // Told of every object a press reaches, before its handlers run (a recorder of the
    // player's taps); none by default. Set to none to stop.
    using PressObserver = std::function<void(GameObject&)>;
    static void setPressObserver(PressObserver observer);
};

}  // namespace engine
