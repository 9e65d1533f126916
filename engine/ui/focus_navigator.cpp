/*
 * Moves a keyboard focus over interface controls and world objects alike. update() gathers the
 * current stops, lets refresh() settle which one holds the focus, and then lets at most one key
 * action press, step or move it. The focused object, its rectangle and its last centre persist
 * between calls, so a focus that vanishes can be replaced by a near one. follow() reads the
 * rectangle again after things have moved, and draw() paints the frame around it.
 */
#include "engine/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/circle_collider2d.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_target.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_module.hpp"
#include "engine/ui/world_stops.hpp"

namespace engine {

namespace {

// Stops whose centres are closer than this in height share a row of the reading order.
constexpr float kRowTolerance = 24.0f;

// The world's side of the focus: placing and pressing objects that are no controls.
WorldStops* worldStops() { return Runtime::running<WorldStops>(); }

bool onScreen(glm::vec2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(Application::screenWidth()) &&
           p.y <= static_cast<float>(Application::screenHeight());
}

// Takes the smallest upright box around the four corners, so a rotated rectangle gets a frame that
// encloses it.
ScreenRect boundsOf(const RectTransform& rt) {
    auto corners = rt.worldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The world object's collider size in screen pixels (one unit square without a collider).
glm::vec2 worldSizeInPixels(const GameObject& g) {
    Camera* cam = Camera::main();
    if (!cam || cam->orthographicSize() <= 0.0f) return glm::vec2(0.0f);
    // The orthographic size is half the view's height in units: 720 pixels at size 5 give 72
    // pixels per unit, so a 2x1 box at scale 1.5 measures 216x108.
    const float pixelsPerUnit = static_cast<float>(cam->pixelHeight()) / (2.0f * cam->orthographicSize());
    glm::vec3 scale = glm::abs(g.transform().lossyScale());
    glm::vec2 size(1.0f);
    if (auto* box = g.getComponent<BoxCollider2D>())
        size = box->size * glm::vec2(scale);
    else if (auto* circle = g.getComponent<CircleCollider2D>())
        size = glm::vec2(2.0f * circle->radius * std::max(scale.x, scale.y));
    return size * pixelsPerUnit;
}

void sortReadingOrder(std::vector<FocusNavigator::Stop>& list) {
    std::stable_sort(list.begin(), list.end(), [](const FocusNavigator::Stop& a, const FocusNavigator::Stop& b) {
        glm::vec2 ca = a.centre(), cb = b.centre();
        if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
}

Selectable* controlOn(GameObject& g) {
    for (Selectable* s : g.getComponents<Selectable>())
        if (s->isInteractable()) return s;
    return nullptr;
}

}  // namespace

// Lists what the focus can reach at this moment. Without a UiModule the list is empty, world
// objects included, since both halves need its raycast to tell what is covered.
std::vector<FocusNavigator::Stop> FocusNavigator::stops() {
    std::vector<Stop> out;
    UiModule* ui = UiModule::get();
    if (!ui) return out;
    Canvas::visitRects([&](GameObject& g, RectTransform& rt) {
        Selectable* s = controlOn(g);
        if (!s) return;
        glm::vec2 c(rt.worldCenter());
        // A control counts only if a hit at its own centre leads back to it, so one covered by a
        // panel drops out.
        if (onScreen(c) && UiModule::controlFor(ui->raycast(c)) == s)
            out.push_back({Ref<GameObject>(&g), true, s->firstFocus, boundsOf(rt)});
    });
    if (WorldStops* world = worldStops())
        for (FocusTarget* t : FocusTarget::enabledTargets()) {
            if (!t->isActiveAndEnabled() || t->isDestroying()) continue;
            GameObject& g = t->gameObject();
            auto p = world->stopPoint(g);
            if (!p || !onScreen(*p) || ui->raycast(*p)) continue;  // off screen, or under a panel
            glm::vec2 size = worldSizeInPixels(g);
            out.push_back(
                {Ref<GameObject>(&g), false, false, {p->x - size.x * 0.5f, p->y - size.y * 0.5f, size.x, size.y}});
        }
    sortReadingOrder(out);
    return out;
}

// Handles one frame of keys. A pointer press hides the focus but does not clear it, so the next
// navigation key can bring it back.
void FocusNavigator::update() {
    for (const PointerEvent& e : Input::pointerEvents())
        if (e.kind == PointerEvent::Kind::Press) visible_ = false;

    glm::vec2 dir(0.0f);
    // Later checks overwrite earlier ones: if Up and Right go down in the same frame, Right wins.
    if (Input::getKeyDown(KeyCode::UpArrow)) dir = {0, 1};
    if (Input::getKeyDown(KeyCode::DownArrow)) dir = {0, -1};
    if (Input::getKeyDown(KeyCode::LeftArrow)) dir = {-1, 0};
    if (Input::getKeyDown(KeyCode::RightArrow)) dir = {1, 0};
    const bool tab = Input::getKeyDown(KeyCode::Tab);
    const bool activate = Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::Space);
    const bool navigation = tab || activate || dir != glm::vec2(0.0f);
    // While the focus is hidden and no key asks for it, the frame ends before the costly search
    // for stops.
    if (!visible_ && !navigation) return;

    std::vector<Stop> list = stops();
    refresh(list);
    // A control may claim the key for itself, but Tab is exempt, so the focus can still leave such
    // a control.
    if (GameObject* f = focused_.get(); f && !tab) {
        for (Selectable* s : f->getComponents<Selectable>())
            if (s->isInteractable() && s->keepsNavigation(dir)) {
                visible_ = true;  // the control acts on the key itself, this frame
                return;
            }
    }
    if (!visible_) {
        visible_ = true;  // the first press only shows where the focus is
        return;
    }
    // Only one action runs per frame: activation goes before Tab, and Tab before the arrows.
    if (activate)
        press();
    else if (tab)
        step(list, Input::getKey(KeyCode::Shift) ? -1 : 1);
    else if (dir != glm::vec2(0.0f))
        move(list, dir);
}

// Settles the focus against this frame's stops. The pointer into the list serves only within this
// call; the object, rectangle and centre are copied out of it. When a chosen focus is no longer a
// stop, the default replaces it and counts as picked for the player.
void FocusNavigator::refresh(const std::vector<Stop>& list) {
    const Stop* current = nullptr;
    // A focus the player chose stays while it is a stop; one picked for them is picked
    // afresh each frame, so a screen still sliding or fading in ends on its proper stop.
    if (!autoPicked_)
        for (const Stop& s : list)
            if (focused_ && s.object.get() == focused_.get()) current = &s;
    if (!current) {
        current = defaultStop(list);
        autoPicked_ = true;
    }
    if (!current) {
        // lastCentre_ is kept, so when stops return defaultStop() can still choose the one nearest
        // the old place.
        focused_ = {};
        return;
    }
    focused_ = current->object;
    rect_ = current->rect;
    lastCentre_ = current->centre();
}

// A control marked firstFocus, else the world's first stop (what a level is played with),
// else the stop nearest where the focus was, else the first in reading order.
const FocusNavigator::Stop* FocusNavigator::defaultStop(const std::vector<Stop>& list) const {
    for (const Stop& s : list)
        if (s.firstFocus) return &s;
    for (const Stop& s : list)
        if (!s.control) return &s;
    if (list.empty()) return nullptr;
    const Stop* best = &list.front();
    if (lastCentre_) {
        float bestDist = std::numeric_limits<float>::max();
        for (const Stop& s : list) {
            glm::vec2 d = s.centre() - *lastCentre_;
            // Squared distance orders the stops as well as the true distance does. On a tie the
            // earlier stop in the list stays.
            if (float dist = glm::dot(d, d); dist < bestDist) {
                bestDist = dist;
                best = &s;
            }
        }
    }
    return best;
}

// Picks the stop with the lowest score in the pressed direction. Going right from (100, 100), a
// stop at (200, 100) scores 100, while one at (150, 140) has 50 along and 40 across and scores
// 130, so the straight one wins although it is farther away. If nothing qualifies, the focus
// stays.
void FocusNavigator::move(const std::vector<Stop>& list, glm::vec2 dir) {
    if (!focused_ || !lastCentre_) return;
    const Stop* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Stop& s : list) {
        if (s.object.get() == focused_.get()) continue;
        glm::vec2 d = s.centre() - *lastCentre_;
        float along = glm::dot(d, dir);
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // A stop 50 along and 120 across is refused, since 50 is less than half of 120.
        if (along <= 1.0f || along < 0.5f * across) continue;  // ahead, within about 60 degrees
        float score = along + 2.0f * across;  // straight ahead beats diagonally near
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    }
    // The rectangle is set here as well because focus() measures one only for objects with a
    // RectTransform.
    if (best) focus(best->object.get()), rect_ = best->rect;
}

void FocusNavigator::step(const std::vector<Stop>& list, int delta) {
    if (list.empty()) return;
    int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[i].object.get() == focused_.get()) at = i;
    // Adding n before the second remainder keeps the index from going negative: from 0 with delta
    // -1 among 5 stops, (-1 + 5) % 5 is 4. A focus not in the list starts at 0 in either
    // direction.
    int next = at < 0 ? 0 : ((at + delta) % n + n) % n;
    focus(list[next].object.get());
    rect_ = list[next].rect;
}

// Sets a focus that refresh() will treat as chosen, and so keep for as long as it remains a stop.
// A null object clears the focus and leaves the last centre alone.
void FocusNavigator::focus(GameObject* g) {
    focused_ = Ref<GameObject>(g);
    autoPicked_ = false;
    if (!g) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&g->transform())) {
        rect_ = boundsOf(*rt);
        lastCentre_ = glm::vec2(rt->worldCenter());
    } else if (WorldStops* world = worldStops()) {
        if (auto p = world->stopPoint(*g)) lastCentre_ = *p;
    }
}

void FocusNavigator::press() {
    GameObject* g = focused_.get();
    if (!g) return;
    // An object with a RectTransform but no interactable control is not handed to the world, so
    // pressing it does nothing.
    if (Selectable* s = controlOn(*g))
        s->click();
    else if (WorldStops* world = worldStops(); world && !dynamic_cast<RectTransform*>(&g->transform()))
        world->pressStop(*g);
}

// Updates only the rectangle, for an object that moved after update() ran. If the world gives no
// point for it, the last rectangle stays.
void FocusNavigator::follow() {
    GameObject* g = focused_.get();
    if (!visible_ || !g) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&g->transform())) {
        rect_ = boundsOf(*rt);
    } else if (WorldStops* world = worldStops()) {
        if (auto p = world->stopPoint(*g)) {
            const glm::vec2 size = worldSizeInPixels(*g);
            rect_ = {p->x - size.x * 0.5f, p->y - size.y * 0.5f, size.x, size.y};
        }
    }
}

void FocusNavigator::draw(Renderer& r, float opacity) const {
    if (!visible_ || !focused_ || opacity <= 0.0f) return;
    // A gold frame with a dark edge outside it reads on light buttons and on the dark sky.
    constexpr float pad = 6.0f, line = 4.0f;
    const Color gold(1.0f, 0.85f, 0.29f, opacity), edge(0.08f, 0.06f, 0.02f, 0.7f * opacity);
    ScreenRect o{rect_.x - pad, rect_.y - pad, rect_.w + 2 * pad, rect_.h + 2 * pad};
    auto frame = [&](ScreenRect q, float t, Color c) {
        r.fillRect({q.x, q.y, q.w, t}, c);
        r.fillRect({q.x, q.y + q.h - t, q.w, t}, c);
        // The side bars stop short of the top and bottom bars by t, so no corner is painted twice
        // and a translucent frame keeps an even colour.
        r.fillRect({q.x, q.y + t, t, q.h - 2 * t}, c);
        r.fillRect({q.x + q.w - t, q.y + t, t, q.h - 2 * t}, c);
    };
    // The edge lies 2 pixels outside the gold: a 100x40 stop gets a 112x52 gold frame inside a
    // 116x56 dark one.
    frame({o.x - 2, o.y - 2, o.w + 4, o.h + 4}, 2.0f, edge);
    frame(o, line, gold);
}

}  // namespace engine
