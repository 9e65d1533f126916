#pragma once
// Lines: immediate-mode lines and boxes, one pixel wide, for the current frame only.
// World lines are projected through the main camera (z ignored) and drawn over the world
// sprites; lines asked for from onPostRender are drawn right after it. Screen boxes are
// interface drawings for onGUI, drawn over everything. Calls outside a run with a renderer
// are dropped. Not for game visuals that must sort with sprites: use a SpriteRenderer.
#include <glm/glm.hpp>

#include "engine/core/value.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/world_view.hpp"

namespace engine {

class Lines {
public:
    static void drawLine(glm::vec3 a, glm::vec3 b, Color color);
    // Outline of the box's x-y rectangle (size is the full extent).
    static void drawBox(glm::vec3 center, glm::vec3 size, Color color);
    // A box in screen pixels, origin bottom left: an outline and an optional fill.
    static void drawScreenBox(const ScreenRect& r, Color outline, Color fill = {0.0f, 0.0f, 0.0f, 0.0f});
    // The same in interface-drawing coordinates (origin top left, y down).
    static void drawGuiBox(float x, float yFromTop, float w, float h, Color outline,
                           Color fill = {0.0f, 0.0f, 0.0f, 0.0f});

    // The render module drains the queues at its points of the frame.
    static void flushWorld(SDL_Renderer* r, const WorldView& view);
    static void flushScreen(Renderer& r);
    static void clear();
    static int pendingWorldLines();
};

}  // namespace engine
