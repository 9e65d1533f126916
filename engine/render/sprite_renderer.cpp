/*
 * Draws one sprite for its object along one of two paths, chosen in draw(). An untiled sprite
 * without a texture offset becomes a single rotated copy of a texture requested at its size on
 * screen. A tiled or scrolled one is cut at tile borders into quads whose corners go through the
 * object's full matrix. Both paths set the texture's colour, alpha and blend state before drawing,
 * because they can be handed the same texture and must not inherit what the last draw left on it.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {

// Limits the tiles of one tiled area, so a huge size cannot stall a frame.
constexpr int kMaxTilesPerAxis = 256;

// Clamping comes before the cast because a bright 1.2 would give 306 and wrap to 50 in a Uint8.
// Rounding makes 0.5 into 128.
SDL_Color toSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// World axes of the object's local x and y, and whether the local frame is mirrored.
struct Pose {
    glm::vec3 position;
    glm::vec2 ax;
    glm::vec2 ay;
    bool mirrored;
    double angleDeg;  // counter-clockwise, of the unmirrored frame
};

Pose poseOf(const Transform& t) {
    const glm::mat4 m = t.localToWorld();
    Pose p;
    p.position = glm::vec3(m[3]);
    p.ax = glm::vec2(m[0]);
    p.ay = glm::vec2(m[1]);
    // A negative cross product means the frame is mirrored. Scale (-1, 1) turns ax back to (1, 0),
    // so the angle stays 0 and a horizontal flip does the rest; scale (1, -1) gives half a turn
    // plus that same flip, which equals a vertical flip.
    p.mirrored = p.ax.x * p.ay.y - p.ax.y * p.ay.x < 0.0f;
    const glm::vec2 right = p.mirrored ? -p.ax : p.ax;
    p.angleDeg = glm::degrees(std::atan2(static_cast<double>(right.y), static_cast<double>(right.x)));
    return p;
}

}  // namespace

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.passive();  // draws only
    t.property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite);
    t.field("color", &SpriteRenderer::color_);
    t.field("flipX", &SpriteRenderer::flipX_);
    t.field("flipY", &SpriteRenderer::flipY_);
    t.field("drawMode", &SpriteRenderer::drawMode_);
    t.field("size", &SpriteRenderer::size_);
    t.field("textureOffset", &SpriteRenderer::textureOffset_);
    t.message("setColor", &SpriteRenderer::setColor);
    t.message("setTextureOffset", &SpriteRenderer::setTextureOffset);
}

std::string SpriteRenderer::drawModeName() const { return drawMode_ == DrawMode::Tiled ? "tiled" : "simple"; }

void SpriteRenderer::setDrawModeName(std::string name) {
    if (name == "simple")
        drawMode_ = DrawMode::Simple;
    else if (name == "tiled")
        drawMode_ = DrawMode::Tiled;
    else
        log::warning("SpriteRenderer: unknown draw mode '" + name + "' (simple or tiled)");
}

// Only the scale can make the result negative; the flip flags are not counted. Without a sprite,
// simple mode gives zero while tiled mode still gives its own size.
glm::vec2 SpriteRenderer::worldSize() const {
    glm::vec2 area = drawMode_ == DrawMode::Tiled ? size_ : (sprite_ ? sprite_->worldSize() : glm::vec2(0.0f));
    const glm::vec3 s = transform().lossyScale();
    return {area.x * s.x, area.y * s.y};
}

void SpriteRenderer::draw(RenderContext& ctx) {
    if (!sprite_ || !sprite_->ok() || color_.a <= 0.0f) return;
    // A scrolled simple sprite is drawn as an area exactly one tile large, so the part pushed out
    // at one edge comes back as another quad at the opposite edge.
    if (drawMode_ == DrawMode::Tiled)
        drawGeometry(ctx, *sprite_, size_);
    else if (textureOffset_ != glm::vec2(0.0f))
        drawGeometry(ctx, *sprite_, sprite_->worldSize());
    else
        drawSimple(ctx, *sprite_);
}

void SpriteRenderer::drawSimple(RenderContext& ctx, Sprite& s) {
    const Pose pose = poseOf(transform());
    const float ppu = ctx.view.pixelsPerUnit;
    const glm::vec2 ws = s.worldSize();
    const float w = ws.x * glm::length(pose.ax) * ppu;
    const float h = ws.y * glm::length(pose.ay) * ppu;
    if (w <= 0.0f || h <= 0.0f) return;

    const glm::vec2 at = ctx.view.toSdl(pose.position);
    const float reach = w + h;  // more than the half diagonal from any pivot
    // Returning before texture() is called keeps sprites outside the screen from causing any
    // rasterising.
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > ctx.view.screenWidth ||
        at.y - reach > ctx.view.screenHeight)
        return;

    // A flip flag and a mirrored frame cancel out. The flip turns the image inside its rectangle,
    // so the pivot has to move with it: 0.25 becomes 0.75.
    const bool mirrorX = flipX_ != pose.mirrored;
    const bool mirrorY = flipY_;
    glm::vec2 pivot = s.pivot();
    if (mirrorX) pivot.x = 1.0f - pivot.x;
    if (mirrorY) pivot.y = 1.0f - pivot.y;

    SDL_Texture* tex = s.texture(ctx.sdl, w, h);
    if (!tex) return;
    const SDL_Color c = toSdl(color_);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // blendFor() answers for the texture that texture() gave last, so no other texture() call on
    // this sprite may come in between.
    SDL_SetTextureBlendMode(tex, s.blendFor(c.a));
    // The pivot counts from the bottom but SDL from the top: pivot y 0 on a height of 80 gives 80,
    // which puts the whole image above the object's point.
    const SDL_FPoint center{pivot.x * w, (1.0f - pivot.y) * h};
    const SDL_FRect dst{at.x - center.x, at.y - center.y, w, h};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles, so the counter-clockwise angle is negated.
    copyTexture(ctx.sdl, tex, dst, -pose.angleDeg, &center, static_cast<SDL_RendererFlip>(flip), &s);
}

// Tiles as textured quads through the full transform: repeats, scrolls and clips partial
// tiles at the edges of the area.
void SpriteRenderer::drawGeometry(RenderContext& ctx, Sprite& s, glm::vec2 area) {
    const glm::vec2 tile = s.worldSize();
    if (area.x <= 0.0f || area.y <= 0.0f || tile.x <= 0.0f || tile.y <= 0.0f) return;
    const glm::mat4 m = transform().localToWorld();
    const float ppu = ctx.view.pixelsPerUnit;
    // The texture is requested at the screen size of one tile, so a larger area adds quads and not
    // pixels.
    const float tilePxW = tile.x * glm::length(glm::vec2(m[0])) * ppu;
    const float tilePxH = tile.y * glm::length(glm::vec2(m[1])) * ppu;
    SDL_Texture* tex = s.texture(ctx.sdl, tilePxW, tilePxH);
    if (!tex) return;

    // The pivot places the area as a whole, not each tile: pivot 0.5 with an area 4 wide runs from
    // -2 to 2.
    const float left = -s.pivot().x * area.x;
    const float bottom = -s.pivot().y * area.y;
    // Negating local coordinates flips about the pivot, as drawSimple does: with pivot 0, an area
    // from 0 to 4 lands on -4 to 0.
    const float fx = flipX_ ? -1.0f : 1.0f;
    const float fy = flipY_ ? -1.0f : 1.0f;
    const SDL_Color c = toSdl(color_);

    // Splits [u0, u1] (texture units) at whole numbers.
    auto segments = [](double u0, double u1) {
        std::vector<std::pair<double, double>> out;
        double a = u0;
        // The small slack drops a sliver left when rounding puts u1 just above a whole number.
        // Once the limit is reached, the rest of the area stays undrawn.
        while (a < u1 - 1e-9 && static_cast<int>(out.size()) < kMaxTilesPerAxis) {
            const double b = std::min(std::floor(a) + 1.0, u1);
            out.emplace_back(a, b);
            a = b;
        }
        return out;
    };
    // Offset 0.25 with an area 5 wide and tiles 2 wide spans 0.25 to 2.75, which splits into 0.25
    // to 1, 1 to 2 and 2 to 2.75.
    const double u0 = textureOffset_.x, u1 = u0 + area.x / tile.x;
    const double v0 = textureOffset_.y, v1 = v0 + area.y / tile.y;
    const auto us = segments(u0, u1);
    const auto vs = segments(v0, v1);

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(us.size() * vs.size() * 4);
    idx.reserve(us.size() * vs.size() * 6);
    // Takes a position in tiles (u, v) and a place within the tile (tu, tv). tv is turned over
    // because v grows upwards while texture rows run down.
    auto corner = [&](double u, double v, double tu, double tv) {
        const float lx = fx * (left + static_cast<float>((u - u0) * tile.x));
        const float ly = fy * (bottom + static_cast<float>((v - v0) * tile.y));
        const glm::vec3 w = glm::vec3(m * glm::vec4(lx, ly, 0.0f, 1.0f));
        const glm::vec2 p = ctx.view.toSdl(w);
        verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c,
                                   SDL_FPoint{static_cast<float>(tu), static_cast<float>(1.0 - tv)}});
    };
    for (const auto& [va, vb] : vs) {
        // The whole part comes from the segment's start and serves both ends, so 1 to 2 maps to 0
        // to 1; flooring the end by itself would map it to 0. It also wraps negative offsets:
        // -0.25 becomes 0.75.
        const double kv = std::floor(va);
        for (const auto& [ua, ub] : us) {
            const double ku = std::floor(ua);
            const int base = static_cast<int>(verts.size());
            corner(ua, va, ua - ku, va - kv);
            corner(ub, va, ub - ku, va - kv);
            corner(ub, vb, ub - ku, vb - kv);
            corner(ua, vb, ua - ku, vb - kv);
            for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        }
    }
    // The tint is already in the vertices, so a tint left here by drawSimple would be applied
    // twice.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // vertex colours carry the alpha
    draw::geometry(ctx.sdl, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

nlohmann::json FieldCodec<SpriteRenderer::DrawMode>::save(const SpriteRenderer::DrawMode& v, SaveContext&) {
    return v == SpriteRenderer::DrawMode::Tiled ? "tiled" : "simple";
}
// Unlike setDrawModeName(), which warns, this throws on an unknown value and leaves v unchanged.
// JSON that is not a string matches neither name and ends there too.
void FieldCodec<SpriteRenderer::DrawMode>::load(SpriteRenderer::DrawMode& v, const nlohmann::json& j, LoadContext&) {
    if (j == "simple")
        v = SpriteRenderer::DrawMode::Simple;
    else if (j == "tiled")
        v = SpriteRenderer::DrawMode::Tiled;
    else
        throw FieldError("expected \"simple\" or \"tiled\"");
}

}  // namespace engine
