#pragma once
// WorldView: the mapping from world units to screen pixels that the main camera gives one
// frame: orthographic, no camera rotation, z ignored. Screen points have the origin at the
// bottom left; SDL points (what SDL draws with) at the top left.
#include <glm/glm.hpp>

namespace engine {

struct WorldView {
    glm::vec2 center{0.0f};      // world point at the screen's centre
    float pixelsPerUnit = 72.0f;  // screen pixels per world unit
    int screenWidth = 1280;
    int screenHeight = 720;

    glm::vec2 toScreen(glm::vec3 world) const {
        return {(world.x - center.x) * pixelsPerUnit + screenWidth * 0.5f,
                (world.y - center.y) * pixelsPerUnit + screenHeight * 0.5f};
    }
    glm::vec2 toSdl(glm::vec3 world) const {
        glm::vec2 s = toScreen(world);
        return {s.x, static_cast<float>(screenHeight) - s.y};
    }
    glm::vec2 toWorld(glm::vec2 screen) const {
        return {(screen.x - screenWidth * 0.5f) / pixelsPerUnit + center.x,
                (screen.y - screenHeight * 0.5f) / pixelsPerUnit + center.y};
    }
};

}  // namespace engine
