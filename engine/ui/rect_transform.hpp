#pragma once
// RectTransform: the transform of an interface object. Its place is given relative to the
// parent's rectangle by anchors (fractions of the parent's size), a pivot (a fraction of its
// own size) and an offset of the pivot from the anchor point; its size is the anchors' span
// plus sizeDelta. The local position that Transform keeps is derived from these values, so
// writing a local or world position (tweens do) converts back into anchoredPosition.
//
// Units: local units of the parent rectangle, which under a Canvas are reference pixels. The
// Canvas itself drives its own RectTransform (screen centre, scale, size); its anchors are
// ignored. A RectTransform under a plain Transform sees a parent rectangle of size zero.
// Not for world objects: sprites and colliders use the plain Transform.
#include <array>
#include <memory>

#include "engine/core/transform.hpp"

namespace engine {

class Canvas;

struct Rect {  // in the owner's local units; x, y is the lower-left corner
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    static constexpr const char* kTypeName = "RectTransform";
    static void describe(class TypeBuilder<RectTransform>& t);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setPivot(glm::vec2 v);
    void setAnchoredPosition(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);
    // Sets anchors, pivot, size and position in one go (layout groups).
    void place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
               glm::vec2 sizeDelta);

    // This rectangle in its own local units, relative to the pivot.
    Rect rect() const;
    // Corners in world space (screen pixels under a canvas): lower-left, upper-left,
    // upper-right, lower-right.
    std::array<glm::vec3, 4> worldCorners() const;
    glm::vec3 worldCenter() const;
    // True when the screen point falls inside the rectangle (rotation and scale included).
    bool containsScreenPoint(glm::vec2 p) const;

    // Writes are taken as a new anchoredPosition (z is kept as is).
    void setLocalPosition(glm::vec3 p) override;

    // Places this object from its anchors under the parent's current rectangle.
    void applyAnchors();

    // Layout is lazy: a setter that changes the rectangle's size, anchors or pivot places this
    // object at once and marks it dirty, and its children follow in the interface's next
    // layout pass (once a frame, before presses are routed; again before a drawn frame).
    // Code that changes what a layout group on this object reads (its spacing, padding,
    // cells) calls markDirty() so the group arranges again. Reading rect() is always current.
    void markDirty();
    bool dirty() const { return dirty_; }
    bool childDirty() const { return childDirty_; }
    void clearDirty() { dirty_ = childDirty_ = false; }
    // Every cached rectangle is out of date (a canvas met a new screen size or scale).
    static void sizesChanged() { ++sizeEpoch_; }

private:
    void resized();
    glm::vec2 anchorReference() const;  // parent-local point the anchoredPosition is measured from
    Rect parentRect() const;
    Rect computeRect() const;

    // The Canvas on this object, and the parent's Canvas and RectTransform. Layout asks for
    // them for every object up the chain; they are looked up again only after the tree or its
    // components changed (HookLists::stamp counts every such change).
    struct Links {
        unsigned long long stamp = ~0ull;
        const Canvas* canvas = nullptr;
        const Canvas* parentCanvas = nullptr;
        const RectTransform* parentRect = nullptr;
    };
    const Links& links() const;
    mutable Links links_;

    // rect() as last worked out, valid while no rectangle's size inputs and no tree changed.
    mutable Rect rect_;
    mutable unsigned long long rectEpoch_ = ~0ull;
    mutable unsigned long long rectStamp_ = ~0ull;
    static inline unsigned long long sizeEpoch_ = 0;
    // dirty_: this rectangle changed since the last layout pass; childDirty_: one below did.
    bool dirty_ = true;
    mutable bool childDirty_ = false;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

// The parent rectangle a child is anchored in: a RectTransform's rect, a Canvas's screen
// rectangle, or an empty rectangle for a plain Transform or no parent.
Rect parentRectOf(const Transform& child);

// Factory for GameObject::create(name, parent, /*rect=*/true).
std::unique_ptr<Transform> makeRectTransform();

}  // namespace engine
