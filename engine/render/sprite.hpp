#pragma once
// Sprite: an image to draw, with its pixels per world unit and its pivot. Loaded from
// assets (SVG or PNG) through a shared cache, or made from a Picture. SVG sprites are
// rasterised at exactly the size the screen asks for, so the renderer copies them without
// scaling; a sprite whose size keeps changing (a zoom, a pulse) gets a picture per size
// bucket (powers of two and the halves between them) instead, scaled when drawn, until its
// sizes settle. A few sizes are kept per sprite. PNG sprites are decoded once and scaled
// when drawn. Textures are made in the screen's pixel format (ARGB8888), which the
// software renderer copies and blends on its fast paths. Large exact rasters are kept on
// disk between runs (engine/render/raster_cache).
// A sprite whose file is missing or unreadable is a placeholder: ok() is false, it has no
// size and draws nothing; the load logs one warning naming the path.
// Textures belong to the renderer that made them; they are dropped when it goes away.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

class Picture;

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // path is relative to the assets folder ("sprites/brain.svg"), or absolute. Without an
    // extension, ".svg" is tried before ".png". Backslashes count as slashes. The same
    // path, pixels per unit and pivot give the same shared sprite.
    static std::shared_ptr<Sprite> load(const std::string& path, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                        glm::vec2 pivot = {0.5f, 0.5f});
    // A sprite of the whole picture. It keeps the picture and uploads it again after
    // Picture::apply().
    static std::shared_ptr<Sprite> fromPicture(std::shared_ptr<Picture> picture,
                                               float pixelsPerUnit = kDefaultPixelsPerUnit,
                                               glm::vec2 pivot = {0.5f, 0.5f});
    // Forgets the cache (sprites still held elsewhere stay usable).
    static void clearCache();
    // Drops every texture of every live sprite (the renderer calls it before it goes).
    static void releaseAllTextures();

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }  // empty for picture sprites
    bool isSvg() const { return svg_; }
    // Natural size in pixels (an SVG's own size).
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 pivot() const { return pivot_; }  // 0..1, from the bottom left
    glm::vec2 worldSize() const;                // natural size / pixels per unit
    const std::shared_ptr<Picture>& picture() const { return picture_; }

    // A texture good for drawing the sprite wantW x wantH pixels large on this renderer
    // (SVGs are rasterised for it, normally at exactly that size rounded to whole pixels;
    // other sprites ignore the size). None when not ok.
    SDL_Texture* texture(SDL_Renderer* r, float wantW, float wantH) const;
    // The renderer numbers its drawn frames through this; a sprite that rasterised several
    // new sizes within the last frames is being resized and is served from size buckets.
    static void setDrawnFrame(long long frame);
    // Milliseconds of SVG rasterising one drawn frame may spend before further new rasters
    // wait for later frames (texture() gives none for them meanwhile, so they are not drawn
    // yet). 0, the default, means no limit: every frame is drawn whole. A screen that redraws
    // every frame sets one so that a start-up full of new pictures comes in over a few short
    // frames instead of one long one. The first raster of a frame always goes ahead.
    static void setRasterBudget(double ms);
    // Exact SVG rasters of more than this many pixels are made at half the width and height
    // (a quarter of the work) and drawn stretched to their size: a screen-filling backdrop of
    // smooth gradients looks the same, and costs what a quarter of it does. 0, the default,
    // means every raster is made at the size it is drawn.
    static void setHalvedRasterPixels(long long pixels);
    // Blend mode for drawing the texture texture() gave last with this alpha: opaque pictures
    // drawn at full alpha are copied, not blended. With src, only that part of the texture
    // is drawn: a picture whose size was rounded up, covering its last row or column only
    // in part, is copied where the part drawn is opaque.
    SDL_BlendMode blendFor(Uint8 alpha, const SDL_Rect* src = nullptr) const;
    // Size bucket for a wanted size in pixels (exposed for tests).
    static int sizeBucket(float pixels);
    // Number of SVG rasterisations done so far by this sprite, not counting rasters read
    // back from the disk cache (for tests and benchmarks).
    int rasterCount() const { return rasterCount_; }

private:
    Sprite() = default;
    void dropTextures() const;

    bool ok_ = false;
    bool svg_ = false;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    glm::vec2 pivot_{0.5f, 0.5f};
    std::vector<unsigned char> svgBytes_;
    SurfaceHandle surface_;  // decoded PNG
    std::shared_ptr<Picture> picture_;

    // Texture cache: drawing a const sprite fills it.
    mutable unsigned pictureVersion_ = 0;
    mutable SDL_Renderer* owner_ = nullptr;
    mutable SDL_Texture* texture_ = nullptr;           // PNG or picture
    mutable SDL_Rect textureOpaque_{};                 // its opaque part
    struct Raster {
        int keyW = 0, keyH = 0;  // the exact size asked for, or {bucket, 0}
        SDL_Texture* tex = nullptr;
        SDL_Rect opaque{};  // the part of it that is opaque (see opaqueArea in the source)
    };
    SDL_Texture* raster(SDL_Renderer* r, int keyW, int keyH) const;
    // Adds a raster, dropping the oldest; given() notes the texture handed out for blendFor.
    SDL_Texture* keep(int keyW, int keyH, SDL_Texture* t, const SDL_Rect& opaque) const;
    SDL_Texture* given(SDL_Texture* t, const SDL_Rect& opaque) const;
    mutable std::vector<Raster> svgTextures_;  // least recently used first
    mutable std::vector<long long> exactFrames_;  // drawn frames of the latest exact rasters
    mutable int rasterCount_ = 0;
    mutable SDL_Rect opaque_{};  // the opaque part of the texture last given
    mutable int lastW_ = 0, lastH_ = 0;  // that texture's size
};

// Sprites in files: a path string ("" = none), or {"path": ..., "pixelsPerUnit": ...,
// "pivot": [x, y]} for other than the defaults. Picture sprites save as "".
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static nlohmann::json save(const std::shared_ptr<Sprite>& v, SaveContext&);
    static void load(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
