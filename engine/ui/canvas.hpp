#pragma once
// Canvas: the root of an interface tree drawn over the world in screen pixels (origin at the
// bottom left, as touches are). Layouts are authored at a reference resolution; the canvas
// scales them to the screen by scale = 2^lerp(log2(W / refW), log2(H / refH), match), with
// match 0 following the width and 1 the height.
//
// The rule, in one place: the canvas object's transform is placed at the screen centre in
// pixels with a uniform local scale of `scale`, and its rectangle is the screen divided by
// `scale` (reference pixels). Descendants' local positions are therefore in reference pixels
// and their world positions in screen pixels. Keep the canvas on a root object; a canvas
// under a moved or scaled parent would be offset by that parent. Canvases with a higher
// sortingOrder draw later and receive presses first; equal orders go by enable order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Canvas : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void describe(class TypeBuilder<Canvas>& t);

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // "match" scales by matchWidthOrHeight; "expand" scales by the smaller of W/refW and
    // H/refH, so the whole reference rectangle is always on screen and any extra room goes to
    // the sides (wide screens) or to the top and bottom (tall ones).
    // "expand" takes the reference in the screen's own orientation (1280x720 is 720x1280 on a
    // screen taller than wide), so a reference pixel keeps its size on the screen when a phone
    // is turned, and a layout's portrait variant (PortraitLayout) is made on 720x1280.
    enum class ScreenMatchMode { Match, Expand };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Match;
    int sortingOrder = 0;

    float scaleFactor() const;
    // The part of the screen the canvas lays out in, in pixels: the whole screen, less the
    // banner's strip while a BannerRoom on this object makes room for it (banner_room.hpp).
    Rect area() const;
    // That part in reference pixels, centred on the canvas's origin.
    Rect rootRect() const;
    // Places the canvas's own transform for the current screen size; true when the size or the
    // scale differ from the last call (every rectangle below then changes).
    bool fitScreen();
    // This canvas's objects as the interface lays out, hits and draws them.
    CanvasTree& tree() { return tree_; }

    // Output size in pixels: the renderer's, else the engine's configured screen size.
    static glm::vec2 screenSize();
    // Enabled canvases on active objects, in draw order (lowest sortingOrder first).
    static std::vector<Canvas*> inDrawOrder();
    // Every live object with a rect on those canvases, canvas by canvas in draw order, parents
    // before children. A canvas nested under another is walked as its own, not twice. For the
    // reports and key stops that read the whole screen once; not for per-frame work.
    static void visitRects(const std::function<void(GameObject&, RectTransform&)>& fn);

    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;

private:
    unsigned long long enableSerial_ = 0;
    glm::vec2 fittedScreen_{-1.0f};
    float fittedScale_ = -1.0f;
    CanvasTree tree_{*this};
};

// "match" or "expand" in scene files; anything else is refused.
template <>
struct FieldCodec<Canvas::ScreenMatchMode> {
    static nlohmann::json save(const Canvas::ScreenMatchMode& v, SaveContext&);
    static void load(Canvas::ScreenMatchMode& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
