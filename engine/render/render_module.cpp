#include "engine/render/render_module.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/browser.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/image_library.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_renderer.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {
// Milliseconds of rasterising a page frame may spend (see the constructor).
constexpr double kPageRasterBudgetMs = 8.0;
// Rasters above this many pixels are made at half size on a page (a phone's whole screen is
// about this much; only backdrops are drawn larger).
constexpr long long kPageHalvedRasterPixels = 1'000'000;

RenderModule* current = nullptr;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void setDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Whether a GL renderer's driver rasterises on the processor (Mesa's llvmpipe, softpipe,
// swrast): what a display without a graphics card offers.
bool drawsOnTheProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

// Whether the machine shows a graphics card to programs: on Linux, a DRM device (or the
// proprietary driver's own). Without one, every GL a window could get rasterises on the
// processor, and asking for it maps a compiler-sized library only to be dropped again.
bool graphicsCardPresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const char* dev : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(dev, ec)) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

Renderer* Renderer::get() { return current; }

bool cutToOutput(SDL_Renderer* r, SDL_Rect& src, SDL_FRect& at) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0) return false;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (std::max(static_cast<int>(at.w), 1) != src.w || std::max(static_cast<int>(at.h), 1) != src.h) return false;
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::max(0, x + src.w - ow), bottom = std::max(0, y + src.h - oh);
    if (left + right >= src.w || top + bottom >= src.h) return false;
    src = SDL_Rect{src.x + left, src.y + top, src.w - left - right, src.h - top - bottom};
    at = SDL_FRect{static_cast<float>(x + left), static_cast<float>(y + top), static_cast<float>(src.w),
                   static_cast<float>(src.h)};
    return true;
}

void copyTexture(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, double angleDeg, const SDL_FPoint* centre,
                 SDL_RendererFlip flip, const Sprite* sprite) {
    // The software renderer turns every copy through its slow rotating path; a copy that
    // neither turns nor mirrors is a plain blit. A copy that does not turn and whose texture
    // has the drawn size (within a pixel) goes on whole pixels, so nothing is scaled.
    SDL_FRect at = dst;
    SDL_FPoint pivot{};
    int tw = 0, th = 0;
    bool unscaled = false;
    if (angleDeg == 0.0 && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 &&
        std::abs(dst.w - static_cast<float>(tw)) < 1.0f && std::abs(dst.h - static_cast<float>(th)) < 1.0f) {
        unscaled = true;
        at.x = std::floor(dst.x + (dst.w - static_cast<float>(tw)) * 0.5f + 0.5f);
        at.y = std::floor(dst.y + (dst.h - static_cast<float>(th)) * 0.5f + 0.5f);
        at.w = static_cast<float>(tw);
        at.h = static_cast<float>(th);
        if (centre) {
            pivot = SDL_FPoint{centre->x * at.w / dst.w, centre->y * at.h / dst.h};
            centre = &pivot;
        }
    }
    SDL_Rect src{0, 0, tw, th};
    if (angleDeg == 0.0 && flip == SDL_FLIP_NONE && unscaled && sprite && cutToOutput(r, src, at)) {
        Uint8 alpha = 255;
        SDL_GetTextureAlphaMod(tex, &alpha);
        SDL_SetTextureBlendMode(tex, sprite->blendFor(alpha, &src));
        draw::copy(r, tex, &src, &at);
    } else if (angleDeg == 0.0 && flip == SDL_FLIP_NONE)
        draw::copy(r, tex, nullptr, &at);
    else
        draw::copyEx(r, tex, nullptr, &at, angleDeg, centre, flip);
}

RenderModule::RenderModule(const EngineConfig& config) {
    if (config.headless) {
        // The screen surface is made at the first drawn frame (makeScreen): most headless
        // runs draw none, and it is the largest block of memory a run would hold.
        width_ = std::max(config.screenWidth, 1);
        height_ = std::max(config.screenHeight, 1);
    } else {
        openWindow(config);
    }
    onDemand_ = config.headless;
    // A page redraws every frame and a long frame blocks the whole page, so its start-up
    // rasters are spread over frames of a few milliseconds' work each (slow phones take
    // several times what this machine measures).
    if (!config.headless && browser::inBrowser()) {
        Sprite::setRasterBudget(kPageRasterBudgetMs);
        Sprite::setHalvedRasterPixels(kPageHalvedRasterPixels);
    }
    current = this;
    if (window_) SDL_AddEventWatch(&RenderModule::watchWindow, this);
}

int RenderModule::width() const {
    if (!window_ && Runtime::exists()) return std::max(Runtime::get().config().screenWidth, 1);
    return width_;
}

int RenderModule::height() const {
    if (!window_ && Runtime::exists()) return std::max(Runtime::get().config().screenHeight, 1);
    return height_;
}

void RenderModule::followConfiguredSize() {
    if (window_ || (width() == width_ && height() == height_)) return;
    width_ = width();
    height_ = height();
    if (recording_) recording_->forget();
    Sprite::releaseAllTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_.reset();
    recording_.reset();
}

bool RenderModule::makeScreen() {
    followConfiguredSize();
    if (renderer_) return true;
    if (window_ || screenFailed_) return false;
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererHandle renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        log::error(std::string("cannot make the headless screen, nothing is drawn: ") + SDL_GetError());
        screenFailed_ = true;
        return false;
    }
    surface_ = std::move(surface);
    renderer_ = renderer.release();
    return true;
}

SDL_Renderer* RenderModule::sdl() const {
    const_cast<RenderModule*>(this)->makeScreen();
    return renderer_;
}

int RenderModule::watchWindow(void* self, SDL_Event* e) {
    // What the window showed may be gone (uncovered, resized, restored): show it again.
    if (e->type == SDL_WINDOWEVENT)
        switch (e->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: static_cast<RenderModule*>(self)->exposed_ = true; break;
            default: break;
        }
    return 1;
}

void RenderModule::openWindow(const EngineConfig& config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start the video subsystem: ") + SDL_GetError());
        ownsVideo_ = true;
    }
    // With no graphics card the software renderer is chosen at once (SDL_RENDER_DRIVER still
    // picks another), drawing straight into the window's own picture.
    const bool software = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !graphicsCardPresent();
    if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow("Shamble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config.screenWidth, 64), std::max(config.screenHeight, 64),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    setWindowIcon();
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        } else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && drawsOnTheProcessor(renderer_)) {
            // A card the display does not use (a virtual display on a machine with one): the
            // "accelerated" renderer is a rasteriser on the processor behind a GL interface,
            // several times the work of drawing in software straight into the window.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's picture itself, not a GL texture presenting it (SDL's default here);
        // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw std::runtime_error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    }
    // Below this the menus cannot fit their controls without overlapping. Set once the
    // renderer exists: an accelerated renderer may make the system window afresh, and the
    // new one would not carry a minimum set before. A page's canvas is the page's size: a
    // minimum there would stretch the picture over a smaller canvas.
    if (!browser::inBrowser()) SDL_SetWindowMinimumSize(window_, 640, 360);
    updateOutputSize();
}

void RenderModule::setWindowIcon() {
    if (!Runtime::exists()) return;
    const std::string path = Runtime::get().assetPath("icons/shamble.svg");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    const SurfaceHandle icon(rw ? img::LoadSizedSVG_RW(rw, 128, 128) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        log::warning("no window icon: cannot read " + path);
        return;
    }
    SDL_SetWindowIcon(window_, icon.get());
}

RenderModule::~RenderModule() {
    if (current == this) current = nullptr;
    if (window_) SDL_DelEventWatch(&RenderModule::watchWindow, this);
    recording_.reset();
    Lines::clear();
    Sprite::releaseAllTextures();
    frame_.reset();  // textures before their renderer, the renderer before its window or surface
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    surface_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderModule::updateOutputSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    if (points > 0) Application::setPixelsPerPoint(static_cast<float>(w) / static_cast<float>(points));
    // In a page the frame is drawn straight onto the canvas: a target texture there costs a
    // framebuffer check at every switch, twice a frame. A page's picture stays readable until
    // the frame callback returns, which is where captures read it. A software window likewise
    // draws straight into its own picture, which stays readable after it is shown: a frame
    // texture would only cost a screen of memory and a copy a frame.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    softwareWindow_ = software && window_;
    const bool frameTexture = SDL_RenderTargetSupported(renderer_) && !browser::inBrowser() && !software;
    if (w == width_ && h == height_ && (frame_ || !frameTexture)) return;
    width_ = w;
    height_ = h;
    frame_.reset();
    if (recording_) recording_->forget();
    if (frameTexture) {
        frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!frame_) log::warning(std::string("no frame texture, captures read the window: ") + SDL_GetError());
    }
}

void RenderModule::callHook(bool postRender) {
    Runtime::get().callHook(postRender ? Hook::PostRender : Hook::GUI);
}

void RenderModule::drawWorld() {
    frameDrawn_ = (!onDemand_ || requested_ || (wanted_ && wanted_())) && makeScreen();
    readWanted_ = requested_;
    requested_ = false;
    if (!frameDrawn_) {
        drawn_ = 0;
        overlay_.clear();
        return;
    }
    inDraw_ = true;
    ++framesDrawn_;
    Sprite::setDrawnFrame(framesDrawn_);
    updateOutputSize();
    if (frame_) SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!recording_) {
        recording_ = std::make_unique<draw::FrameRecording>();
        recording_->playsWholeFrames(!frame_ && browser::inBrowser());
    }
    // A software window draws on its own picture, which a resize replaces.
    if (surface_) recording_->drawsOnto(surface_.get());
    else if (window_ && !frame_ && softwareWindow_) recording_->drawsOnto(SDL_GetWindowSurface(window_));
    recording_->begin(renderer_);

    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor() : Color(0.0f, 0.0f, 0.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    draw::clear(renderer_);

    drawn_ = 0;
    overlay_.clear();
    if (!cam) {
        Lines::clear();
        callHook(true);
        return;
    }
    RenderContext ctx{renderer_, cam->view()};
    std::vector<WorldRenderer*> list;
    for (WorldRenderer* r : WorldRenderer::all())
        if (r->isActiveAndEnabled()) list.push_back(r);
    std::stable_sort(list.begin(), list.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
        if (a->sortingLayerOrder() != b->sortingLayerOrder()) return a->sortingLayerOrder() < b->sortingLayerOrder();
        return a->orderInLayer() < b->orderInLayer();
    });
    std::vector<Ref<WorldRenderer>> refs;
    for (WorldRenderer* r : list) (SortingLayers::isOverlay(r->sortingLayerOrder()) ? overlay_ : refs).emplace_back(r);
    view_ = ctx.view;
    for (auto& ref : refs)
        if (WorldRenderer* r = ref.get()) {
            r->draw(ctx);
            ++drawn_;
        }
    Lines::flushWorld(renderer_, ctx.view);
    callHook(true);
    // The camera may have moved in onPostRender; lines drawn there use its pose now.
    if (Camera* after = Camera::main()) Lines::flushWorld(renderer_, after->view());
}

void RenderModule::present() {
    if (!frameDrawn_) {
        Lines::clear();
        return;
    }
    RenderContext ctx{renderer_, view_};
    for (auto& ref : overlay_)
        if (WorldRenderer* r = ref.get(); r && r->isActiveAndEnabled()) {
            r->draw(ctx);
            ++drawn_;
        }
    overlay_.clear();
    callHook(false);
    Lines::flushScreen(*this);
    Lines::clear();
    // Without a frame texture the window's own picture is drawn on, which an uncovering may
    // have spoilt: then the frame is played again.
    const bool exposed = exposed_;
    exposed_ = false;
    // Without a frame texture the window's picture is what a capture reads: a frame asked
    // for is played even when it equals the last one (a page's picture is gone by then).
    const bool played = recording_->end(frame_.get(), !skipUnchanged_ || ((exposed || readWanted_) && !frame_));
    if (played) ++framesPlayed_;
    if (frame_) {
        if (played || exposed) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer_);
        }
    } else if (window_) {
        if (played) SDL_RenderPresent(renderer_);
    } else if (played) {
        SDL_RenderFlush(renderer_);
    }
    inDraw_ = false;
}

void RenderModule::ensureDrawn() {
    if (frameDrawn_ || inDraw_ || !Runtime::exists()) return;
    requested_ = true;
    Runtime::get().drawFrame();
}

namespace {
SDL_FRect toSdlRect(const ScreenRect& r, int screenHeight) {
    return SDL_FRect{r.x, static_cast<float>(screenHeight) - r.y - r.h, r.w, r.h};
}
}  // namespace

void RenderModule::drawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint, double angleDeg, bool flipX,
                              bool flipY) {
    if (!sprite.ok() || tint.a <= 0.0f || dst.w == 0.0f || dst.h == 0.0f) return;
    // Off the screen whatever its turn: nothing to draw, and nothing to rasterise for it.
    const float reach = 0.5f * std::hypot(dst.w, dst.h);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    if (cx + reach < 0.0f || cy + reach < 0.0f || cx - reach > static_cast<float>(width_) ||
        cy - reach > static_cast<float>(height_))
        return;
    SDL_Texture* tex = sprite.texture(renderer_, std::abs(dst.w), std::abs(dst.h));
    if (!tex) return;
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a));
    SDL_SetTextureBlendMode(tex, sprite.blendFor(byte(tint.a)));
    const SDL_FRect r = toSdlRect(dst, height_);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    copyTexture(renderer_, tex, r, -angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip), &sprite);
}

void RenderModule::drawTexture(SDL_Texture* tex, const ScreenRect& dst, Color tint, double angleDeg) {
    if (!tex || tint.a <= 0.0f) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a));
    const SDL_FRect r = toSdlRect(dst, height_);
    copyTexture(renderer_, tex, r, -angleDeg, nullptr, SDL_FLIP_NONE);
}

bool RenderModule::fillHidesScreen(const ScreenRect& dst, Color color) const {
    return draw::fillHidesOutput(toSdlRect(dst, height_), byte(color.a), width_, height_);
}

void RenderModule::fillRect(const ScreenRect& dst, Color color) {
    if (color.a <= 0.0f) return;
    setDrawColor(renderer_, color);
    draw::fillRect(renderer_, toSdlRect(dst, height_));
}

void RenderModule::drawRectOutline(const ScreenRect& dst, Color color) {
    if (color.a <= 0.0f) return;
    setDrawColor(renderer_, color);
    draw::outlineRect(renderer_, toSdlRect(dst, height_));
}

bool RenderModule::readPixels(const SDL_Rect& r, void* out, int pitch) {
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    if (frame_ && was != frame_.get()) SDL_SetRenderTarget(renderer_, frame_.get());
    const bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out, pitch) == 0;
    if (frame_ && was != frame_.get()) SDL_SetRenderTarget(renderer_, was);
    return ok;
}

bool RenderModule::saveScreenshot(const std::string& path) {
#if SHAMBLE_PNG_WRITER
    // Headless frames are drawn straight onto a surface: its rows are written as they lie.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && makeScreen() && surface_ && !frame_ && !inDraw_) {
        ensureDrawn();
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(surface_.get()) && SDL_LockSurface(surface_.get()) != 0) {
            log::error("cannot save screenshot '" + path + "': " + SDL_GetError());
            return false;
        }
        PngRows rows;
        rows.width = surface_->w;
        rows.height = surface_->h;
        rows.pixels = static_cast<const std::uint8_t*>(surface_->pixels);
        rows.pitch = static_cast<size_t>(surface_->pitch);
        rows.bgra = true;    // ARGB8888 words, little-endian
        rows.opaque = true;  // the screen has no transparency, whatever was drawn
        std::string error;
        const bool ok = writePng(path, rows, error);
        if (SDL_MUSTLOCK(surface_.get())) SDL_UnlockSurface(surface_.get());
        if (!ok) log::error("cannot save picture to '" + path + "': " + error);
        return ok;
    }
#endif
    auto pic = captureRect(0, 0, width_, height_);
    if (!pic) {
        log::error("cannot save screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    return pic->savePng(path);
}

std::shared_ptr<Picture> RenderModule::captureRect(int x, int yFromBottom, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    ensureDrawn();
    auto pic = std::make_shared<Picture>(w, h);
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
    const int y0 = std::max(yFromBottom, 0), y1 = std::min(yFromBottom + h, height_);
    if (x0 >= x1 || y0 >= y1) return pic;
    const SDL_Rect r{x0, height_ - y1, x1 - x0, y1 - y0};
    auto& bytes = pic->bytes();
    const int firstRow = yFromBottom + h - y1;  // picture row (top first) of the rect's top row
    // The rows go straight into the picture, at its own row length, where the rect starts.
    std::uint8_t* into = bytes.data() + (static_cast<size_t>(firstRow) * w + (x0 - x)) * 4;
    if (!readPixels(r, into, w * 4)) {
        log::error(std::string("screen capture failed: ") + SDL_GetError());
        return nullptr;
    }
    // The screen has no transparency: what was read is opaque whatever was drawn.
    for (int row = 0; row < r.h; ++row) {
        std::uint8_t* px = into + static_cast<size_t>(row) * w * 4;
        for (int i = 0; i < r.w; ++i) px[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    pic->apply();
    return pic;
}

void RenderModule::toggleFullscreen() {
    if (!window_) return;
    if (browser::inBrowser()) {  // the page's own fullscreen, not the canvas's
        browser::toggleFullscreen();
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

}  // namespace engine
