#include "engine/ui/ui_module.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/portrait_layout.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

namespace {
// Visits a canvas's active objects in tree order, leaving out canvases nested inside it
// (they are drawn and hit on their own).
template <class F>
void visitCanvas(Canvas& canvas, F&& fn) {
    GameObject& root = canvas.gameObject();
    root.visit([&](GameObject& g) {
        if (!g.activeInHierarchy() || g.isDestroying()) return false;
        if (&g != &root && g.getComponent<Canvas>()) return false;
        fn(g);
        return true;
    });
}
bool under(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}
}  // namespace

UiModule* UiModule::get() { return Engine::exists() ? Engine::instance().module<UiModule>() : nullptr; }

void UiModule::layout() {
    PortraitLayout::followScreen();
    for (Canvas* canvas : Canvas::inDrawOrder()) {
        canvas->fitScreen();
        GameObject& root = canvas->gameObject();
        // Every object gets its anchors applied, inactive ones too, so they are in place
        // when shown; only active groups arrange.
        root.visit([&](GameObject& g) {
            if (g.isDestroying()) return false;
            if (&g != &root && g.getComponent<Canvas>()) return false;
            if (g.activeInHierarchy()) {
                for (LayoutGroup* lg : g.getComponents<LayoutGroup>())
                    if (lg->enabled()) lg->arrange();
                for (Selectable* s : g.getComponents<Selectable>()) {
                    if (!s->enabled()) continue;
                    if (auto* t = dynamic_cast<Toggle*>(s)) t->syncGraphic();
                    s->refreshTint();
                }
            }
            if (&g != &root)
                if (auto* rt = dynamic_cast<RectTransform*>(&g.transform())) rt->applyAnchors();
            return true;
        });
    }
}

Graphic* UiModule::raycast(glm::vec2 p) const {
    std::vector<Canvas*> canvases = Canvas::inDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* top = nullptr;
        visitCanvas(**it, [&](GameObject& g) {
            for (Graphic* gr : g.getComponents<Graphic>()) {
                if (!gr->enabled() || !gr->raycastTarget) continue;
                RectTransform* rt = gr->rectTransform();
                if (rt && rt->containsScreenPoint(p)) top = gr;
            }
        });
        if (top) return top;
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

void UiModule::pointer() {
    layout();
    // Copied: a click may load a scene or create objects, but never touches input events.
    std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) {
        if (e.kind == PointerEvent::Kind::Press) {
            if (e.claimed) continue;  // taken before us (a full-screen ad card)
            if (press(e.id, e.position)) Input::claimPress(e.id);
        } else {
            release(e.id, e.position);
        }
    }
}

// After the world picker: focus stops are what a tap could reach, so they are read once the
// frame's presses have done their work.
void UiModule::afterPointer() { focus_.update(); }

void UiModule::drawInterface() {
    Renderer* r = Renderer::get();
    if (!r) return;
    layout();
    if (!r->frameDrawn()) return;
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
    for (Canvas* canvas : Canvas::inDrawOrder()) {
        visitCanvas(*canvas, [&](GameObject& g) {
            if (&g == framed) after = true;
            const bool over = after && !under(&g, framed);
            for (Graphic* gr : g.getComponents<Graphic>())
                if (gr->enabled()) drawn.push_back({gr, over});
        });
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
}

}  // namespace engine
