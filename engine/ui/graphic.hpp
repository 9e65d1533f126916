#pragma once
// Graphic: base of the interface components that draw into their RectTransform's rectangle
// (Image, Text). Holds the colour, whether presses stop at it (raycastTarget), and two
// multipliers that controls own: the tint a Button or Toggle applies and the visibility
// alpha a Toggle gives its checkmark. The drawn colour is color * tint * (1, 1, 1, alpha).
// Not for world sprites: those are SpriteRenderers.
#include "engine/core/component.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class RectTransform;

// Where a graphic lands on screen: the rectangle before rotation (pixels, origin bottom
// left), its counter-clockwise rotation about the centre, mirroring from negative scale, and
// the pixels per local unit along each axis.
struct ScreenPlacement {
    ScreenRect rect;
    double angleDeg = 0.0;
    bool flipX = false;
    bool flipY = false;
    glm::vec2 pixelScale{1.0f};
};

class Graphic : public Component {
public:
    static constexpr const char* kTypeName = "Graphic";
    static void describe(class TypeBuilder<Graphic>& t);

    Color color{1.0f};
    bool raycastTarget = true;

    Color drawColor() const;
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    void setVisibilityAlpha(float a) { visibilityAlpha_ = a; }
    float visibilityAlpha() const { return visibilityAlpha_; }

    // None when the object has a plain Transform (such a graphic is not drawn).
    RectTransform* rectTransform() const;
    ScreenPlacement placement() const;

    virtual void draw(Renderer& r) = 0;
    // Whether draw(r) would hide everything drawn before it (an opaque box over the whole
    // screen); the interface then leaves what lies under it undrawn.
    virtual bool hidesScreen(const Renderer&) const { return false; }

private:
    Color tint_{1.0f};
    float visibilityAlpha_ = 1.0f;
};

}  // namespace engine
