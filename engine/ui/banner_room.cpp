/*
 * Decides whether the banner may show and where it sits. Both marker components enter a list kept
 * for their type on enable and leave it on disable or destruction; allowed() reads the two lists
 * afresh on each call, so no answer is cached. strip() gives the band a canvas leaves free, and
 * rect() the centred banner inside it.
 */
#include "engine/ui/banner_room.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {
// Enabled rooms and vetoes; entries leave on disable or destruction.
template <class T>
std::vector<const T*>& enabled() {
    static std::vector<const T*> list;
    return list;
}
template <class T>
void add(const T* c) {
    auto& l = enabled<T>();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}
template <class T>
void drop(const T* c) {
    auto& l = enabled<T>();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
template <class T>
bool anyActive() {
    for (const T* c : enabled<T>())
        if (c->isActiveAndEnabled() && !c->isDestroying() && !c->gameObject().isDestroying()) return true;
    return false;
}
}  // namespace

void BannerRoom::describe(TypeBuilder<BannerRoom>& t) { t.passive(); }  // lays out the interface only
void BannerRoom::onEnable() { add(this); }
void BannerRoom::onDisable() { drop(this); }
BannerRoom::~BannerRoom() { drop(this); }

void NoBanner::describe(TypeBuilder<NoBanner>& t) { t.passive(); }  // hides the banner only
void NoBanner::onEnable() { add(this); }
void NoBanner::onDisable() { drop(this); }
NoBanner::~NoBanner() { drop(this); }

namespace banner {

bool allowed() { return anyActive<BannerRoom>() && !anyActive<NoBanner>(); }

Rect strip() {
    // The empty rectangle has height 0, so Canvas::area() then subtracts nothing.
    if (!allowed()) return {};
    const glm::vec2 screen = Canvas::screenSize();
    // At 2 pixels per point the strip is 100 pixels high, but a screen 300 pixels high caps it at
    // 75. rect() must keep the same cap to stay inside the strip.
    const float h = std::min(kHeightPoints * Application::pixelsPerPoint(), screen.y * 0.25f);
    return {0.0f, 0.0f, screen.x, h};
}

Rect rect() {
    const glm::vec2 screen = Canvas::screenSize();
    const float ppp = Application::pixelsPerPoint();
    const float h = std::min(kHeightPoints * ppp, screen.y * 0.25f);
    const float w = std::min(kWidthPoints * ppp, screen.x);
    return {(screen.x - w) * 0.5f, 0.0f, w, h};
}

}  // namespace banner

}  // namespace engine
