#include "engine/render/render_module.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_renderer.hpp"

namespace engine {

namespace {

RenderModule* current = nullptr;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void setDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

Renderer* Renderer::get() { return current; }

void copyTexture(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, double angleDeg, const SDL_FPoint* centre,
                 SDL_RendererFlip flip) {
    // The software renderer turns every copy through its slow rotating path; a copy that
    // neither turns nor mirrors is a plain (scaled) blit.
    if (angleDeg == 0.0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, tex, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, tex, nullptr, &dst, angleDeg, centre, flip);
}

RenderModule::RenderModule(const EngineConfig& config) {
    IMG_Init(IMG_INIT_PNG);
    if (config.headless) {
        width_ = std::max(config.screenWidth, 1);
        height_ = std::max(config.screenHeight, 1);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_)
            throw std::runtime_error(std::string("cannot make the headless screen surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
        }
    } else {
        openWindow(config);
    }
    onDemand_ = config.headless;
    current = this;
}

void RenderModule::openWindow(const EngineConfig& config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start the video subsystem: ") + SDL_GetError());
        ownsVideo_ = true;
    }
    window_ = SDL_CreateWindow("Shamble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config.screenWidth, 64), std::max(config.screenHeight, 64),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    // Below this the menus cannot fit their controls without overlapping.
    SDL_SetWindowMinimumSize(window_, 640, 360);
    setWindowIcon();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw std::runtime_error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    }
    updateOutputSize();
}

void RenderModule::setWindowIcon() {
    if (!Engine::exists()) return;
    const std::string path = Engine::instance().assetPath("icons/shamble.svg");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        log::warning("no window icon: cannot read " + path);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

RenderModule::~RenderModule() {
    if (current == this) current = nullptr;
    Lines::clear();
    Sprite::releaseAllTextures();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderModule::updateOutputSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == width_ && h == height_ && (frame_ || !SDL_RenderTargetSupported(renderer_))) return;
    width_ = w;
    height_ = h;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_)) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frame_) log::warning(std::string("no frame texture, captures read the window: ") + SDL_GetError());
    }
}

void RenderModule::callHook(bool postRender) {
    Engine::instance().callHook(postRender ? Hook::PostRender : Hook::GUI);
}

void RenderModule::drawWorld() {
    frameDrawn_ = !onDemand_ || requested_ || (wanted_ && wanted_());
    requested_ = false;
    if (!frameDrawn_) {
        drawn_ = 0;
        overlay_.clear();
        return;
    }
    inDraw_ = true;
    ++framesDrawn_;
    updateOutputSize();
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);

    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor() : Color(0.0f, 0.0f, 0.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(renderer_);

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
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    inDraw_ = false;
}

void RenderModule::ensureDrawn() {
    if (frameDrawn_ || inDraw_ || !Engine::exists()) return;
    requested_ = true;
    Engine::instance().drawFrame();
}

namespace {
SDL_FRect toSdlRect(const ScreenRect& r, int screenHeight) {
    return SDL_FRect{r.x, static_cast<float>(screenHeight) - r.y - r.h, r.w, r.h};
}
}  // namespace

void RenderModule::drawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint, double angleDeg, bool flipX,
                              bool flipY) {
    if (!sprite.ok() || tint.a <= 0.0f || dst.w == 0.0f || dst.h == 0.0f) return;
    SDL_Texture* tex = sprite.texture(renderer_, std::abs(dst.w), std::abs(dst.h));
    if (!tex) return;
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a));
    SDL_SetTextureBlendMode(tex, sprite.blendFor(byte(tint.a)));
    const SDL_FRect r = toSdlRect(dst, height_);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    copyTexture(renderer_, tex, r, -angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderModule::drawTexture(SDL_Texture* tex, const ScreenRect& dst, Color tint, double angleDeg) {
    if (!tex || tint.a <= 0.0f) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a));
    const SDL_FRect r = toSdlRect(dst, height_);
    copyTexture(renderer_, tex, r, -angleDeg, nullptr, SDL_FLIP_NONE);
}

void RenderModule::fillRect(const ScreenRect& dst, Color color) {
    if (color.a <= 0.0f) return;
    setDrawColor(renderer_, color);
    const SDL_FRect r = toSdlRect(dst, height_);
    SDL_RenderFillRectF(renderer_, &r);
}

void RenderModule::drawRectOutline(const ScreenRect& dst, Color color) {
    if (color.a <= 0.0f) return;
    setDrawColor(renderer_, color);
    const SDL_FRect r = toSdlRect(dst, height_);
    SDL_RenderDrawRectF(renderer_, &r);
}

bool RenderModule::readPixels(const SDL_Rect& r, void* out, int pitch) {
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    if (frame_ && was != frame_) SDL_SetRenderTarget(renderer_, frame_);
    const bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out, pitch) == 0;
    if (frame_ && was != frame_) SDL_SetRenderTarget(renderer_, was);
    return ok;
}

bool RenderModule::saveScreenshot(const std::string& path) {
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
    std::vector<std::uint8_t> buf(static_cast<size_t>(r.w) * r.h * 4);
    if (!readPixels(r, buf.data(), r.w * 4)) {
        log::error(std::string("screen capture failed: ") + SDL_GetError());
        return nullptr;
    }
    // The screen has no transparency: what was read is opaque whatever was drawn.
    for (size_t i = 3; i < buf.size(); i += 4) buf[i] = 255;
    auto& bytes = pic->bytes();
    const int firstRow = yFromBottom + h - y1;  // picture row (top first) of the rect's top row
    for (int row = 0; row < r.h; ++row)
        std::copy_n(buf.data() + static_cast<size_t>(row) * r.w * 4, static_cast<size_t>(r.w) * 4,
                    bytes.data() + (static_cast<size_t>(firstRow + row) * w + (x0 - x)) * 4);
    pic->apply();
    return pic;
}

void RenderModule::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

}  // namespace engine
