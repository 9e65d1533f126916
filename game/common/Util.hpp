#pragma once
// Util: class-wide helpers for scene code: the point of the world plane z = 0 under a
// screen position, making, copying and hiding objects by name, and offset positions.
// Placed in a scene it does nothing. A name that no active object bears, or a missing
// camera, gives none or does nothing (one warning), never a crash.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Util : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Util>&) {}

    static constexpr const char* MOVE_BY = "MoveBy";
    static constexpr const char* SCALE_TO = "ScaleTo";
    static constexpr const char* MOVE_TO = "MoveTo";

    // The point of z = 0 under screenPos (pixels, origin bottom left) seen through the main
    // camera. A locked axis keeps dragobject's own screen coordinate on that axis. None
    // without a main camera or an object, or when the camera ray runs parallel to the plane.
    static std::optional<glm::vec3> GetWorldPos(glm::vec2 screenPos, const engine::GameObject* dragobject,
                                                bool locky, bool lockx);
    // A new empty object "shadow", a sibling of sibling, at local position pos. The text and
    // number are accepted for callers that pass them and take no part.
    static engine::GameObject* createSp(const engine::GameObject* sibling, glm::vec3 pos, const std::string& text = {},
                                        int number = 0);
    // A top-level copy of the object named srcName at world position pos, turned as the
    // source is; none when no active object has that name.
    static engine::GameObject* copyObj(const std::string& srcName, glm::vec3 pos);
    // Switches only the drawing of the named object (its world renderer, else its interface
    // graphic); the object and its children stay active.
    static void showHideUI(const std::string& objName, bool isVisible);
    static glm::vec3 AddPos(glm::vec3 originPos, float addX, float addy, float addz);

    // Kept for scene code that calls them: they check their arguments and start nothing.
    static void delay(const engine::GameObject* g, float timelong, const std::string& callback);
    static void tween(const std::string& type, const engine::GameObject* g, float timelong,
                      const std::vector<std::string>& xyz, const std::vector<float>& to, const std::string& callback,
                      const std::string& easetype);
};

}  // namespace game
