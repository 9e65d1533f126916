#include "engine/ui/ui_module.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/hook_lists.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/portrait_layout.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

namespace {
bool under(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}
}  // namespace

UiModule* UiModule::get() { return Runtime::exists() ? Runtime::get().module<UiModule>() : nullptr; }

const std::vector<Canvas*>& UiModule::canvases() {
    // Canvases come and go, and change order, only with the tree (or a changed sortingOrder).
    const unsigned long long stamp = HookLists::stamp();
    bool same = stamp == canvasesAt_;
    for (size_t i = 0; same && i < canvases_.size(); ++i) same = canvases_[i]->sortingOrder == orders_[i];
    if (!same) {
        canvasesAt_ = stamp;
        canvases_ = Canvas::inDrawOrder();
        orders_.clear();
        for (Canvas* c : canvases_) orders_.push_back(c->sortingOrder);
    }
    return canvases_;
}

void UiModule::layout() {
    PortraitLayout::followScreen();
    for (Canvas* canvas : canvases()) {
        canvas->tree().refresh();
        canvas->fitScreen();
        canvas->tree().layoutAll();
    }
}

void UiModule::layoutChanged() {
    PortraitLayout::followScreen();
    for (Canvas* canvas : canvases()) {
        CanvasTree& tree = canvas->tree();
        const bool listChanged = tree.refresh();
        if (canvas->fitScreen() || listChanged) tree.layoutAll();
        else tree.layoutChanged();
    }
}

Graphic* UiModule::raycast(glm::vec2 p) {
    const std::vector<Canvas*>& list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The topmost graphic is the last in tree order: walk backwards, stop at the first.
        CanvasTree& tree = (*it)->tree();
        tree.refresh();
        const auto& nodes = tree.nodes();
        for (size_t i = nodes.size(); i-- > 0;) {
            const CanvasTree::Node& n = nodes[i];
            if (!n.active || !n.rect) continue;
            for (std::uint32_t k = n.graphicsEnd; k-- > n.graphics;) {
                Graphic* gr = tree.graphic(k);
                if (gr->enabled() && gr->raycastTarget && n.rect->containsScreenPoint(p)) return gr;
            }
        }
    }
    return nullptr;
}

Selectable* UiModule::controlFor(Graphic* hit) {
    if (!hit) return nullptr;
    for (GameObject* g = &hit->gameObject(); g; g = g->parent()) {
        for (Selectable* s : g->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (g->getComponent<Canvas>()) break;
    }
    return nullptr;
}

bool UiModule::press(int pointerId, glm::vec2 p) {
    Graphic* hit = raycast(p);
    if (!hit) return false;
    pressedOn_[pointerId] = Ref<Graphic>(hit);
    Selectable* s = controlFor(hit);
    if (s && s->isInteractable()) {
        if (auto old = held_.find(pointerId); old != held_.end() && old->second) {
            old->second->pressCount_ = std::max(0, old->second->pressCount_ - 1);
            old->second->refreshTint();
        }
        ++s->pressCount_;
        s->refreshTint();
        held_[pointerId] = Ref<Selectable>(s);
    }
    return true;
}

void UiModule::release(int pointerId, glm::vec2 p) {
    auto it = held_.find(pointerId);
    if (it == held_.end()) return;
    Ref<Selectable> held = it->second;
    held_.erase(it);
    Selectable* s = held.get();
    if (!s) return;
    s->pressCount_ = std::max(0, s->pressCount_ - 1);
    s->refreshTint();
    if (controlFor(raycast(p)) == s && s->isInteractable()) s->click();
}

Graphic* UiModule::pressedGraphic(int pointerId) const {
    auto it = pressedOn_.find(pointerId);
    return it == pressedOn_.end() ? nullptr : it->second.get();
}

void UiModule::presses(PressStage stage) {
    // Focus stops are what a tap could reach, so they are read once the world has had the
    // frame's presses.
    if (stage == PressStage::Focus) focus_.update();
    if (stage != PressStage::Interface) return;
    pressedOn_.clear();
    layoutChanged();
    // Copied: a click may load a scene or create objects, but never touches input events.
    std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) {
        if (e.kind == PointerEvent::Kind::Press) {
            if (e.claimed) continue;  // taken at the Overlay stage (a full-screen ad card)
            if (press(e.id, e.position)) Input::claimPress(e.id);
        } else {
            release(e.id, e.position);
        }
    }
}

void UiModule::drawInterface() {
    Renderer* r = Renderer::get();
    // An undrawn frame leaves what tweens and updates changed to the next frame's pass.
    if (!r || !r->frameDrawn()) return;
    layoutChanged();
    focus_.follow();  // the highlight goes where its control is drawn, not where it was at the presses
    // Whatever is drawn over the focused control (a fade, a veil) dims its highlight as much:
    // a frame left shining over a black screen fits no art.
    GameObject* framed = focus_.visible() ? focus_.focused() : nullptr;
    auto* framedRect = framed ? dynamic_cast<RectTransform*>(&framed->transform()) : nullptr;
    const glm::vec2 centre = focus_.frameCentre();
    bool after = framed && !framedRect;  // the whole interface is drawn over a world stop
    float cover = 0.0f;
    // The graphics in drawing order, each with whether it is drawn over the focused stop.
    struct Drawn {
        Graphic* graphic;
        bool over;
    };
    std::vector<Drawn> drawn;
    for (Canvas* canvas : canvases()) {
        CanvasTree& tree = canvas->tree();
        tree.refresh();
        for (const CanvasTree::Node& n : tree.nodes()) {
            if (!n.active) continue;
            if (n.object == framed) after = true;
            const bool over = after && !under(n.object, framed);
            for (std::uint32_t k = n.graphics; k < n.graphicsEnd; ++k)
                if (Graphic* gr = tree.graphic(k); gr->enabled()) drawn.push_back({gr, over});
        }
    }
    // Under an opaque box over the whole screen (a fade at black) nothing shows: drawing
    // starts there, so hidden pictures are neither drawn nor rasterised.
    size_t first = 0;
    for (size_t i = drawn.size(); i-- > 0;)
        if (drawn[i].graphic->hidesScreen(*r)) {
            first = i;
            break;
        }
    for (size_t i = 0; i < drawn.size(); ++i) {
        Graphic* gr = drawn[i].graphic;
        if (i >= first) gr->draw(*r);
        // Pictures and plain boxes cover; text boxes are wider than their ink.
        RectTransform* rt = drawn[i].over && dynamic_cast<Image*>(gr) ? gr->rectTransform() : nullptr;
        if (rt && rt->containsScreenPoint(centre)) cover = std::max(cover, gr->drawColor().a);
    }
    focus_.draw(*r, 1.0f - std::clamp(cover, 0.0f, 1.0f));
}

void UiModule::sceneUnloading(Scene&) {
    for (auto& [id, s] : held_)
        if (s) {
            s->pressCount_ = 0;
            s->refreshTint();
        }
    held_.clear();
    pressedOn_.clear();
}

}  // namespace engine
