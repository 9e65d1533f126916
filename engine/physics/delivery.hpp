#pragma once
// How both bridges hand what a step found (contacts, trigger entries and exits) to the
// components, after the step and outside the physics world's callbacks: each event goes to
// both sides, and a handler may destroy anything, its own object or the other side included.
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine::physics {

// A component still taking part: neither it nor its object is being destroyed.
inline bool takesPart(const Component* c) { return c && !c->isDestroying() && !c->gameObject().isDestroying(); }

// Calls tell(component) for each component of g that is not being destroyed when its turn
// comes; the list is copied first, so handlers may add or destroy components.
template <class Tell>
void tellComponents(GameObject& g, Tell&& tell) {
    std::vector<Ref<Component>> receivers;
    receivers.reserve(g.components().size());
    for (const auto& comp : g.components()) receivers.emplace_back(comp.get());
    for (const Ref<Component>& r : receivers)
        if (Component* comp = r.get(); comp && !comp->isDestroying()) tell(*comp);
}

// Delivers the buffered events (each with Refs a and b to its two sides) first to a, told of
// b, then to b, told of a, while both still take part. The buffer is taken whole first, so
// events raised meanwhile wait for the next step.
template <class Event, class Deliver>
void deliverBothWays(std::vector<Event>& buffered, Deliver&& deliver) {
    std::vector<Event> events;
    events.swap(buffered);
    for (const Event& e : events) {
        if (!takesPart(e.a.get()) || !takesPart(e.b.get())) continue;
        deliver(*e.a.get(), *e.b.get(), e, true);
        if (!takesPart(e.a.get()) || !takesPart(e.b.get())) continue;
        deliver(*e.b.get(), *e.a.get(), e, false);
    }
}

}  // namespace engine::physics
