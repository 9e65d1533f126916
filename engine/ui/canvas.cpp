/*
 * Fits a canvas authored at a reference resolution to the screen: area() gives the usable pixels,
 * scaleFactor() reduces them to one uniform scale, and fitScreen() writes both into the object's
 * transform. Enabled canvases stand in a static list, which inDrawOrder() filters and sorts and
 * visitRects() then walks.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/banner_room.hpp"

namespace engine {

namespace {
// Enabled canvases; entries leave on disable or destruction, so no pointer outlives its canvas.
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned long long enableCounter = 0;
}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.passive();  // draws and lays out the interface only
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("screenMatchMode", &Canvas::screenMatchMode);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

glm::vec2 Canvas::screenSize() {
    if (Renderer* r = Renderer::get()) {
        // A renderer that has no size yet is passed over, so the configured size serves until it
        // has one.
        if (r->width() > 0 && r->height() > 0)
            return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    }
    if (Runtime::exists()) {
        const auto& c = Runtime::get().config();
        return {static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)};
    }
    return {1280.0f, 720.0f};
}

nlohmann::json FieldCodec<Canvas::ScreenMatchMode>::save(const Canvas::ScreenMatchMode& v, SaveContext&) {
    return v == Canvas::ScreenMatchMode::Expand ? "expand" : "match";
}

void FieldCodec<Canvas::ScreenMatchMode>::load(Canvas::ScreenMatchMode& v, const nlohmann::json& j, LoadContext&) {
    // A value that is not a string matches neither name and ends in the FieldError, with v left as
    // it was.
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "match") v = Canvas::ScreenMatchMode::Match;
    else if (s == "expand") v = Canvas::ScreenMatchMode::Expand;
    else throw FieldError("expected \"match\" or \"expand\"");
}

Rect Canvas::area() const {
    const glm::vec2 screen = screenSize();
    const BannerRoom* room = gameObject().getComponent<BannerRoom>();
    const float below = room && room->enabled() ? banner::strip().height : 0.0f;
    // With a strip of 100 pixels on a 1280x720 screen this is {0, 100, 1280, 620}. The floor of 1
    // keeps the height positive for the division and logarithm in scaleFactor().
    return {0.0f, below, screen.x, std::max(screen.y - below, 1.0f)};
}

float Canvas::scaleFactor() const {
    glm::vec2 screen = area().size();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        glm::vec2 ref = referenceResolution;
        // On a 1080x1920 screen a 1280x720 reference turns into 720x1280, and both ratios come to
        // 1.5.
        if ((screen.x < screen.y) != (ref.x < ref.y)) ref = {ref.y, ref.x};
        float s = std::min(screen.x / ref.x, screen.y / ref.y);
        return s > 0.0f ? s : 1.0f;
    }
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. For 2560x720 against 1280x720 at
    // match 0.5, lw is 1 and lh is 0, so the scale is 2^0.5, about 1.41.
    float s = std::exp2(lw + (lh - lw) * m);
    // A zero width makes s NaN, which also fails this comparison and gives 1.
    return s > 0.0f ? s : 1.0f;
}

Rect Canvas::rootRect() const {
    glm::vec2 size = area().size() / scaleFactor();
    return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

bool Canvas::fitScreen() {
    Transform& t = transform();
    const Rect a = area();
    float s = scaleFactor();
    const glm::vec2 screen = a.size();
    // The fitted values start at -1, which no real area or scale equals, so the first call reports
    // a change.
    const bool changed = screen != fittedScreen_ || s != fittedScale_;
    if (changed) {
        fittedScreen_ = screen;
        fittedScale_ = s;
        RectTransform::sizesChanged();
    }
    glm::vec3 pos(a.center(), t.localPosition().z);
    glm::vec3 scale(s, s, 1.0f);
    if (t.localPosition() != pos) t.setLocalPosition(pos);
    if (t.localScale() != scale) t.setLocalScale(scale);
    return changed;
}

std::vector<Canvas*> Canvas::inDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases())
        if (c->isActiveAndEnabled() && !c->isDestroying() && !c->gameObject().isDestroying()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The serial is taken anew at each enable, so a canvas switched off and on again moves in
        // front of its equals.
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void Canvas::visitRects(const std::function<void(GameObject&, RectTransform&)>& fn) {
    for (Canvas* canvas : inDrawOrder()) {
        GameObject& root = canvas->gameObject();
        root.visit([&](GameObject& g) {
            if (!g.activeInHierarchy() || g.isDestroying()) return false;
            // The nested canvas is skipped here because inDrawOrder() lists it in its own right
            // when it is enabled.
            if (&g != &root && g.getComponent<Canvas>()) return false;
            if (auto* rt = dynamic_cast<RectTransform*>(&g.transform())) fn(g, *rt);
            return true;
        });
    }
}

void Canvas::onEnable() {
    auto& list = canvases();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    enableSerial_ = ++enableCounter;
    fitScreen();  // the interface lays the whole canvas out at its next pass (the tree changed)
}

void Canvas::onDisable() {
    auto& list = canvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Erasing an entry that has already left the list does nothing, so destruction after a disable is
// fine.
Canvas::~Canvas() { onDisable(); }

}  // namespace engine
