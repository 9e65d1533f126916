#pragma once
// Renderer: the drawing module. Owns the SDL renderer (a window's, or a software renderer on
// a surface in headless runs), the sprite cache, the camera list and the frame's draw order:
// world (sprite renderers and particles, by sorting layer and order, through the main
// camera), immediate-mode lines, onPostRender, then the interface (drawn by the ui module
// through the screen-space calls below), then the overlay sorting layers, then onGUI; the
// calls are recorded and played at the end (engine/render/frame_recording). Screen coordinates given to the
// screen-space calls are pixels with the origin at the BOTTOM LEFT, as touches are.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/value.hpp"
#include "engine/runtime/module.hpp"
#include "engine/runtime/screen.hpp"

namespace engine {

class Sprite;
class Picture;

struct ScreenRect {  // bottom-left origin, pixels
    float x = 0, y = 0, w = 0, h = 0;
};

// Copies a whole texture to dst (SDL coordinates), turned by angleDeg clockwise about centre
// (the middle when none) and mirrored by flip; the cheapest way SDL offers for it. With the
// sprite whose texture it is, a copy that is neither turned, mirrored nor scaled is cut to the
// output first and blended only when the part shown is not opaque (a backdrop larger than the
// screen whose last, part-covered row lies off it is copied, not blended).
void copyTexture(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, double angleDeg,
                 const SDL_FPoint* centre, SDL_RendererFlip flip, const Sprite* sprite = nullptr);
// For a copy that is neither turned, mirrored nor scaled (src as large as at, cut to whole
// pixels, as the renderer places it): both cut to the part that lands on the output, at then
// on whole pixels. False, leaving both, when none of it does or the copy would be scaled.
bool cutToOutput(SDL_Renderer* r, SDL_Rect& src, SDL_FRect& at);

class Renderer : public Module, public Screen {
public:
    static Renderer* get();  // the engine's renderer, or none

    virtual SDL_Renderer* sdl() const = 0;
    // Output size in pixels (the drawable size on high-DPI displays).
    int width() const override = 0;
    int height() const override = 0;

    // Screen-space drawing for the interface layer. angleDeg turns about the rect's centre,
    // counter-clockwise on screen (as a z rotation does in the world).
    virtual void drawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint, double angleDeg = 0.0,
                            bool flipX = false, bool flipY = false) = 0;
    // The texture must live until the frame is presented (destroy it with
    // draw::destroyTexture), and one whose pixels change must count as new
    // (draw::textureMade()): frames equal to the last are not made again.
    virtual void drawTexture(SDL_Texture* tex, const ScreenRect& dst, Color tint, double angleDeg = 0.0) = 0;
    virtual void fillRect(const ScreenRect& dst, Color color) = 0;
    // Whether fillRect(dst, color) would hide everything drawn before it in the frame (an
    // opaque box over the whole screen): what lies under it need not be drawn at all.
    virtual bool fillHidesScreen(const ScreenRect& dst, Color color) const = 0;
    virtual void drawRectOutline(const ScreenRect& dst, Color color) = 0;

    // Drawing on demand: a frame is drawn only when something looks at it. Headless renderers
    // start on demand, windowed ones draw every frame. On demand, a frame is drawn when
    // requestFrame() asked for it, when the frame-wanted check says so as its drawing begins,
    // or when a capture reads a frame that was not drawn (it is drawn then, from the state of
    // that moment). World renderers, the interface, ads, onPostRender and onGUI run only in
    // drawn frames: they are for drawing, never for game state. Layout runs every frame.
    virtual void setDrawOnDemand(bool onDemand) = 0;
    virtual bool drawOnDemand() const = 0;
    // Draws the current frame if its drawing has not begun yet, else the next one.
    virtual void requestFrame() = 0;
    // Asked once as each frame's drawing begins (on demand only); true draws the frame.
    virtual void setFrameWanted(std::function<bool()> wanted) = 0;
    // Whether the current frame is (being) drawn; from the start of one frame's drawing to the
    // next's.
    virtual bool frameDrawn() const = 0;

    // The last drawn frame. Valid from the end of one frame's drawing until the next frame
    // starts drawing (end-of-frame routines and the runner between frames read it there).
    // Writes it as PNG; false (and an error line naming the path) when that fails.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Pixels of a rectangle of the last frame, origin bottom left; parts outside the screen
    // read as transparent black. None for an empty rectangle.
    virtual std::shared_ptr<Picture> captureRect(int x, int yFromBottom, int w, int h) = 0;

    // Windowed runs only (no-ops headless): switches desktop fullscreen on and off.
    virtual void toggleFullscreen() = 0;
    virtual SDL_Window* window() const = 0;  // none when headless
};

}  // namespace engine
