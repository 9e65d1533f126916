#pragma once
// SpriteRenderer: draws a sprite at its object's transform: world size = sprite pixels /
// pixels per unit x the lossy scale, turned by the z rotation, mirrored by a negative scale
// or the flip flags, tinted by color (alpha included). In "tiled" mode the sprite repeats
// over `size` (local units, centred on the object) instead of stretching. A texture offset
// (in texture widths and heights) scrolls the image inside its area, wrapping around, in
// both modes. Not for interface images: those are the ui module's Image.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/render/world_renderer.hpp"

namespace engine {

class Sprite;
template <class T> class TypeBuilder;

class SpriteRenderer : public WorldRenderer {
public:
    enum class DrawMode { Simple, Tiled };

    static void describe(TypeBuilder<SpriteRenderer>& t);

    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    // "simple" or "tiled"; anything else warns and keeps the mode.
    std::string drawModeName() const;
    void setDrawModeName(std::string name);
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s) { size_ = s; }
    glm::vec2 textureOffset() const { return textureOffset_; }
    void setTextureOffset(glm::vec2 o) { textureOffset_ = o; }

    // World size of the drawn area before rotation (sign shows mirroring).
    glm::vec2 worldSize() const;

    void draw(RenderContext& ctx) override;

private:
    void drawSimple(RenderContext& ctx, Sprite& s);
    void drawGeometry(RenderContext& ctx, Sprite& s, glm::vec2 area);

    std::shared_ptr<Sprite> sprite_;
    Color color_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    glm::vec2 size_{1.0f};
    glm::vec2 textureOffset_{0.0f};
};

// Draw modes in files: "simple" or "tiled".
template <>
struct FieldCodec<SpriteRenderer::DrawMode> {
    static nlohmann::json save(const SpriteRenderer::DrawMode& v, SaveContext&);
    static void load(SpriteRenderer::DrawMode& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
