#include "engine/ui/canvas_tree.hpp"

#include <typeinfo>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

namespace {

enum Kind : unsigned {
    kRect = 1u << 0,
    kCanvas = 1u << 1,
    kGraphic = 1u << 2,
    kSelectable = 1u << 3,
    kGroup = 1u << 4,
};

// What a component is to the interface, worked out once per dynamic type: the list is made
// again after every change of the scene tree, and a dynamic_cast per component each time
// would cost what the old per-frame walk did.
unsigned kindsOf(const Component& c) {
    struct Entry {
        const std::type_info* type;
        unsigned kinds;
    };
    static std::vector<Entry> known;
    const std::type_info* t = &typeid(c);
    for (const Entry& e : known)
        if (e.type == t) return e.kinds;
    unsigned k = 0;
    if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
    if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const Selectable*>(&c)) k |= kSelectable;
    if (dynamic_cast<const LayoutGroup*>(&c)) k |= kGroup;
    known.push_back({t, k});
    return k;
}

std::uintptr_t word(const void* p, bool flag = false) { return reinterpret_cast<std::uintptr_t>(p) | (flag ? 1u : 0u); }

}  // namespace

void CanvasTree::collect(GameObject& g) {
    if (g.isDestroying()) return;
    const bool root = nodes_.empty();
    unsigned kinds = kindsOf(g.transform());
    if (!root)
        for (const auto& c : g.components())
            if (!c->isDestroying() && (kindsOf(*c) & kCanvas)) return;  // a nested canvas keeps its own tree
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    Node n;
    n.object = &g;
    n.rect = (kinds & kRect) ? static_cast<RectTransform*>(&g.transform()) : nullptr;
    n.active = g.activeInHierarchy();
    n.graphics = static_cast<std::uint32_t>(graphics_.size());
    n.selectables = static_cast<std::uint32_t>(selectables_.size());
    n.groups = static_cast<std::uint32_t>(groups_.size());
    for (const auto& c : g.components()) {
        if (c->isDestroying()) continue;
        kinds = kindsOf(*c);
        if (kinds & kGraphic) graphics_.push_back(static_cast<Graphic*>(c.get()));
        if (kinds & kSelectable) selectables_.push_back(static_cast<Selectable*>(c.get()));
        if (kinds & kGroup) groups_.push_back(static_cast<LayoutGroup*>(c.get()));
        if (kinds & (kSelectable | kGroup)) signature_.push_back(word(c.get(), c->enabled()));
    }
    n.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
    n.selectablesEnd = static_cast<std::uint32_t>(selectables_.size());
    n.groupsEnd = static_cast<std::uint32_t>(groups_.size());
    nodes_.push_back(n);
    signature_.push_back(word(&g, n.active));
    signature_.push_back(word(n.rect));
    for (const auto& child : g.children()) collect(*child);
    nodes_[at].end = static_cast<std::uint32_t>(nodes_.size());
    signature_.push_back(nodes_.size());
}

bool CanvasTree::refresh() {
    const unsigned long long stamp = HookLists::stamp();
    if (builtAt_ == stamp) return pendingAll_;
    builtAt_ = stamp;
    nodes_.clear();
    graphics_.clear();
    selectables_.clear();
    groups_.clear();
    std::swap(previous_, signature_);
    signature_.clear();
    collect(canvas_.gameObject());
    if (signature_ != previous_) pendingAll_ = true;
    return pendingAll_;
}

void CanvasTree::layoutAll() {
    pendingAll_ = false;
    // Inactive objects are anchored too, so they are in place when shown; only active groups
    // arrange and only active controls tint.
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.active) {
            for (std::uint32_t k = n.groups; k < n.groupsEnd; ++k)
                if (groups_[k]->enabled()) groups_[k]->arrange();
            for (std::uint32_t k = n.selectables; k < n.selectablesEnd; ++k) {
                Selectable* s = selectables_[k];
                if (!s->enabled()) continue;
                if (auto* t = dynamic_cast<Toggle*>(s)) t->syncGraphic();
                s->refreshTint();
            }
        }
        if (i > 0 && n.rect) n.rect->applyAnchors();
    }
    // Arranging marks the children it moves (and their parents): all of it is done now.
    for (const Node& n : nodes_)
        if (n.rect) n.rect->clearDirty();
}

void CanvasTree::layoutChanged() {
    if (nodes_.empty()) return;
    for (std::uint32_t i = 1; i < nodes_.size(); i = nodes_[i].end) layoutNode(i, false);
    if (nodes_[0].rect) nodes_[0].rect->clearDirty();
}

void CanvasTree::layoutNode(std::uint32_t i, bool parentChanged) {
    const Node& n = nodes_[i];
    RectTransform* rt = n.rect;
    bool self = parentChanged;
    if (rt) {
        self = self || rt->dirty();
        if (!self && !rt->childDirty()) return;
        if (self) rt->applyAnchors();
    }
    // A group's children moved, resized or came and went below it: arrange again (children
    // that already sit where they belong are left alone).
    if (n.active && rt)
        for (std::uint32_t k = n.groups; k < n.groupsEnd; ++k)
            if (groups_[k]->enabled()) groups_[k]->arrange();
    for (std::uint32_t c = i + 1; c < n.end; c = nodes_[c].end) layoutNode(c, self);
    if (rt) rt->clearDirty();
}

}  // namespace engine
