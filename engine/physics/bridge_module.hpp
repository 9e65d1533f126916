#pragma once
// BridgeModule: what both physics bridges are as engine modules. A bridge is found as the
// running engine's module of its type and told apart from an earlier engine's bridge by a
// serial of its own (see BridgeLink); it owns a World; its colliders C and rigidbodies R join
// and leave it (member.hpp); and it walks its colliders before a step (collider_sync.hpp).
// Membership and the walk are the same in both worlds; what a bridge builds for them is its
// own. Bridge gives this base (a friend) these members:
//   table colliders_;                               an IdTable of collider slots (collider_sync.hpp)
//   static constexpr auto kCarriers;                its IdTable of what carries colliders, whose
//                                                   slots keep the rigidbody they move with
//   static auto* nativeBody(CarrierSlot&);          the world's body of a carrier with a rigidbody
//   static auto settingsOf(const R*), void applySettings(CarrierSlot&);   (body_sync.hpp)
//   void resolveCollider(int id);                   finds a collider's body, builds its shape
//   void colliderVanished(Slot&);                   takes it out of the world, empties its slot
//                                                   (it left, or its component went without leaving)
//   bool built(const Slot&) const;                  the collider has its shape in the world
//   void reshape(Slot&);                            describes it in slot.frame, rebuilds what differs
//   int joinBody(R&);                               the id of the body made or taken for it
//   void bodyLeft(int id);                          that body carries no rigidbody any more
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/physics/body_sync.hpp"
#include "engine/physics/bridge_link.hpp"
#include "engine/physics/collider_sync.hpp"
#include "engine/physics/frames.hpp"
#include "engine/runtime/module.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::physics {

template <class Bridge, class C, class R, class World>
class BridgeModule : public Module {
public:
    // The bridge of the running engine, or none.
    static Bridge* current() { return Runtime::running<Bridge>(); }
    unsigned long long serial() const { return serial_; }
    // The physics world itself, for the bridge's tests and benches.
    World& world() { return *world_; }

    // The world's body of a joined rigidbody, its settings applied first; none when it is not
    // simulated.
    auto* bodyOf(const R& rb) {
        auto& table = self().*Bridge::kCarriers;
        auto* slot = rb.link_.in(serial_) ? table.find(rb.link_.id) : nullptr;
        if (slot && Bridge::settingsOf(&rb) != table.watchOf(*slot).applied) self().applySettings(*slot);
        return slot ? Bridge::nativeBody(*slot) : nullptr;
    }
    // The rigidbody a joined collider moves with: its carrier's, or for a carrier of its own
    // (a static collider, a zone) the nearest joined rigidbody above it; none when neither.
    R* rigidbodyOf(const C& c) const {
        const Bridge& b = static_cast<const Bridge&>(*this);
        const auto* slot = c.link_.in(serial_) ? b.colliders_.find(c.link_.id) : nullptr;
        const auto* carrier = slot ? (b.*Bridge::kCarriers).find(slot->carrier) : nullptr;
        if (!carrier) return nullptr;
        if (R* r = carrier->rigidbody.get()) return r;
        for (const GameObject* g = &c.gameObject(); g; g = g->parent())
            if (R* r = g->getComponent<R>(); r && r->link_.in(serial_)) return r;
        return nullptr;
    }

    // Every change of membership makes the next pose read look at every body again.
    void join(C& c) {
        poses_.forget();
        if (c.link_.in(serial_)) return;
        Bridge& b = self();
        b.resolveCollider(enterCollider(b.colliders_, c, c.link_, serial_, c.fieldBlock()));
    }
    void leave(C& c) {
        poses_.forget();
        Bridge& b = self();
        if (auto* slot = leavingCollider(b.colliders_, c.link_, serial_)) b.colliderVanished(*slot);
    }
    void join(R& rb) {
        poses_.forget();
        if (rb.link_.in(serial_)) return;
        Bridge& b = self();
        rb.link_.set(b.joinBody(rb), serial_);
        for (int id : collidersBelow(b.colliders_, rb.gameObject())) b.resolveCollider(id);
    }
    void leave(R& rb) {
        poses_.forget();
        if (!rb.link_.in(serial_)) return;
        const int id = rb.link_.id;
        rb.link_.clear();
        self().bodyLeft(id);
    }
    // A collider's memory went while it was still joined: its watch must not be passed as
    // settled again (the next walk finds the slot's collider gone and drops it). A rigidbody's
    // slot needs nothing: the walks see its life cell.
    void deleted(const C*, int id) {
        auto& table = self().colliders_;
        if (auto* slot = table.find(id)) table.watchOf(*slot).settled = nullptr;
    }
    void deleted(const R*, int) {}

    // The object whose frame a collider's shape is built in (collider_sync.hpp): its
    // carrier's, or none while it has none.
    template <class Slot> const GameObject* carrierObject(const Slot& slot) const {
        const auto* carrier = (static_cast<const Bridge&>(*this).*Bridge::kCarriers).find(slot.carrier);
        return carrier ? carrier->object.get() : nullptr;
    }

protected:
    // One walk over every collider. fieldsOnly: frames are not compared (nothing reads them
    // before the next full walk, which still sees any change by its stamp).
    void syncColliders(bool fieldsOnly = false) {
        auto& table = self().colliders_;
        const bool framesFresh = fieldsOnly || frames_.fresh();
        // By index: resolving a collider may add a body, never a collider.
        const size_t count = table.size();
        for (size_t i = 0; i < count; ++i) {
            if (table.watch(i).settledUnchanged(framesFresh)) continue;
            lookAtCollider(table.slot(i), table.watch(i), framesFresh);
        }
        if (!fieldsOnly) frames_.take();
    }

    const unsigned long long serial_ = nextBridgeSerial();
    // Made by the bridge, whose destructor drops it first: the world points into the bridge's
    // other parts, which go before a base's members.
    std::unique_ptr<World> world_;
    // When every body's pose, and every collider's frame, was last known to match its transform.
    SyncStamp poses_;
    SyncStamp frames_;

private:
    Bridge& self() { return static_cast<Bridge&>(*this); }

    // The full look at one collider the walk could not pass.
    template <class Slot, class Watch>
    void lookAtCollider(Slot& slot, Watch& w, bool framesFresh) {
        Bridge& bridge = self();
        if (slot.dead) return;
        auto* c = slot.collider.get();
        if (!c) {
            bridge.colliderVanished(slot);
            return;
        }
        if (slot.carrier < 0) {
            bridge.resolveCollider(slot.id);
            return;
        }
        // (A collider with its shape built always has a live body: a body is released only when
        // no collider uses it.)
        const bool same = bridge.built(slot) && slot.carrier == slot.frameCarrier && w.sameFields();
        if (!same || !framesFresh) {
            const std::uint64_t stamp = w.transform->worldStamp();
            if (!same || stamp != w.frameStamp) {
                const GameObject* carrier = carrierObject(slot);
                if (!carrier) return;
                if (stamp != w.frameStamp || slot.carrier != slot.frameCarrier) {
                    slot.frame = relativeFrame(c->gameObject(), *carrier);
                    w.frameStamp = stamp;
                    slot.frameCarrier = slot.carrier;
                }
                w.take();
                bridge.reshape(slot);
            }
        }
        // The shape now answers to the fields and frame in the watch: until one of them changes,
        // or the slot's shape or body does, the walk need not look at this slot again.
        if (bridge.built(slot) && slot.carrier == slot.frameCarrier && w.frameStamp != 0) w.settled = c;
    }
};

}  // namespace engine::physics
