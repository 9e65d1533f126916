// The 2D bridge's contacts: Box2D reports each contact that begins during the step; the
// bridge keeps ids and numbers only, and after the step delivers onCollisionEnter2D to both
// sides (their objects and the objects of their rigidbodies).
#include "engine/physics/delivery.hpp"
#include "engine/physics2d/collision2d.hpp"
#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

class Physics2DModule::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2DModule& m) : module_(m) {}
    // Runs inside Step: record ids and numbers only, touch no component.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 point(0.0f, 0.0f);
        if (n > 0) {
            for (int i = 0; i < n; ++i) point += wm.points[i];
            point *= 1.0f / static_cast<float>(n);
        } else {
            point = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
        }
        module_.rawContacts_.push_back(RawContact{static_cast<int>(fa->GetUserData().pointer),
                                                  static_cast<int>(fb->GetUserData().pointer), point, wm.normal,
                                                  fa->GetBody()->GetLinearVelocityFromWorldPoint(point),
                                                  fb->GetBody()->GetLinearVelocityFromWorldPoint(point)});
    }

private:
    Physics2DModule& module_;
};

std::unique_ptr<b2ContactListener> Physics2DModule::makeListener(Physics2DModule& m) {
    return std::make_unique<Listener>(m);
}

// After the step: the contacts between colliders that are still registered, held by Refs.
void Physics2DModule::keepContacts() {
    for (const RawContact& r : rawContacts_) {
        const ColliderSlot* a = colliders_.find(r.a);
        const ColliderSlot* b = colliders_.find(r.b);
        if (!a || !b) continue;
        pending_.push_back(PendingContact{a->collider, b->collider, toGlm(r.point), toGlm(r.normal),
                                          toGlm(r.velocityA), toGlm(r.velocityB)});
    }
    rawContacts_.clear();
}

void Physics2DModule::afterFixedStep() {
    physics::deliverBothWays(pending_, [this](Collider2D& self, Collider2D& other, const PendingContact& c,
                                              bool selfIsA) { deliver(self, other, c, selfIsA); });
}

void Physics2DModule::deliver(Collider2D& self, Collider2D& other, const PendingContact& c, bool selfIsA) {
    Collision2D col;
    col.collider = Ref(&other);
    col.gameObject = Ref(&other.gameObject());
    col.otherCollider = Ref(&self);
    col.point = c.point;
    col.normal = selfIsA ? c.normal : -c.normal;
    col.relativeVelocity = selfIsA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;

    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self.gameObject())};
    if (Rigidbody2D* rb = rigidbodyOf(self); rb && &rb->gameObject() != &self.gameObject())
        targets.emplace_back(&rb->gameObject());
    for (const Ref<GameObject>& target : targets)
        if (GameObject* g = target.get()) physics::tellComponents(*g, [&](Component& comp) { comp.onCollisionEnter2D(col); });
}

}  // namespace engine
