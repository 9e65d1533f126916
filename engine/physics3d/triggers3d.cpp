// The 3D bridge's zones: after a step (or a move), each zone compares the colliders it truly
// overlaps with those of the last comparison; entries and exits are delivered after the step
// to both sides, the zone first.
#include <vector>

#include "engine/physics/delivery.hpp"
#include "engine/physics3d/internal/overlap_hits.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

// Tells whether an object is a body or a trigger whose first collider belongs to a rigidbody.
// Objects of other kinds, and triggers without colliders, count as fixed.
bool Physics3DModule::movesWithBody(const ObjectSlot& slot) const {
    if (slot.kind == Kind::Body) return true;
    if (slot.kind != Kind::Trigger || slot.colliders.empty()) return false;
    const ColliderSlot* s = colliders_.find(slot.colliders.front());
    Collider* c = s ? s->collider.get() : nullptr;
    return c && rigidbodyOf(*c);
}

void Physics3DModule::updateTriggers() {
    // Boxes come first, since the pairs computed next, and through them each ghost's overlap list,
    // are built from them.
    updateAabbs(true);
    world_->computeOverlappingPairs();
    for (ObjectSlot& zone : objects_) {
        if (zone.dead || zone.kind != Kind::Trigger || zone.colliders.empty()) continue;
        const ColliderSlot* zoneSlot = colliders_.find(zone.colliders.front());
        if (!zoneSlot) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(zone.native.get());
        const bool zoneMoves = movesWithBody(zone);
        std::set<int> now;
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            btCollisionObject* obj = ghost->getOverlappingObject(i);
            const ObjectSlot* other = objects_.find(obj->getUserIndex());
            if (!other || other->kind == Kind::Trigger) continue;
            // At least one side must belong to a rigidbody; a fixed zone ignores fixed scenery.
            if (!zoneMoves && !movesWithBody(*other)) continue;
            OverlapHits hits;
            hits.self = ghost;
            // The ghost's list holds only box overlaps, so the real shapes are tested here. Being
            // a set, now takes a collider once however many contacts it has.
            world_->contactPairTest(ghost, obj, hits);
            for (const auto& [o, child] : hits.hits)
                if (Collider* c = colliderAt(o, child)) now.insert(c->link_.id);
        }
        // With inside {3, 5} and now {5, 8}, collider 8 enters, 3 exits and 5 causes no event.
        for (int cid : now)
            if (!zone.inside.count(cid)) events_.push_back({zoneSlot->collider, colliders_.find(cid)->collider, true});
        for (int cid : zone.inside)
            if (!now.count(cid))
                if (const ColliderSlot* s = colliders_.find(cid)) events_.push_back({zoneSlot->collider, s->collider, false});
        // Replaced only after both comparisons, which need the old set.
        zone.inside = std::move(now);
    }
}

// Delivers what updateTriggers queued. Handlers run here, outside its walk over the objects, and
// each component on self's game object is told of the other collider.
void Physics3DModule::afterFixedStep() {
    physics::deliverBothWays(events_, [](Collider& self, Collider& other, const TriggerEvent& e, bool) {
        physics::tellComponents(self.gameObject(), [&](Component& comp) {
            if (e.enter) comp.onTriggerEnter(other);
            else comp.onTriggerExit(other);
        });
    });
}

}  // namespace engine
