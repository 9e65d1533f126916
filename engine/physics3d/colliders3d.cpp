// The 3D bridge's colliders: each enabled collider is a child of one collision object's
// compound: its rigidbody's body, a zone of its own (a trigger), or a static object of its own.
#include <algorithm>
#include <cstddef>

#include "engine/physics/frames.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

void Physics3DModule::colliderVanished(ColliderSlot& slot) {
    detachCollider(slot);
    physics::dropCollider(colliders_, slot);
}

// Takes the collider out of its collision object: a body keeps its other colliders, a static
// object or zone (one collider each) goes.
void Physics3DModule::detachCollider(ColliderSlot& slot) {
    colliders_.watchOf(slot).settled = nullptr;
    if (slot.carrier < 0) return;
    const int id = slot.carrier;
    slot.carrier = -1;
    slot.built = false;
    ObjectSlot* obj = objects_.find(id);
    if (!obj) return;
    obj->colliders.erase(std::remove(obj->colliders.begin(), obj->colliders.end(), slot.id), obj->colliders.end());
    if (obj->kind == Kind::Body) rebuildShape(*obj);
    else destroyObject(id);
}

void Physics3DModule::describe(ColliderSlot& slot, const GameObject& carrier) {
    const Collider& c = *slot.collider.get();
    slot.shape = c.shape(physics::relativeFrame(c.gameObject(), carrier));
}

// Joins the collider to a collision object as its last child.
void Physics3DModule::attach(ColliderSlot& slot, int objectId) {
    ObjectSlot& obj = *objects_.find(objectId);
    obj.colliders.push_back(slot.id);
    slot.carrier = objectId;
    describe(slot, *obj.object.get());
    rebuildShape(obj);
    slot.built = true;
}

void Physics3DModule::resolveCollider(int colliderId) {
    ColliderSlot* slot = colliders_.find(colliderId);  // the table does not grow below
    Collider* c = slot ? slot->collider.get() : nullptr;
    if (!c) return;
    const ObjectSlot* now = objects_.find(slot->carrier);
    if (c->isTrigger) {
        if (now && now->kind == Kind::Trigger) return;
        detachCollider(*slot);
        attach(*slot, createObject(Kind::Trigger, c->gameObject(), nullptr));
        return;
    }
    Rigidbody* rb = nullptr;
    for (GameObject* g = &c->gameObject(); g && !rb; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody>();
        if (r && r->link_.in(serial_)) rb = r;
    }
    if (rb) {
        if (slot->carrier == rb->link_.id) return;
        detachCollider(*slot);
        attach(*slot, rb->link_.id);
        return;
    }
    if (now && now->kind == Kind::Static && now->object.get() == &c->gameObject()) return;
    detachCollider(*slot);
    attach(*slot, createObject(Kind::Static, c->gameObject(), nullptr));
}

void Physics3DModule::reshape(ColliderSlot& slot) {
    const Collider& c = *slot.collider.get();
    ObjectSlot& obj = *objects_.find(slot.carrier);
    if (c.isTrigger != (obj.kind == Kind::Trigger)) {
        resolveCollider(slot.id);
        return;
    }
    const ShapeDesc3D d = c.shape(slot.frame);
    if (slot.built && d == slot.shape) return;
    slot.shape = d;
    rebuildShape(obj);
    slot.built = true;
}

Collider* Physics3DModule::colliderAt(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    const ObjectSlot* slot = objects_.find(obj->getUserIndex());
    if (!slot) return nullptr;
    const auto& list = slot->colliders;
    if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) {
        if (list.size() != 1) return nullptr;
        childIndex = 0;
    }
    const ColliderSlot* s = colliders_.find(list[static_cast<size_t>(childIndex)]);
    return s ? s->collider.get() : nullptr;
}

}  // namespace engine
