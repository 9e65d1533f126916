#include "engine/physics2d/physics2d_module.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/engine.hpp"
#include "engine/physics2d/collision2d.hpp"

namespace engine {

namespace {
unsigned long long moduleSerials = 0;

// Rotation about z of a world rotation; tilt about x or y is ignored by the 2D world.
float zAngle(const glm::quat& q) {
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

// Box2D asserts on a polygon without area; a collapsed scale keeps a sliver instead.
constexpr float minHalfExtent = 0.001f;

bool isSelfOrDescendant(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

bool alive(const Collider2D* c) { return c && !c->isDestroying() && !c->gameObject().isDestroying(); }
}  // namespace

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

Physics2DModule::Physics2DModule()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      serial_(++moduleSerials) {
    world_->SetContactListener(listener_.get());
}

Physics2DModule::~Physics2DModule() {
    world_.reset();
}

Physics2DModule* Physics2DModule::current() { return Engine::running<Physics2DModule>(); }

glm::vec2 Physics2DModule::gravity() const { return toGlm(world_->GetGravity()); }
void Physics2DModule::setGravity(glm::vec2 g) { world_->SetGravity(toB2(g)); }

Physics2DModule::BodySettings Physics2DModule::settingsOf(const Rigidbody2D* rb) {
    BodySettings s;
    if (!rb) return s;
    s.type = rb->bodyType;
    s.mass = rb->mass;
    s.autoMass = rb->useAutoMass;
    s.gravityScale = rb->gravityScale;
    s.linearDrag = rb->linearDrag;
    s.angularDrag = rb->angularDrag;
    s.fixedRotation = rb->fixedRotation;
    return s;
}

void Physics2DModule::applySettings(BodySlot& slot) {
    BodySettings s = settingsOf(slot.rigidbody.get());
    b2Body* b = slot.body;
    b2BodyType type = s.type == BodyType2D::Dynamic     ? b2_dynamicBody
                      : s.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(s.gravityScale);
    b->SetLinearDamping(std::max(0.0f, s.linearDrag));
    b->SetAngularDamping(std::max(0.0f, s.angularDrag));
    if (b->IsFixedRotation() != s.fixedRotation) b->SetFixedRotation(s.fixedRotation);
    slot.applied = s;
    applyMass(slot);
}

void Physics2DModule::applyMass(BodySlot& slot) {
    const BodySettings& s = slot.applied;
    if (!slot.rigidbody || s.type != BodyType2D::Dynamic || s.autoMass) return;
    b2Body* b = slot.body;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float mass = std::max(s.mass, 1e-4f);
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;  // keeps the shape of the inertia, scaled to the chosen mass
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

glm::mat4 Physics2DModule::relativeFrame(GameObject& colliderObject, GameObject& bodyObject) const {
    glm::mat4 m(1.0f);
    for (GameObject* g = &colliderObject; g && g != &bodyObject; g = g->parent()) m = localMatrix(g->transform()) * m;
    return glm::scale(glm::mat4(1.0f), bodyObject.transform().lossyScale()) * m;
}

int Physics2DModule::bodyFor(GameObject& obj, Rigidbody2D* rb) {
    auto found = bodyByObject_.find(&obj);
    if (found != bodyByObject_.end()) {
        BodySlot& slot = bodies_.at(found->second);
        if (slot.object.get() == &obj) {
            if (slot.rigidbody.get() != rb) {
                slot.rigidbody = Ref(rb);
                applySettings(slot);
            }
            return found->second;
        }
        bodyByObject_.erase(found);  // a stale entry of a vanished object
    }
    int id = nextBodyId_++;
    BodySlot slot;
    slot.object = Ref(&obj);
    slot.rigidbody = Ref(rb);
    Transform& t = obj.transform();
    slot.lastPosition = t.position();
    slot.lastRotation = t.rotation();
    b2BodyDef def;
    def.position = b2Vec2(slot.lastPosition.x, slot.lastPosition.y);
    def.angle = zAngle(slot.lastRotation);
    def.userData.pointer = static_cast<uintptr_t>(id);
    slot.body = world_->CreateBody(&def);
    slot.bodyPosition = slot.body->GetPosition();
    slot.bodyAngle = slot.body->GetAngle();
    BodySlot& stored = bodies_.emplace(id, std::move(slot)).first->second;
    bodyByObject_[&obj] = id;
    applySettings(stored);
    return id;
}

void Physics2DModule::releaseBodyIfUnused(int bodyId) {
    auto it = bodies_.find(bodyId);
    if (it == bodies_.end()) return;
    BodySlot& slot = it->second;
    if (slot.colliderCount > 0 || slot.rigidbody) return;
    world_->DestroyBody(slot.body);
    auto key = bodyByObject_.find(slot.object.get());
    if (key != bodyByObject_.end() && key->second == bodyId) bodyByObject_.erase(key);
    for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
        k = (k->second == bodyId) ? bodyByObject_.erase(k) : std::next(k);
    bodies_.erase(it);
}

void Physics2DModule::detachFixture(ColliderSlot& slot) {
    if (!slot.fixture) return;
    auto it = bodies_.find(slot.bodyId);
    if (it != bodies_.end()) it->second.body->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
}

void Physics2DModule::buildFixture(int colliderId, ColliderSlot& slot) {
    Collider2D* c = slot.collider.get();
    BodySlot& body = bodies_.at(slot.bodyId);
    GameObject* bodyObject = body.object.get();
    if (!c || !bodyObject) return;
    ShapeDesc2D d = c->shape(relativeFrame(c->gameObject(), *bodyObject));
    slot.shape = d;
    slot.material = Material{c->friction, c->bounciness, c->density, c->isTrigger};

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (d.kind == ShapeDesc2D::Kind::Box) {
        box.SetAsBox(std::max(d.halfExtents.x, minHalfExtent), std::max(d.halfExtents.y, minHalfExtent),
                     toB2(d.center), d.angle);
        def.shape = &box;
    } else {
        circle.m_p = toB2(d.center);
        circle.m_radius = std::max(d.radius, minHalfExtent);
        def.shape = &circle;
    }
    def.friction = std::max(0.0f, c->friction);
    def.restitution = std::max(0.0f, c->bounciness);
    def.density = std::max(0.0f, c->density);
    def.isSensor = c->isTrigger;
    def.userData.pointer = static_cast<uintptr_t>(colliderId);
    slot.fixture = body.body->CreateFixture(&def);
}

void Physics2DModule::resolveCollider(int colliderId) {
    ColliderSlot& slot = colliders_.at(colliderId);
    Collider2D* c = slot.collider.get();
    if (!c) return;
    Rigidbody2D* rb = nullptr;
    for (GameObject* g = &c->gameObject(); g && !rb; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody2D>();
        if (r && r->bodyId_ >= 0 && r->moduleSerial_ == serial_) rb = r;
    }
    GameObject* target = rb ? &rb->gameObject() : &c->gameObject();
    int old = slot.bodyId;
    if (old >= 0 && slot.fixture) {
        const BodySlot& b = bodies_.at(old);
        if (b.object.get() == target && b.rigidbody.get() == rb) return;
    }
    detachFixture(slot);
    if (old >= 0) --bodies_.at(old).colliderCount;
    int id = bodyFor(*target, rb);
    slot.bodyId = id;
    ++bodies_.at(id).colliderCount;
    buildFixture(colliderId, slot);
    applyMass(bodies_.at(id));
    if (old >= 0 && old != id) {
        releaseBodyIfUnused(old);
        auto it = bodies_.find(old);
        if (it != bodies_.end()) applyMass(it->second);
    }
}

void Physics2DModule::addCollider(Collider2D& c) {
    posesStamp_ = kNotSynced;
    if (c.colliderId_ >= 0 && c.moduleSerial_ == serial_) return;
    int id = nextColliderId_++;
    c.colliderId_ = id;
    c.moduleSerial_ = serial_;
    ColliderSlot slot;
    slot.collider = Ref(&c);
    colliders_.emplace(id, std::move(slot));
    resolveCollider(id);
}

void Physics2DModule::removeCollider(Collider2D& c) {
    posesStamp_ = kNotSynced;
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return;
    auto it = colliders_.find(c.colliderId_);
    c.colliderId_ = -1;
    if (it == colliders_.end()) return;
    ColliderSlot& slot = it->second;
    int bodyId = slot.bodyId;
    detachFixture(slot);
    colliders_.erase(it);
    auto b = bodies_.find(bodyId);
    if (b == bodies_.end()) return;
    --b->second.colliderCount;
    applyMass(b->second);
    releaseBodyIfUnused(bodyId);
}

void Physics2DModule::addRigidbody(Rigidbody2D& rb) {
    posesStamp_ = kNotSynced;
    if (rb.bodyId_ >= 0 && rb.moduleSerial_ == serial_) return;
    rb.moduleSerial_ = serial_;
    rb.bodyId_ = bodyFor(rb.gameObject(), &rb);
    std::vector<int> moved;
    for (auto& [id, slot] : colliders_)
        if (Collider2D* c = slot.collider.get(); c && isSelfOrDescendant(&c->gameObject(), &rb.gameObject()))
            moved.push_back(id);
    for (int id : moved) resolveCollider(id);
}

void Physics2DModule::removeRigidbody(Rigidbody2D& rb) {
    posesStamp_ = kNotSynced;
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return;
    int id = rb.bodyId_;
    rb.bodyId_ = -1;
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    it->second.rigidbody.reset();
    applySettings(it->second);
    std::vector<int> moved;
    for (auto& [cid, slot] : colliders_)
        if (slot.bodyId == id) moved.push_back(cid);
    for (int cid : moved) resolveCollider(cid);
    releaseBodyIfUnused(id);
}

b2Body* Physics2DModule::bodyOf(const Rigidbody2D& rb) {
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return nullptr;
    auto it = bodies_.find(rb.bodyId_);
    if (it == bodies_.end()) return nullptr;
    if (settingsOf(&rb) != it->second.applied) applySettings(it->second);
    return it->second.body;
}

const b2Fixture* Physics2DModule::fixtureOf(const Collider2D& c) const {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return nullptr;
    auto it = colliders_.find(c.colliderId_);
    return it == colliders_.end() ? nullptr : it->second.fixture;
}

Rigidbody2D* Physics2DModule::rigidbodyOf(const Collider2D& c) const {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return nullptr;
    auto it = colliders_.find(c.colliderId_);
    if (it == colliders_.end()) return nullptr;
    auto b = bodies_.find(it->second.bodyId);
    return b == bodies_.end() ? nullptr : b->second.rigidbody.get();
}

Collider2D* Physics2DModule::colliderOf(const b2Fixture* f) const {
    if (!f) return nullptr;
    auto it = colliders_.find(static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer));
    return it == colliders_.end() ? nullptr : it->second.collider.get();
}

void Physics2DModule::syncTransforms() {
    syncPoses();
    syncShapes();
}

void Physics2DModule::syncPosesIfMoved() {
    if (posesStamp_ != Transform::changeStamp()) syncPoses();
}

void Physics2DModule::syncPoses() {
    posesStamp_ = Transform::changeStamp();
    std::vector<int> vanished;
    for (auto& [id, slot] : bodies_) {
        GameObject* obj = slot.object.get();
        if (!obj) {
            vanished.push_back(id);
            continue;
        }
        if (settingsOf(slot.rigidbody.get()) != slot.applied) applySettings(slot);
        Transform& t = obj->transform();
        const std::uint64_t stamp = t.worldStamp();
        if (stamp == slot.poseStamp) continue;  // not moved since last read
        slot.poseStamp = stamp;
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        if (p != slot.lastPosition || q != slot.lastRotation) {
            slot.body->SetTransform(b2Vec2(p.x, p.y), zAngle(q));
            if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
            slot.lastPosition = p;
            slot.lastRotation = q;
            slot.bodyPosition = slot.body->GetPosition();
            slot.bodyAngle = slot.body->GetAngle();
        }
    }
    // Safety net for objects that vanished without disabling their components.
    for (int id : vanished) {
        BodySlot& slot = bodies_.at(id);
        world_->DestroyBody(slot.body);
        for (auto& [cid, c] : colliders_)
            if (c.bodyId == id) {
                c.fixture = nullptr;
                c.bodyId = -1;
            }
        for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
            k = (k->second == id) ? bodyByObject_.erase(k) : std::next(k);
        bodies_.erase(id);
    }
}

void Physics2DModule::syncShapes() {
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        ColliderSlot& slot = it->second;
        Collider2D* c = slot.collider.get();
        if (!c) {
            detachFixture(slot);
            int bodyId = slot.bodyId;
            it = colliders_.erase(it);
            if (auto b = bodies_.find(bodyId); b != bodies_.end()) {
                --b->second.colliderCount;
                releaseBodyIfUnused(bodyId);
            }
            continue;
        }
        if (slot.bodyId < 0) {
            resolveCollider(it->first);
            ++it;
            continue;
        }
        BodySlot& body = bodies_.at(slot.bodyId);
        GameObject* bodyObject = body.object.get();
        if (bodyObject) {
            // The frame depends only on transforms from the collider up to the body and
            // above, all of which the collider object's world stamp covers.
            const std::uint64_t stamp = c->gameObject().transform().worldStamp();
            if (stamp != slot.frameStamp || slot.bodyId != slot.frameBodyId) {
                slot.frame = relativeFrame(c->gameObject(), *bodyObject);
                slot.frameStamp = stamp;
                slot.frameBodyId = slot.bodyId;
            }
            ShapeDesc2D d = c->shape(slot.frame);
            Material m{c->friction, c->bounciness, c->density, c->isTrigger};
            if (!(d == slot.shape) || !(m == slot.material) || !slot.fixture) {
                detachFixture(slot);
                buildFixture(it->first, slot);
                applyMass(body);
            }
        }
        ++it;
    }
}

void Physics2DModule::writeBack() {
    for (auto& [id, slot] : bodies_) {
        b2Body* b = slot.body;
        if (b->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        if (p == slot.bodyPosition && a == slot.bodyAngle) continue;
        GameObject* obj = slot.object.get();
        if (!obj) continue;
        Transform& t = obj->transform();
        glm::vec3 cur = t.position();
        t.setPosition(glm::vec3(p.x, p.y, cur.z));
        if (a != slot.bodyAngle) t.setRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
        slot.bodyPosition = p;
        slot.bodyAngle = a;
        slot.lastPosition = t.position();
        slot.lastRotation = t.rotation();
    }
}

void Physics2DModule::fixedStep(double dt) {
    syncTransforms();
    rawContacts_.clear();
    world_->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    writeBack();
    for (const RawContact& r : rawContacts_) {
        auto a = colliders_.find(r.a);
        auto b = colliders_.find(r.b);
        if (a == colliders_.end() || b == colliders_.end()) continue;
        pending_.push_back(PendingContact{a->second.collider, b->second.collider, toGlm(r.point), toGlm(r.normal),
                                          toGlm(r.velocityA), toGlm(r.velocityB)});
    }
    rawContacts_.clear();
}

void Physics2DModule::afterFixedStep() {
    std::vector<PendingContact> contacts;
    contacts.swap(pending_);
    for (const PendingContact& c : contacts) {
        if (!alive(c.a.get()) || !alive(c.b.get())) continue;
        deliver(*c.a.get(), *c.b.get(), c, true);
        if (!alive(c.a.get()) || !alive(c.b.get())) continue;
        deliver(*c.b.get(), *c.a.get(), c, false);
    }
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
    for (const Ref<GameObject>& target : targets) {
        GameObject* g = target.get();
        if (!g) continue;
        std::vector<Ref<Component>> receivers;
        for (const auto& comp : g->components()) receivers.emplace_back(comp.get());
        for (const Ref<Component>& r : receivers)
            if (Component* comp = r.get(); comp && !comp->isDestroying()) comp->onCollisionEnter2D(col);
    }
}

namespace {
class AllHits : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back(Hit{f, point, normal, fraction});
        return 1.0f;  // keep going: every hit, not the nearest
    }
};

class Candidates : public b2QueryCallback {
public:
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
};
}  // namespace

std::vector<RaycastHit2D> Physics2DModule::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(distance > 0.0f) || !std::isfinite(len)) return out;
    if (!std::isfinite(distance)) distance = 1.0e5f;
    syncPosesIfMoved();
    glm::vec2 end = origin + direction / len * distance;
    AllHits cb;
    world_->RayCast(&cb, toB2(origin), toB2(end));
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const AllHits::Hit& a, const AllHits::Hit& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        Collider2D* c = colliderOf(h.fixture);
        if (!c) continue;
        out.push_back(RaycastHit2D{c, toGlm(h.point), toGlm(h.normal), h.fraction * distance, h.fraction});
    }
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapArea(glm::vec2 a, glm::vec2 b) {
    syncPosesIfMoved();
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    b2AABB aabb;
    aabb.lowerBound = toB2(lo);
    aabb.upperBound = toB2(hi);
    Candidates cb;
    world_->QueryAABB(&cb, aabb);
    b2PolygonShape box;
    box.SetAsBox(std::max((hi.x - lo.x) * 0.5f, 1e-6f), std::max((hi.y - lo.y) * 0.5f, 1e-6f),
                 toB2((lo + hi) * 0.5f), 0.0f);
    box.m_radius = 0.0f;  // the query area is exact; only the colliders keep their skin
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    for (b2Fixture* f : cb.fixtures)
        if (b2TestOverlap(f->GetShape(), 0, &box, 0, f->GetBody()->GetTransform(), identity))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapPoint(glm::vec2 p) {
    syncPosesIfMoved();
    b2AABB aabb;
    aabb.lowerBound = toB2(p - glm::vec2(1e-5f));
    aabb.upperBound = toB2(p + glm::vec2(1e-5f));
    Candidates cb;
    world_->QueryAABB(&cb, aabb);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : cb.fixtures)
        if (f->TestPoint(toB2(p)))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapCircle(glm::vec2 centre, float radius) {
    syncPosesIfMoved();
    radius = std::max(radius, 0.0f);
    b2AABB aabb;
    aabb.lowerBound = toB2(centre - glm::vec2(radius));
    aabb.upperBound = toB2(centre + glm::vec2(radius));
    Candidates cb;
    world_->QueryAABB(&cb, aabb);
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    for (b2Fixture* f : cb.fixtures)
        if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

}  // namespace engine
