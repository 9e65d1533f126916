#pragma once
// RenderModule: the Renderer the engine installs. Headless, it draws with SDL's software
// renderer into a surface of the configured screen size (no video subsystem, same bytes on
// every run). Windowed, it opens the resizable high-DPI window "Shamble" with an
// accelerated, vsynced renderer (software if that fails) and draws each frame into a
// target texture first, so the finished frame can still be read after it was presented.
// Frame order: drawWorld() clears to the main camera's background, draws world renderers
// sorted by (sorting layer, order in layer, creation), the queued world lines, then calls
// onPostRender; the ui module draws in drawInterface(); present() draws the overlay layers
// ("Particles", "UI") over the interface, calls onGUI, draws the screen boxes and presents.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/world_view.hpp"

namespace engine {

struct EngineConfig;
class WorldRenderer;
namespace draw {
class FrameRecording;
}

class RenderModule : public Renderer {
public:
    // Throws std::runtime_error when no renderer at all can be made.
    explicit RenderModule(const EngineConfig& config);
    ~RenderModule() override;

    const char* moduleName() const override { return "render"; }
    void beginFrame() override { frameDrawn_ = false; }
    void drawWorld() override;
    void present() override;

    // Headless, the screen and its renderer are made at the first call (or drawn frame).
    SDL_Renderer* sdl() const override;
    int width() const override;
    int height() const override;
    SDL_Window* window() const override { return window_; }
    bool headless() const { return window_ == nullptr; }
    // Headless: the configured screen size may change (a test turning a phone); the screen is
    // made again at that size at the next drawn frame.
    void followConfiguredSize();

    void drawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint, double angleDeg = 0.0,
                    bool flipX = false, bool flipY = false) override;
    void drawTexture(SDL_Texture* tex, const ScreenRect& dst, Color tint, double angleDeg = 0.0) override;
    void fillRect(const ScreenRect& dst, Color color) override;
    bool fillHidesScreen(const ScreenRect& dst, Color color) const override;
    void drawRectOutline(const ScreenRect& dst, Color color) override;

    bool saveScreenshot(const std::string& path) override;
    std::shared_ptr<Picture> captureRect(int x, int yFromBottom, int w, int h) override;
    void toggleFullscreen() override;

    void setDrawOnDemand(bool onDemand) override { onDemand_ = onDemand; }
    bool drawOnDemand() const override { return onDemand_; }
    void requestFrame() override { requested_ = true; }
    void setFrameWanted(std::function<bool()> wanted) override { wanted_ = std::move(wanted); }
    bool frameDrawn() const override { return frameDrawn_; }
    // Frames drawn since the renderer was made.
    long long framesDrawn() const { return framesDrawn_; }
    // Of those, the frames whose pixels were made: a frame that would look exactly like the
    // last one made is not made again (engine/render/frame_recording).
    long long framesPlayed() const { return framesPlayed_; }
    // Whether such frames are skipped (on unless turned off: benchmarks make every frame).
    void setSkipUnchanged(bool skip) { skipUnchanged_ = skip; }

    // Number of world renderers drawn in the last frame.
    int drawnLastFrame() const { return drawn_; }

private:
    bool makeScreen();  // the headless screen surface and renderer, made once; false if it cannot be
    void setWindowIcon();  // the game's icon from assets/icons, drawn for the window manager
    void openWindow(const EngineConfig& config);
    void updateOutputSize();
    void callHook(bool postRender);
    // Draws the current frame now if it was skipped (captures read a real frame).
    void ensureDrawn();
    // Reads a rectangle of the finished frame (SDL coordinates) as RGBA32, row by row.
    bool readPixels(const SDL_Rect& r, void* out, int pitch);
    static int watchWindow(void* self, SDL_Event* e);

    SurfaceHandle surface_;  // headless target
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TextureHandle frame_;  // windowed: the frame being drawn
    bool ownsVideo_ = false;
    bool screenFailed_ = false;
    int width_ = 0;
    int height_ = 0;
    int drawn_ = 0;
    bool onDemand_ = false;
    bool requested_ = false;
    bool readWanted_ = false;  // this frame was asked for: something reads it
    std::function<bool()> wanted_;
    // This frame's drawing began (or a capture drew it). Cleared at each frame's start: a
    // fast-forwarded frame that is not drawn must not pass for the last drawn one, or a
    // capture in it reads that older picture.
    bool frameDrawn_ = false;
    bool inDraw_ = false;      // between drawWorld() and the end of present()
    long long framesDrawn_ = 0;
    long long framesPlayed_ = 0;
    bool exposed_ = false;  // the window must show its frame again
    bool softwareWindow_ = false;  // a window the software renderer draws on directly
    bool skipUnchanged_ = true;
    std::unique_ptr<draw::FrameRecording> recording_;
    std::vector<Ref<WorldRenderer>> overlay_;  // this frame's overlay-layer renderers, in order
    WorldView view_;                           // this frame's camera view
};

}  // namespace engine
