// The 2D bridge's bodies: one Box2D body per object that carries a rigidbody or plain
// colliders, its settings and mass, and the pose writes of the shared body sync.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

Physics2DModule::BodySettings Physics2DModule::settingsOf(const Rigidbody2D* rb) {
    if (!rb) return BodySettings{};  // a static body of plain colliders
    return {rb->bodyType, rb->mass, rb->useAutoMass, rb->gravityScale, rb->linearDrag, rb->angularDrag, rb->fixedRotation};
}

// Copies the component's settings to the Box2D body and records them, unclamped, as applied. The
// body must already exist, so bodyFor calls this last.
void Physics2DModule::applySettings(BodySlot& slot) {
    BodySettings s = settingsOf(slot.rigidbody.get());
    b2Body* b = slot.body;
    b2BodyType type = s.type == BodyType2D::Dynamic     ? b2_dynamicBody
                      : s.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    // A real type change makes Box2D discard the body's contacts and recompute its mass.
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(s.gravityScale);
    // A negative drag would add speed instead of removing it, so it counts as zero.
    b->SetLinearDamping(std::max(0.0f, s.linearDrag));
    b->SetAngularDamping(std::max(0.0f, s.angularDrag));
    if (b->IsFixedRotation() != s.fixedRotation) b->SetFixedRotation(s.fixedRotation);
    bodies_.watchOf(slot).applied = s;
    bodyLists_.stale = true;
    // Must come last: it reads the settings just recorded, and a change of type or fixed rotation
    // above has reset the mass to the one from the fixtures.
    applyMass(slot);
}

// Acts only on a dynamic body with a chosen mass; otherwise the mass Box2D derives from the
// densities stands. Box2D recomputes that mass when fixtures come or go, so this has to run again
// after such a change.
void Physics2DModule::applyMass(BodySlot& slot) {
    const BodySettings& s = bodies_.watchOf(slot).applied;
    if (!slot.rigidbody || s.type != BodyType2D::Dynamic || s.autoMass) return;
    b2Body* b = slot.body;
    // Starts again from the fixtures, so an earlier override is not scaled twice. If they give
    // mass 2 and inertia 4 and the chosen mass is 6, the inertia becomes 12.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Box2D turns a mass of zero or less into 1, so a tiny positive one is passed instead.
    float mass = std::max(s.mass, 1e-4f);
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;  // keeps the shape of the inertia, scaled to the chosen mass
    } else {
        // Without mass from fixtures there is no ratio to scale by; zero inertia means that
        // torques do not turn the body.
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void Physics2DModule::setRigidbody(BodySlot& slot, Rigidbody2D* rb) {
    slot.rigidbody = Ref(rb);
    BodyWatch& w = bodies_.watchOf(slot);
    w.withRigidbody = rb != nullptr;
    w.rigidbody = rb;
    // Without a rigidbody the watch follows the object's life, so slot.object has to be set before
    // this call.
    w.life = rb ? rb->life().get() : slot.object ? slot.object.get()->life().get() : nullptr;
    bodyLists_.stale = true;
}

// Only clears the bookkeeping; the caller has already destroyed the Box2D body. The watch's life
// is cleared after setRigidbody, which would set it to the object's.
void Physics2DModule::dropBody(BodySlot& slot) {
    setRigidbody(slot, nullptr);
    slot.object.reset();
    slot.body = nullptr;
    BodyWatch& w = bodies_.watchOf(slot);
    w.dead = true;
    w.life = nullptr;
    w.transform = nullptr;
    w.body = nullptr;
    bodies_.drop(slot);
}

// Returns the id of the object's one body, creating it or switching its rigidbody as needed.
int Physics2DModule::bodyFor(GameObject& obj, Rigidbody2D* rb) {
    auto found = bodyByObject_.find(&obj);
    if (found != bodyByObject_.end()) {
        BodySlot* slot = bodies_.find(found->second);
        // The map is keyed by raw address, which a later object can reuse, so the slot's own Ref
        // has to agree.
        if (slot && slot->object.get() == &obj) {
            if (slot->rigidbody.get() != rb) {
                setRigidbody(*slot, rb);
                applySettings(*slot);
            }
            return found->second;
        }
        bodyByObject_.erase(found);  // a stale entry of a vanished object
    }
    auto [slot, w] = bodies_.add();
    slot.object = Ref(&obj);
    setRigidbody(slot, rb);
    w.transform = &obj.transform();
    slot.pose = physics::PoseMark{w.transform->position(), w.transform->rotation()};
    b2BodyDef def;
    def.position = b2Vec2(slot.pose.position.x, slot.pose.position.y);
    def.angle = zAngle(slot.pose.rotation);
    def.userData.pointer = static_cast<uintptr_t>(slot.id);
    slot.body = world_->CreateBody(&def);
    w.body = slot.body;
    // Read back from Box2D because movedByWorld compares exactly; a fresh body must not look
    // moved.
    w.bodyPosition = slot.body->GetPosition();
    w.bodyAngle = slot.body->GetAngle();
    bodyByObject_[&obj] = slot.id;
    applySettings(slot);
    return slot.id;
}

void Physics2DModule::releaseBodyIfUnused(int bodyId) {
    BodySlot* slot = bodies_.find(bodyId);
    if (!slot) return;
    if (slot->colliderCount > 0 || slot->rigidbody) return;
    world_->DestroyBody(slot->body);
    auto key = bodyByObject_.find(slot->object.get());
    if (key != bodyByObject_.end() && key->second == bodyId) bodyByObject_.erase(key);
    // Matches by id, which also finds an entry when the slot's object is gone and gives no key.
    for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
        k = (k->second == bodyId) ? bodyByObject_.erase(k) : std::next(k);
    dropBody(*slot);
}

// A body whose object vanished without disabling its components (a safety net, not the
// normal path): its fixtures went with it.
void Physics2DModule::destroyVanishedBody(int bodyId) {
    BodySlot& slot = *bodies_.find(bodyId);
    world_->DestroyBody(slot.body);
    for (ColliderSlot& c : colliders_)
        if (!c.dead && c.carrier == bodyId) {
            // Destroying the body freed its fixtures, so the pointers are only cleared;
            // detachFixture would destroy them a second time.
            c.fixture = nullptr;
            colliders_.watchOf(c).settled = nullptr;
            c.carrier = -1;
        }
    for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
        k = (k->second == bodyId) ? bodyByObject_.erase(k) : std::next(k);
    dropBody(slot);
}

// The body stays while colliders hold it, static now.
void Physics2DModule::bodyLeft(int id) {
    BodySlot* slot = bodies_.find(id);
    if (!slot) return;
    setRigidbody(*slot, nullptr);
    applySettings(*slot);
    // Ids are gathered first because resolveCollider changes carriers and can release this very
    // body, after which slot must not be used.
    std::vector<int> moved;
    for (const ColliderSlot& c : colliders_)
        if (!c.dead && c.carrier == id) moved.push_back(c.id);
    for (int cid : moved) resolveCollider(cid);
    releaseBodyIfUnused(id);
}

// SetTransform does not wake a sleeping body, hence the explicit call. Recording the resulting
// pose keeps movedByWorld from taking the teleport for simulated motion.
void Physics2DModule::teleport(BodySlot& slot, BodyWatch& w, glm::vec3 p, glm::quat q) {
    slot.body->SetTransform(b2Vec2(p.x, p.y), zAngle(q));
    if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
    w.bodyPosition = slot.body->GetPosition();
    w.bodyAngle = slot.body->GetAngle();
}

void Physics2DModule::writePose(BodySlot& slot, BodyWatch& w, Transform& t) {
    const b2Vec2 p = slot.body->GetPosition();
    const float a = slot.body->GetAngle();
    glm::vec3 cur = t.position();
    t.setPosition(glm::vec3(p.x, p.y, cur.z));
    // A body that only slides leaves the rotation alone, so a tilt about x or y survives; once it
    // turns, a pure z rotation replaces it.
    if (a != w.bodyAngle) t.setRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
    w.bodyPosition = p;
    w.bodyAngle = a;
}

// Searches depth first and stops at the first hit; obj itself does not count.
bool Physics2DModule::carriesBodyBelow(const GameObject& obj) const {
    for (const auto& child : obj.children())
        if (bodyByObject_.count(child.get()) || carriesBodyBelow(*child)) return true;
    return false;
}

}  // namespace engine
