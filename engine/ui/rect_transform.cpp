/*
 * Derives an interface object's rectangle and local position from its anchors, pivot, offset and
 * size. Setters that affect size go through resized(), which outdates cached rectangles, flags the
 * object for layout and repositions it; a new offset only repositions. rect() works up through the
 * parents as far as a Canvas or a parent without a rectangle. Its result is cached against two
 * counters, the shared sizeEpoch_ and the tree stamp, so one size change anywhere outdates every
 * cached rectangle.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.passive();  // an interface rectangle: placed by the interface, never a body
    t.property<glm::vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin);
    t.property<glm::vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax);
    t.property<glm::vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot);
    t.property<glm::vec2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
    t.property<glm::vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
}

std::unique_ptr<Transform> makeRectTransform() { return std::make_unique<RectTransform>(); }

static const Canvas* canvasOn(const Transform& t) { return t.gameObject().getComponent<Canvas>(); }

const RectTransform::Links& RectTransform::links() const {
    const unsigned long long stamp = HookLists::stamp();
    if (links_.stamp != stamp) {
        links_.stamp = stamp;
        links_.canvas = canvasOn(*this);
        Transform* p = parent();
        links_.parentCanvas = p ? canvasOn(*p) : nullptr;
        links_.parentRect = p ? dynamic_cast<const RectTransform*>(p) : nullptr;
    }
    return links_;
}

Rect RectTransform::parentRect() const {
    const Links& l = links();
    // A Canvas on the parent goes before the parent's own RectTransform, whose anchors do not
    // count there.
    if (l.parentCanvas) return l.parentCanvas->rootRect();
    if (l.parentRect) return l.parentRect->rect();
    return {};
}

// Follows the same order as RectTransform::parentRect(), but looks everything up afresh, so it
// also serves a child that is a plain Transform.
Rect parentRectOf(const Transform& child) {
    Transform* p = child.parent();
    if (!p) return {};
    if (const Canvas* c = canvasOn(*p)) return c->rootRect();
    if (auto* rt = dynamic_cast<RectTransform*>(p)) return rt->rect();
    return {};
}

Rect RectTransform::rect() const {
    const unsigned long long stamp = HookLists::stamp();
    if (rectEpoch_ != sizeEpoch_ || rectStamp_ != stamp) {
        rect_ = computeRect();
        rectEpoch_ = sizeEpoch_;
        rectStamp_ = stamp;
    }
    return rect_;
}

Rect RectTransform::computeRect() const {
    if (const Canvas* c = links().canvas) return c->rootRect();
    Rect pr = parentRect();
    // With a parent 800 wide, anchors 0 to 1 and sizeDelta -40, the width is 760, and pivot 0.5
    // puts the left edge at -380. When both anchors are equal the parent's size drops out and
    // sizeDelta is the size.
    glm::vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    glm::vec2 lo = pr.min() + anchorMin_ * pr.size();
    glm::vec2 hi = pr.min() + anchorMax_ * pr.size();
    // The pivot picks the point between the two anchors: with anchors at -200 and 200, pivot 0
    // gives -200 and pivot 0.5 gives 0.
    return lo + (hi - lo) * pivot_;
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToWorld();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

glm::vec3 RectTransform::worldCenter() const {
    glm::vec2 c = rect().center();
    return transformPoint(glm::vec3(c, 0.0f));
}

bool RectTransform::containsScreenPoint(glm::vec2 p) const {
    // Taking the point into local space leaves a plain axis-aligned test, whatever the rotation.
    glm::vec3 local = inverseTransformPoint(glm::vec3(p, 0.0f));
    return rect().contains(glm::vec2(local));
}

void RectTransform::setLocalPosition(glm::vec3 p) {
    // The inverse of applyAnchors(): with the reference at (-200, 0), a write of (-150, 20)
    // becomes the offset (50, 20).
    if (!links().canvas) anchoredPosition_ = glm::vec2(p) - anchorReference();
    Transform::setLocalPosition(p);
}

void RectTransform::applyAnchors() {
    if (links().canvas) return;
    glm::vec3 p(anchorReference() + anchoredPosition_, localPosition_.z);
    // Calls the base version on purpose; this class's override would work anchoredPosition_ out
    // again from the position.
    if (p != localPosition_) Transform::setLocalPosition(p);
}

void RectTransform::markDirty() {
    sizesChanged();
    dirty_ = true;
    // Stops at the first ancestor already flagged, since the walk that flagged it also saw to
    // those above. Clearing an ancestor while one below it stays flagged would therefore hide
    // later changes from that ancestor.
    for (const RectTransform* p = links().parentRect; p && !p->childDirty_; p = p->links().parentRect)
        p->childDirty_ = true;
}

void RectTransform::resized() {
    markDirty();
    applyAnchors();
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    resized();
}
void RectTransform::setAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    resized();
}
void RectTransform::setPivot(glm::vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    resized();
}
// No markDirty() here: moving the object changes neither its size nor its children's rectangles.
void RectTransform::setAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    applyAnchors();
}
void RectTransform::setSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    resized();
}

void RectTransform::place(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv, glm::vec2 pos, glm::vec2 size) {
    // Compared before the values are overwritten, so a move alone does not trigger another layout.
    const bool sized = aMin != anchorMin_ || aMax != anchorMax_ || piv != pivot_ || size != sizeDelta_;
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = piv;
    anchoredPosition_ = pos;
    sizeDelta_ = size;
    if (sized) resized();
    else applyAnchors();
}

}  // namespace engine
