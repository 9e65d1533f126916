#pragma once
// The hooks of Member (member.hpp) and ColliderMember (collider_member.hpp), for the bridges'
// sources: Bridge has current(), serial(), join(Self&), leave(Self&), deleted(const Self*, int
// id), which is told the id of a member deleted while joined (the member itself is gone: only
// its type and id are left), and rigidbodyOf(const Self&) for a collider.
#include <utility>

#include "engine/physics/collider_member.hpp"
#include "engine/physics/member.hpp"

namespace engine::physics {

template <class Self, class Bridge>
void Member<Self, Bridge>::onEnable() {
    if (Bridge* b = Bridge::current()) b->join(static_cast<Self&>(*this));
}

template <class Self, class Bridge>
void Member<Self, Bridge>::onDisable() {
    if (Bridge* b = Bridge::current()) b->leave(static_cast<Self&>(*this));
}

template <class Self, class Bridge>
void Member<Self, Bridge>::onDestroy() {
    onDisable();
}

template <class Self, class Bridge>
Member<Self, Bridge>::~Member() {
    if (link_.id < 0) return;
    if (Bridge* b = Bridge::current(); b && link_.in(b->serial())) b->deleted(static_cast<const Self*>(nullptr), link_.id);
}

template <class Self, class R, class Fields>
R* ColliderMember<Self, R, Fields>::attachedRigidbody() const {
    auto* b = R::BridgeType::current();
    return b ? b->rigidbodyOf(static_cast<const Self&>(*this)) : nullptr;
}

// The world's body of a joined rigidbody, its settings applied first; none when the running
// engine has no such bridge or the rigidbody is not simulated.
template <class Bridge, class R>
auto bodyOf(const R& rb) -> decltype(std::declval<Bridge&>().bodyOf(rb)) {
    Bridge* b = Bridge::current();
    return b ? b->bodyOf(rb) : nullptr;
}

}  // namespace engine::physics
