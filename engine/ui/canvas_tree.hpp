#pragma once
// CanvasTree: one canvas's objects in tree order, flattened once per change of the scene
// tree, with each object's rectangle and interface components already sorted out, so the
// per-frame layout, the hit tests and drawing walk plain arrays: no component search, no
// dynamic_cast and no string compare per object per frame.
//
// The list is made again only when HookLists::stamp says the tree or its components changed
// (an object made, moved, switched on or off, destroyed; a component added, enabled, disabled
// or removed). Between two such changes its pointers stay valid: everything that could free
// one bumps the stamp first, and callers ask for fresh() before each use. When the new list
// is the same as the old one (a change elsewhere in the scene, a world object destroyed), the
// canvas is not laid out again.
//
// Layout (layoutChanged) walks only the subtrees that hold a rectangle marked dirty by its
// setters (RectTransform::markDirty): a rectangle whose size, anchors or pivot changed is
// re-anchored, with its children; a layout group is arranged again when its own rectangle or
// one below it changed. layoutAll() does everything: anchors, groups, control tints and
// toggle marks, after a change of the list, of the screen, or on request.
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;
class Selectable;

class CanvasTree {
public:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // none for an object with a plain Transform
        std::uint32_t end = 0;          // one past the last node of this object's subtree
        bool active = false;            // active in the hierarchy
        std::uint32_t graphics = 0, graphicsEnd = 0;  // ranges in the component arrays
        std::uint32_t selectables = 0, selectablesEnd = 0;
        std::uint32_t groups = 0, groupsEnd = 0;
    };

    explicit CanvasTree(Canvas& canvas) : canvas_(canvas) {}

    // Brings the list up to date with the scene tree; true while the canvas needs layoutAll()
    // (the list differs from the one last laid out).
    bool refresh();
    const std::vector<Node>& nodes() const { return nodes_; }
    Graphic* graphic(std::uint32_t i) const { return graphics_[i]; }
    Selectable* selectable(std::uint32_t i) const { return selectables_[i]; }

    void layoutAll();
    void layoutChanged();

private:
    void collect(GameObject& g);
    void layoutNode(std::uint32_t i, bool parentChanged);

    Canvas& canvas_;
    unsigned long long builtAt_ = ~0ull;
    bool pendingAll_ = true;
    std::vector<Node> nodes_;
    std::vector<Graphic*> graphics_;
    std::vector<Selectable*> selectables_;
    std::vector<LayoutGroup*> groups_;
    // What the list was made from (objects, rectangles, components with their enabled flags,
    // active flags): equal signatures mean nothing the interface lays out has changed.
    std::vector<std::uintptr_t> signature_;
    std::vector<std::uintptr_t> previous_;
};

}  // namespace engine
