/*
 * Mirrors game objects with 2D colliders and rigidbodies into a Box2D world and carries the
 * results back. Bodies and colliders live in id-ordered slot vectors, each paired by index with a
 * compact watch entry that lets a step skip whatever has not changed. A fixed step compacts dead
 * slots, pushes poses, settings and shapes into Box2D, steps the world, then writes moved bodies
 * back to their transforms. Contacts are recorded as plain ids during the step, turned into Refs
 * after it, and delivered to components in afterFixedStep, where callbacks may freely destroy
 * objects.
 */
#include "engine/physics2d/physics2d_module.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics2d/collision2d.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {
// Grows by one for each module made, so the first gets 1. Components store the serial beside their
// id, which tells ids given out by this module from leftovers of another one.
unsigned long long moduleSerials = 0;

// Rotation about z of a world rotation; tilt about x or y is ignored by the 2D world.
float zAngle(const glm::quat& q) {
    // A quarter turn about z has w = z = 0.7071 and x = y = 0, which gives atan2(1, 0), or pi/2.
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

glm::mat4 localMatrix(const Transform& t) {
    // Read right to left: scale first, then rotation, then translation, so the object's own scale
    // does not stretch its offset from the parent.
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

// Box2D asserts on a polygon without area; a collapsed scale keeps a sliver instead.
constexpr float minHalfExtent = 0.001f;

bool isSelfOrDescendant(const GameObject* g, const GameObject* ancestor) {
    // Walks up the parents from g, so the cost is the depth of g and not the size of the
    // ancestor's subtree. A null g yields false.
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// A collider counts as gone as soon as it or its object is marked for destruction, even while the
// pointer still resolves.
bool alive(const Collider2D* c) { return c && !c->isDestroying() && !c->gameObject().isDestroying(); }
}  // namespace

// Box2D's contact callback. It fills the module's rawContacts_, which fixedStep empties before the
// step and translates after it.
class Physics2DModule::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2DModule& m) : module_(m) {}
    // Runs inside Step: record ids and numbers only, touch no component.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Sensor fixtures come from colliders with isTrigger set; they yield no collision events.
        if (fa->IsSensor() || fb->IsSensor()) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 point(0.0f, 0.0f);
        // Several manifold points are averaged into one: (0, 0) and (2, 0) give (1, 0). With no
        // points, the midpoint between the two body positions stands in, which also avoids
        // dividing by zero.
        if (n > 0) {
            for (int i = 0; i < n; ++i) point += wm.points[i];
            point *= 1.0f / static_cast<float>(n);
        } else {
            point = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
        }
        // The fixtures' user data holds collider ids, set in buildFixture. Velocities are sampled
        // here because the solver may have changed them by the time Step returns.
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
    // Box2D keeps only the raw pointer, so listener_ must stay alive as long as the world can
    // step.
    world_->SetContactListener(listener_.get());
}

Physics2DModule::~Physics2DModule() {
    // The world goes first, while the listener it points to still exists.
    world_.reset();
}

Physics2DModule* Physics2DModule::current() { return Runtime::running<Physics2DModule>(); }

glm::vec2 Physics2DModule::gravity() const { return toGlm(world_->GetGravity()); }
void Physics2DModule::setGravity(glm::vec2 g) { world_->SetGravity(toB2(g)); }

// A snapshot of the tunable fields, cheap to compare with the one last applied. A null rigidbody
// gives the default settings, which is how a body of plain colliders gets its own.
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

// Pushes the rigidbody's current fields into Box2D and remembers them as applied. Needed after any
// change of the slot's rigidbody, as well as when its fields are edited.
void Physics2DModule::applySettings(BodySlot& slot) {
    BodySettings s = settingsOf(slot.rigidbody.get());
    b2Body* b = slot.body;
    b2BodyType type = s.type == BodyType2D::Dynamic     ? b2_dynamicBody
                      : s.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    // Box2D's SetType drops the body's contacts and recomputes its mass, so it is called only for
    // a real change.
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(s.gravityScale);
    b->SetLinearDamping(std::max(0.0f, s.linearDrag));
    b->SetAngularDamping(std::max(0.0f, s.angularDrag));
    if (b->IsFixedRotation() != s.fixedRotation) b->SetFixedRotation(s.fixedRotation);
    // The raw values are stored, not the clamped ones. If a drag of -1 were remembered as 0, it
    // would differ from the component at every check and be applied again each step. This must
    // also precede applyMass, which reads the applied settings.
    watchOf(slot).applied = s;
    bodyListsStale_ = true;
    applyMass(slot);
}

// Replaces the mass that Box2D derives from fixture densities with the rigidbody's chosen mass.
// Box2D recomputes mass when fixtures come or go, so callers run this again after such changes.
void Physics2DModule::applyMass(BodySlot& slot) {
    const BodySettings& s = watchOf(slot).applied;
    if (!slot.rigidbody || s.type != BodyType2D::Dynamic || s.autoMass) return;
    b2Body* b = slot.body;
    // Recomputes from the present fixtures, so the scaling below starts from their densities and
    // not from a mass set earlier.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // The floor keeps a zero or negative mass setting from reaching Box2D.
    float mass = std::max(s.mass, 1e-4f);
    if (md.mass > 0.0f) {
        // If the fixtures give mass 2 and inertia 1 and the chosen mass is 6, the factor is 3 and
        // the inertia becomes 3.
        md.I *= mass / md.mass;  // keeps the shape of the inertia, scaled to the chosen mass
    } else {
        // Without any fixture mass there is no inertia to scale, so the mass sits at the body's
        // origin with zero inertia.
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

// Maps the collider's local space into the body's frame. The body's own position and rotation are
// left out because Box2D applies them; its scale is baked in because a Box2D body has none. A
// child at local x = 2 under a body with world scale 3 lands at x = 6.
glm::mat4 Physics2DModule::relativeFrame(GameObject& colliderObject, GameObject& bodyObject) const {
    glm::mat4 m(1.0f);
    for (GameObject* g = &colliderObject; g && g != &bodyObject; g = g->parent()) m = localMatrix(g->transform()) * m;
    return glm::scale(glm::mat4(1.0f), bodyObject.transform().lossyScale()) * m;
}

namespace {
// Binary search, valid only while the slots stay in id order. Dead slots keep their id so the
// order holds, but they are reported as not found.
template <class Slot>
Slot* findIn(std::vector<Slot>& slots, int id) {
    auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, int i) { return s.id < i; });
    return (it != slots.end() && it->id == id && !it->dead) ? &*it : nullptr;
}
}  // namespace

namespace {
// Start of the run of plain fields from offset to density, whose layout fieldsOf checks at compile
// time. Both the copy and the compare read kFieldBlock bytes from here.
const unsigned char* fieldBlock(const Collider2D& c) { return reinterpret_cast<const unsigned char*>(&c.offset); }

// Bits, not values: a field set to NaN, or from 0 to -0, is a change too. memcpy rather than
// std::bit_cast: the browser build's library predates it; both become a register move.
std::uint32_t floatBits(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
}  // namespace

Physics2DModule::ColliderFields Physics2DModule::fieldsOf(const ColliderWatch& w, const Collider2D& c) {
    // The block the watch copies, checked where the layout is known.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Collider2D, offset) < offsetof(Collider2D, isTrigger) &&
                      offsetof(Collider2D, isTrigger) < offsetof(Collider2D, friction) &&
                      offsetof(Collider2D, friction) < offsetof(Collider2D, bounciness) &&
                      offsetof(Collider2D, bounciness) < offsetof(Collider2D, density) &&
                      offsetof(Collider2D, density) + sizeof(float) - offsetof(Collider2D, offset) == kFieldBlock,
                  "a collider's offset, trigger flag and material must be one block of kFieldBlock bytes");
#pragma GCC diagnostic pop
    ColliderFields f;
    std::memcpy(f.block, fieldBlock(c), kFieldBlock);
    // The two shape values belong to the concrete collider type and lie outside the common block,
    // so they are read through the addresses that shapeFields gave in addCollider.
    f.shape[0] = *w.shape[0];
    f.shape[1] = *w.shape[1];
    return f;
}

// A fixed-size compare: the compiler does it in a few wide loads, no call. The shape fields
// are read through the addresses the collider gave: no call in the step's walk either.
[[gnu::always_inline]] inline bool Physics2DModule::sameFields(const ColliderWatch& w, const Collider2D& c) {
    return std::memcmp(w.fields.block, fieldBlock(c), kFieldBlock) == 0 &&
           ((floatBits(w.fields.shape[0]) ^ floatBits(*w.shape[0])) |
            (floatBits(w.fields.shape[1]) ^ floatBits(*w.shape[1]))) == 0;
}

Physics2DModule::BodySlot* Physics2DModule::findBody(int id) { return findIn(bodies_, id); }
const Physics2DModule::BodySlot* Physics2DModule::findBody(int id) const {
    // The const_cast only lets both overloads share findIn; nothing is modified and the result is
    // const again.
    return findIn(const_cast<std::vector<BodySlot>&>(bodies_), id);
}
Physics2DModule::ColliderSlot* Physics2DModule::findCollider(int id) { return findIn(colliders_, id); }
const Physics2DModule::ColliderSlot* Physics2DModule::findCollider(int id) const {
    return findIn(const_cast<std::vector<ColliderSlot>&>(colliders_), id);
}

// Marks the slot dead but leaves it in place, so indexes and slot references stay valid until
// compact. The caller destroys the Box2D body and removes the map entry beforehand.
void Physics2DModule::dropBody(BodySlot& slot) {
    setRigidbody(slot, nullptr);
    slot.dead = true;
    slot.object.reset();
    slot.body = nullptr;
    BodyWatch& w = watchOf(slot);
    w.dead = true;
    w.life = nullptr;
    w.transform = nullptr;
    w.body = nullptr;
    bodyListsStale_ = true;
    ++deadBodies_;
}

void Physics2DModule::setRigidbody(BodySlot& slot, Rigidbody2D* rb) {
    slot.rigidbody = Ref(rb);
    BodyWatch& w = watchOf(slot);
    w.withRigidbody = rb != nullptr;
    w.rigidbody = rb;
    // The watch follows the life of the rigidbody if there is one, otherwise that of the object.
    // bodyUnchanged reads this pointer without a null check, so a live slot must have its object
    // set before this runs.
    w.life = rb ? rb->life().get() : slot.object ? slot.object.get()->life().get() : nullptr;
    bodyListsStale_ = true;
}

// Forgets the collider but does not destroy the fixture; detachFixture has to run first. The slot
// keeps its bodyId, so scans by body must skip dead slots.
void Physics2DModule::dropCollider(ColliderSlot& slot) {
    slot.dead = true;
    slot.collider.reset();
    slot.fixture = nullptr;
    ColliderWatch& w = watchOf(slot);
    w.settled = nullptr;
    w.transform = nullptr;
    ++deadColliders_;
}

namespace {
// Drops the dead slots and their watch entries together, keeping both in id order.
template <class Slot, class Watch>
void dropDead(std::vector<Slot>& slots, std::vector<Watch>& watch) {
    // Live entries slide down over dead ones: for ids 1, 2 (dead), 3, slot 3 moves to index 1 and
    // the vectors shrink to two.
    size_t kept = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].dead) continue;
        if (kept != i) {
            slots[kept] = std::move(slots[i]);
            watch[kept] = watch[i];
        }
        ++kept;
    }
    slots.resize(kept);
    watch.resize(kept);
}
}  // namespace

// Moves slots, so pointers and indexes into the vectors do not survive it. It runs at the start of
// a fixed step, before anything holds one.
void Physics2DModule::compact() {
    if (deadBodies_ > 0) {
        dropDead(bodies_, bodyWatch_);
        // The body lists hold indexes, which have just shifted.
        bodyListsStale_ = true;
    }
    if (deadColliders_ > 0) dropDead(colliders_, colliderWatch_);
    deadBodies_ = deadColliders_ = 0;
}

// Returns the id of the object's body, creating one if needed, and makes rb (possibly null) its
// rigidbody. Creation may grow bodies_, so references to body slots held by the caller can be left
// dangling.
int Physics2DModule::bodyFor(GameObject& obj, Rigidbody2D* rb) {
    auto found = bodyByObject_.find(&obj);
    if (found != bodyByObject_.end()) {
        BodySlot* slot = findBody(found->second);
        // The map is keyed by address, and a new object can occupy the address of a destroyed one.
        // Only the slot's Ref proves that the entry belongs to this object.
        if (slot && slot->object.get() == &obj) {
            if (slot->rigidbody.get() != rb) {
                setRigidbody(*slot, rb);
                applySettings(*slot);
            }
            return found->second;
        }
        bodyByObject_.erase(found);  // a stale entry of a vanished object
    }
    int id = nextBodyId_++;
    // ids only grow: the vectors stay in id order
    BodySlot& slot = bodies_.emplace_back();
    BodyWatch& w = bodyWatch_.emplace_back();
    slot.id = id;
    slot.object = Ref(&obj);
    // Comes after slot.object is set, because without a rigidbody the life flag is taken from the
    // object.
    setRigidbody(slot, rb);
    w.transform = &obj.transform();
    slot.lastPosition = w.transform->position();
    slot.lastRotation = w.transform->rotation();
    b2BodyDef def;
    def.position = b2Vec2(slot.lastPosition.x, slot.lastPosition.y);
    def.angle = zAngle(slot.lastRotation);
    def.userData.pointer = static_cast<uintptr_t>(id);
    slot.body = world_->CreateBody(&def);
    w.body = slot.body;
    // Recorded as Box2D reports them, so writeBack sees a difference only once the body really
    // moves.
    w.bodyPosition = slot.body->GetPosition();
    w.bodyAngle = slot.body->GetAngle();
    bodyByObject_[&obj] = id;
    // The definition leaves Box2D's default static type; the real type, damping and mass are set
    // here.
    applySettings(slot);
    return id;
}

// Destroys the body once no collider and no rigidbody uses it. Callers lower colliderCount first,
// otherwise the body would be kept.
void Physics2DModule::releaseBodyIfUnused(int bodyId) {
    BodySlot* slot = findBody(bodyId);
    if (!slot) return;
    if (slot->colliderCount > 0 || slot->rigidbody) return;
    world_->DestroyBody(slot->body);
    auto key = bodyByObject_.find(slot->object.get());
    if (key != bodyByObject_.end() && key->second == bodyId) bodyByObject_.erase(key);
    // If the object has vanished, the lookup above cannot find its key, so entries are also
    // removed by body id.
    for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
        k = (k->second == bodyId) ? bodyByObject_.erase(k) : std::next(k);
    dropBody(*slot);
}

void Physics2DModule::detachFixture(ColliderSlot& slot) {
    // Clearing settled makes the next syncShapes look at this slot again instead of skipping it.
    watchOf(slot).settled = nullptr;
    if (!slot.fixture) return;
    // Destroying a body frees its fixtures too, so when the body is no longer found there is
    // nothing left to destroy.
    if (BodySlot* body = findBody(slot.bodyId)) body->body->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
}

// Creates the fixture from the collider's present fields and frame. It overwrites slot.fixture, so
// any old one must be detached first. If the collider or the body's object is gone, it leaves the
// slot without a fixture.
void Physics2DModule::buildFixture(ColliderSlot& slot) {
    Collider2D* c = slot.collider.get();
    BodySlot* body = findBody(slot.bodyId);
    GameObject* bodyObject = body ? body->object.get() : nullptr;
    if (!c || !bodyObject) return;
    ShapeDesc2D d = c->shape(relativeFrame(c->gameObject(), *bodyObject));
    // Shape and material are remembered as the collider gives them, before any clamping, so
    // syncCollider can compare like with like.
    slot.shape = d;
    ColliderWatch& w = watchOf(slot);
    w.fields = fieldsOf(w, *c);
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
    def.userData.pointer = static_cast<uintptr_t>(slot.id);
    // Box2D clones the shape, so the local box and circle may go out of scope. Adding a fixture
    // can reset the body's mass, which is why callers follow with applyMass.
    slot.fixture = body->body->CreateFixture(&def);
}

// Attaches the collider to the body of the nearest rigidbody at or above it, or to a body of its
// own object if there is none, and rebuilds the fixture there.
void Physics2DModule::resolveCollider(int colliderId) {
    ColliderSlot* slot = findCollider(colliderId);  // colliders_ does not grow below
    Collider2D* c = slot ? slot->collider.get() : nullptr;
    if (!c) return;
    Rigidbody2D* rb = nullptr;
    for (GameObject* g = &c->gameObject(); g && !rb; g = g->parent()) {
        auto* r = g->getComponent<Rigidbody2D>();
        // Only rigidbodies registered with this module count. removeRigidbody clears bodyId_
        // before calling here, so the search passes over the one being removed.
        if (r && r->bodyId_ >= 0 && r->moduleSerial_ == serial_) rb = r;
    }
    GameObject* target = rb ? &rb->gameObject() : &c->gameObject();
    int old = slot->bodyId;
    // Already on the right body with the right rigidbody: keeping the fixture also keeps its
    // contacts.
    if (old >= 0 && slot->fixture) {
        const BodySlot* b = findBody(old);
        if (b && b->object.get() == target && b->rigidbody.get() == rb) return;
    }
    detachFixture(*slot);
    if (old >= 0)
        if (BodySlot* b = findBody(old)) --b->colliderCount;
    int id = bodyFor(*target, rb);  // may add a body: body slots are looked up again after
    slot->bodyId = id;
    watchOf(*slot).transform = &c->gameObject().transform();
    BodySlot* body = findBody(id);
    ++body->colliderCount;
    buildFixture(*slot);
    applyMass(*body);
    if (old >= 0 && old != id) {
        // The old body is released only after the collider has settled on the new one. If it
        // survives, it has lost a fixture and its chosen mass must be applied again.
        releaseBodyIfUnused(old);
        if (BodySlot* b = findBody(old)) applyMass(*b);
    }
}

void Physics2DModule::addCollider(Collider2D& c) {
    // Forces the next query or step to walk all bodies, even if no transform has changed since the
    // last sync.
    posesStamp_ = kNotSynced;
    // Adding twice does nothing. An id with another module's serial is ignored and replaced.
    if (c.colliderId_ >= 0 && c.moduleSerial_ == serial_) return;
    int id = nextColliderId_++;
    c.colliderId_ = id;
    c.moduleSerial_ = serial_;
    // ids only grow: the vectors stay in id order
    ColliderSlot& slot = colliders_.emplace_back();
    ColliderWatch& w = colliderWatch_.emplace_back();
    slot.id = id;
    slot.collider = Ref(&c);
    w.transform = &c.gameObject().transform();
    w.shape = c.shapeFields();
    resolveCollider(id);
}

void Physics2DModule::removeCollider(Collider2D& c) {
    posesStamp_ = kNotSynced;
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return;
    ColliderSlot* slot = findCollider(c.colliderId_);
    // Cleared before the slot lookup, so a second removal returns early.
    c.colliderId_ = -1;
    if (!slot) return;
    int bodyId = slot->bodyId;
    // Order matters: the fixture is destroyed while its body exists, then the count drops, and
    // only then can the body be released.
    detachFixture(*slot);
    dropCollider(*slot);
    BodySlot* b = findBody(bodyId);
    if (!b) return;
    --b->colliderCount;
    applyMass(*b);
    releaseBodyIfUnused(bodyId);
}

void Physics2DModule::addRigidbody(Rigidbody2D& rb) {
    posesStamp_ = kNotSynced;
    // Already registered with this module, so there is nothing to add.
    if (rb.bodyId_ >= 0 && rb.moduleSerial_ == serial_) return;
    rb.moduleSerial_ = serial_;
    // bodyId_ must be set before the loop below, as resolveCollider accepts only registered
    // rigidbodies.
    rb.bodyId_ = bodyFor(rb.gameObject(), &rb);
    std::vector<int> moved;
    // Every collider in the subtree is a candidate, but resolveCollider picks the nearest
    // rigidbody, so one below a closer rigidbody stays where it is.
    for (const ColliderSlot& slot : colliders_)
        if (Collider2D* c = slot.collider.get(); c && isSelfOrDescendant(&c->gameObject(), &rb.gameObject()))
            moved.push_back(slot.id);
    for (int id : moved) resolveCollider(id);
}

void Physics2DModule::colliderDeleted(const Collider2D& c) {
    // syncShapes reads settled as a raw pointer without checking that the collider lives. Clearing
    // it sends the slot through syncCollider, which checks the Ref instead.
    if (ColliderSlot* slot = findCollider(c.colliderId_)) watchOf(*slot).settled = nullptr;
}

void Physics2DModule::removeRigidbody(Rigidbody2D& rb) {
    posesStamp_ = kNotSynced;
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return;
    int id = rb.bodyId_;
    rb.bodyId_ = -1;
    BodySlot* slot = findBody(id);
    if (!slot) return;
    // The body first becomes one of plain colliders. Colliders on the same object then keep it,
    // while those on children move to a rigidbody further up or to bodies of their own.
    setRigidbody(*slot, nullptr);
    applySettings(*slot);
    std::vector<int> moved;
    for (const ColliderSlot& c : colliders_)
        if (!c.dead && c.bodyId == id) moved.push_back(c.id);
    for (int cid : moved) resolveCollider(cid);
    // Covers a rigidbody that had no colliders. If moving the last one already released the body,
    // the lookup fails and this does nothing.
    releaseBodyIfUnused(id);
}

b2Body* Physics2DModule::bodyOf(const Rigidbody2D& rb) {
    if (rb.bodyId_ < 0 || rb.moduleSerial_ != serial_) return nullptr;
    BodySlot* slot = findBody(rb.bodyId_);
    if (!slot) return nullptr;
    // Applies edited settings at once, so a caller works on a body with the type and mass the
    // component now asks for, without waiting for the next step.
    if (settingsOf(&rb) != watchOf(*slot).applied) applySettings(*slot);
    return slot->body;
}

const b2Fixture* Physics2DModule::fixtureOf(const Collider2D& c) const {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return nullptr;
    const ColliderSlot* slot = findCollider(c.colliderId_);
    return slot ? slot->fixture : nullptr;
}

// The rigidbody the collider is attached to, possibly on an ancestor. Null if the collider is not
// registered here or has a body without a rigidbody.
Rigidbody2D* Physics2DModule::rigidbodyOf(const Collider2D& c) const {
    if (c.colliderId_ < 0 || c.moduleSerial_ != serial_) return nullptr;
    const ColliderSlot* slot = findCollider(c.colliderId_);
    if (!slot) return nullptr;
    const BodySlot* b = findBody(slot->bodyId);
    return b ? b->rigidbody.get() : nullptr;
}

Collider2D* Physics2DModule::colliderOf(const b2Fixture* f) const {
    if (!f) return nullptr;
    // Goes through the id and the slot's Ref, so a fixture whose collider has vanished yields null
    // and not a stale pointer.
    const ColliderSlot* slot = findCollider(static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer));
    return slot ? slot->collider.get() : nullptr;
}

void Physics2DModule::syncTransforms() {
    // Poses go first: this step also removes vanished bodies and sets their colliders' bodyId to
    // -1, which syncShapes then resolves to new bodies.
    syncPoses();
    syncShapes();
}

// The cheap form used by queries: one stamp comparison when nothing moved. Settings and shapes
// wait for the next step.
void Physics2DModule::syncPosesIfMoved() {
    if (posesStamp_ != Transform::changeStamp()) syncPoses();
}

void Physics2DModule::syncPoses() {
    // Equal stamps: no transform changed since every pose was last read or written, so only
    // the settings and vanished objects need a look.
    const bool posesFresh = posesStamp_ == Transform::changeStamp();
    posesStamp_ = Transform::changeStamp();
    std::vector<int> vanished;
    refreshBodyLists();
    if (posesFresh) {
        // Only settings can have changed, and only bodies with a rigidbody have any.
        for (size_t i : rigidbodyBodies_)
            if (!bodyUnchanged(bodyWatch_[i], true)) syncBody(i, true, vanished);
    } else {
        const size_t count = bodies_.size();
        for (size_t i = 0; i < count; ++i)
            if (!bodyUnchanged(bodyWatch_[i], false)) syncBody(i, false, vanished);
    }
    // Safety net for objects that vanished without disabling their components.
    for (int id : vanished) {
        BodySlot& slot = *findBody(id);
        world_->DestroyBody(slot.body);
        // The fixtures were freed with the body, so their pointers are cleared without destroying
        // them. A bodyId of -1 makes syncCollider attach any surviving collider afresh.
        for (ColliderSlot& c : colliders_)
            if (!c.dead && c.bodyId == id) {
                c.fixture = nullptr;  // gone with the body
                watchOf(c).settled = nullptr;
                c.bodyId = -1;
            }
        for (auto k = bodyByObject_.begin(); k != bodyByObject_.end();)
            k = (k->second == id) ? bodyByObject_.erase(k) : std::next(k);
        dropBody(slot);
    }
}

// Rebuilds the index lists of bodies with a rigidbody and of non-static bodies. Whatever shifts
// the slots or changes a rigidbody or a type must set bodyListsStale_, or the loops would visit
// wrong entries.
void Physics2DModule::refreshBodyLists() {
    if (!bodyListsStale_) return;
    rigidbodyBodies_.clear();
    movingBodies_.clear();
    for (size_t i = 0; i < bodyWatch_.size(); ++i) {
        const BodyWatch& w = bodyWatch_[i];
        if (w.dead) continue;
        if (w.withRigidbody) rigidbodyBodies_.push_back(i);
        // The bridge alone sets body types, so the applied settings tell which bodies can move.
        if (w.applied.type != BodyType2D::Static) movingBodies_.push_back(i);
    }
    bodyListsStale_ = false;
}

// The common cases, from the watch alone: a body that syncBody would leave as it is.
inline bool Physics2DModule::bodyUnchanged(const BodyWatch& w, bool posesFresh) const {
    // A dropped slot has null pointers in its watch, so this test has to come first.
    if (w.dead) return true;
    // A live component means a live object: components die before the object they are on.
    if (w.withRigidbody)
        return w.life->alive && settingsOf(w.rigidbody) == w.applied &&
               (posesFresh || w.transform->worldStamp() == w.poseStamp);
    // A body of plain colliders has no settings of its own, and if its object vanished,
    // syncShapes drops it with its last collider.
    return posesFresh || (w.life->alive && w.transform->worldStamp() == w.poseStamp);
}

// The slow path for one body: notes it as vanished, applies changed settings, or moves it to its
// transform's new pose. Vanished ids are collected so that syncPoses drops them after its walk.
void Physics2DModule::syncBody(size_t index, bool posesFresh, std::vector<int>& vanished) {
    BodySlot& slot = bodies_[index];
    BodyWatch& w = bodyWatch_[index];
    Rigidbody2D* rb = w.withRigidbody ? slot.rigidbody.get() : nullptr;
    if (!rb) {
        if (posesFresh && !w.withRigidbody) return;
        if (!slot.object) {
            vanished.push_back(slot.id);
            return;
        }
    }
    if (settingsOf(rb) != w.applied) applySettings(slot);
    if (posesFresh) return;
    Transform& t = *w.transform;
    const std::uint64_t stamp = t.worldStamp();
    if (stamp == w.poseStamp) return;  // not moved since last read
    w.poseStamp = stamp;
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    // A new stamp does not prove a new pose. writeBack also advances it, but stores the pose it
    // wrote, so the comparison succeeds here and the simulated body is left undisturbed.
    if (p != slot.lastPosition || q != slot.lastRotation) {
        slot.body->SetTransform(b2Vec2(p.x, p.y), zAngle(q));
        // SetTransform does not wake a sleeping body, which would otherwise stay where it was put,
        // even in mid-air.
        if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
        slot.lastPosition = p;
        slot.lastRotation = q;
        // Stored again so writeBack does not mistake this move for one made by the simulation.
        w.bodyPosition = slot.body->GetPosition();
        w.bodyAngle = slot.body->GetAngle();
    }
}

void Physics2DModule::syncShapes() {
    // Equal stamps: no transform changed since every frame was last checked, other than
    // bodies moved by writeBack, which changes no collider's frame within its body.
    const bool framesFresh = framesStamp_ == Transform::changeStamp();
    // Slots are visited by index: resolving a collider may add a body, never a collider.
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        // The frame depends only on transforms from the collider up to the body and above, all
        // of which the collider object's world stamp covers; the shape only on the frame and
        // the collider's shape fields. Unchanged inputs need no new shape.
        const ColliderWatch& w = colliderWatch_[i];
        if (const Collider2D* c = w.settled; c && sameFields(w, *c) &&
                                             (framesFresh || w.transform->worldStamp() == w.frameStamp))
            continue;
        syncCollider(i, framesFresh);
    }
    framesStamp_ = Transform::changeStamp();
}

// The slow path for one collider: drops it if it vanished, attaches it if it has no body, or
// rebuilds its fixture if its shape or material really changed.
void Physics2DModule::syncCollider(size_t index, bool framesFresh) {
    ColliderSlot& slot = colliders_[index];
    if (slot.dead) return;
    Collider2D* c = slot.collider.get();
    // The collider vanished without removeCollider, so its fixture, slot and share of the body are
    // given up here.
    if (!c) {
        detachFixture(slot);
        int bodyId = slot.bodyId;
        dropCollider(slot);
        if (BodySlot* b = findBody(bodyId)) {
            --b->colliderCount;
            releaseBodyIfUnused(bodyId);
        }
        return;
    }
    if (slot.bodyId < 0) {
        resolveCollider(slot.id);
        return;
    }
    // (A collider with a fixture always has a live body: a body is released only when no
    // collider uses it.)
    ColliderWatch& w = colliderWatch_[index];
    // The stored frame is usable only if it was computed for the body the collider is on now.
    const bool same = slot.fixture && slot.bodyId == slot.frameBodyId && sameFields(w, *c);
    if (!same || !framesFresh) {
        const std::uint64_t stamp = w.transform->worldStamp();
        if (!same || stamp != w.frameStamp) {
            BodySlot* body = findBody(slot.bodyId);
            GameObject* bodyObject = body ? body->object.get() : nullptr;
            if (!bodyObject) return;
            // An edited field alone, say friction from 0.4 to 0.6, reuses the stored frame.
            if (stamp != w.frameStamp || slot.bodyId != slot.frameBodyId) {
                slot.frame = relativeFrame(c->gameObject(), *bodyObject);
                w.frameStamp = stamp;
                slot.frameBodyId = slot.bodyId;
            }
            ShapeDesc2D d = c->shape(slot.frame);
            const Material m{c->friction, c->bounciness, c->density, c->isTrigger};
            w.fields = fieldsOf(w, *c);
            // Moving the whole object changes its stamp but not its frame within the body, so the
            // shape comes out equal and the fixture and its contacts are kept.
            if (!(d == slot.shape) || !(m == slot.material) || !slot.fixture) {
                detachFixture(slot);
                buildFixture(slot);
                applyMass(*body);
            }
        }
    }
    // The fixture now answers to the fields and frame in the watch: until one of them changes,
    // or the slot's fixture or body does, the step need not look at this slot again.
    if (slot.fixture && slot.bodyId == slot.frameBodyId && w.frameStamp != 0) w.settled = c;
}

// Depth-first search for a descendant with a body of its own, whose world pose would change along
// with obj.
bool Physics2DModule::carriesBodyBelow(const GameObject& obj) const {
    for (const auto& child : obj.children())
        if (bodyByObject_.count(child.get()) || carriesBodyBelow(*child)) return true;
    return false;
}

void Physics2DModule::writeBack() {
    // Writing a body's transform moves nothing else the bridge tracks unless another body
    // sits below it, so the stamps that were current stay current after the writes.
    const std::uint64_t before = Transform::changeStamp();
    bool movesOtherBodies = false;
    refreshBodyLists();
    for (size_t i : movingBodies_) {
        const BodyWatch& w = bodyWatch_[i];
        // The exact comparison works because the watch holds copies of these same values. Sleeping
        // bodies leave the loop here.
        if (w.body->GetPosition() == w.bodyPosition && w.body->GetAngle() == w.bodyAngle) continue;
        writeBackBody(i, movesOtherBodies);
    }
    // If the stamp was 40 before the writes and 43 after, a framesStamp_ of 40 becomes 43 and the
    // next sync still counts as fresh. An older value is left alone, since other changes are still
    // waiting. Poses must be read again if a body further down was carried along.
    if (framesStamp_ == before) framesStamp_ = Transform::changeStamp();
    if (posesStamp_ == before && !movesOtherBodies) posesStamp_ = Transform::changeStamp();
}

void Physics2DModule::writeBackBody(size_t index, bool& movesOtherBodies) {
    BodySlot& slot = bodies_[index];
    BodyWatch& w = bodyWatch_[index];
    if (!slot.object) return;
    const b2Vec2 p = slot.body->GetPosition();
    const float a = slot.body->GetAngle();
    Transform& t = *w.transform;
    glm::vec3 cur = t.position();
    // The 2D world knows no depth, so the transform keeps its z.
    t.setPosition(glm::vec3(p.x, p.y, cur.z));
    // Written only when the angle changed, so a body that merely slides keeps any tilt about x or
    // y. Once it turns, the rotation becomes one purely about z.
    if (a != w.bodyAngle) t.setRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
    w.bodyPosition = p;
    w.bodyAngle = a;
    // Read back from the transform, as passing through a parent may round the values; syncBody
    // compares them exactly.
    slot.lastPosition = t.position();
    slot.lastRotation = t.rotation();
    if (!movesOtherBodies && !slot.object->children().empty()) movesOtherBodies = carriesBodyBelow(*slot.object);
}

void Physics2DModule::fixedStep(double dt) {
    compact();
    syncTransforms();
    rawContacts_.clear();
    world_->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    writeBack();
    for (const RawContact& r : rawContacts_) {
        // Ids become Refs only now that the step is over. Contacts wait in pending_ across steps
        // until afterFixedStep runs.
        const ColliderSlot* a = findCollider(r.a);
        const ColliderSlot* b = findCollider(r.b);
        if (!a || !b) continue;
        pending_.push_back(PendingContact{a->collider, b->collider, toGlm(r.point), toGlm(r.normal),
                                          toGlm(r.velocityA), toGlm(r.velocityB)});
    }
    rawContacts_.clear();
}

void Physics2DModule::afterFixedStep() {
    std::vector<PendingContact> contacts;
    // Takes the list away first, so a callback that leads to new contacts cannot alter the one
    // being walked.
    contacts.swap(pending_);
    for (const PendingContact& c : contacts) {
        if (!alive(c.a.get()) || !alive(c.b.get())) continue;
        deliver(*c.a.get(), *c.b.get(), c, true);
        // Checked again because the first delivery may have destroyed either collider.
        if (!alive(c.a.get()) || !alive(c.b.get())) continue;
        deliver(*c.b.get(), *c.a.get(), c, false);
    }
}

// Sends onCollisionEnter2D to the components on self's object and on its rigidbody's object, with
// the contact seen from self's side.
void Physics2DModule::deliver(Collider2D& self, Collider2D& other, const PendingContact& c, bool selfIsA) {
    Collision2D col;
    col.collider = Ref(&other);
    col.gameObject = Ref(&other.gameObject());
    col.otherCollider = Ref(&self);
    col.point = c.point;
    // Box2D's normal points from A to B; flipping it for B makes it point from the receiver to the
    // other collider on both sides.
    col.normal = selfIsA ? c.normal : -c.normal;
    // The other's velocity minus the receiver's. With A moving at (3, 0) and B at rest, A is told
    // (-3, 0) and B (3, 0).
    col.relativeVelocity = selfIsA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;

    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self.gameObject())};
    if (Rigidbody2D* rb = rigidbodyOf(self); rb && &rb->gameObject() != &self.gameObject())
        targets.emplace_back(&rb->gameObject());
    for (const Ref<GameObject>& target : targets) {
        GameObject* g = target.get();
        if (!g) continue;
        std::vector<Ref<Component>> receivers;
        // Copied as Refs because a callback may add or remove components while they are being
        // called.
        for (const auto& comp : g->components()) receivers.emplace_back(comp.get());
        for (const Ref<Component>& r : receivers)
            if (Component* comp = r.get(); comp && !comp->isDestroying()) comp->onCollisionEnter2D(col);
    }
}

namespace {
// Collects hits in the order Box2D's tree reports them, which is not by distance; raycastAll sorts
// them afterwards.
template <class Hit>
class AllHits : public b2RayCastCallback {
public:
    explicit AllHits(std::vector<Hit>& h) : hits(h) {}
    std::vector<Hit>& hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back(Hit{f, point, normal, fraction});
        return 1.0f;  // keep going: every hit, not the nearest
    }
};

class Candidates : public b2QueryCallback {
public:
    explicit Candidates(std::vector<b2Fixture*>& f) : fixtures(f) {}
    std::vector<b2Fixture*>& fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        // Returning true continues the query to the next fixture.
        return true;
    }
};
}  // namespace

// Fixtures whose broad-phase boxes meet the given one. Those boxes are padded, so callers must
// still test the exact shape. The returned buffer is shared and is overwritten by the next call.
const std::vector<b2Fixture*>& Physics2DModule::candidatesIn(const b2AABB& box) {
    candidates_.clear();
    Candidates cb(candidates_);
    world_->QueryAABB(&cb, box);
    return candidates_;
}

std::vector<RaycastHit2D> Physics2DModule::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    // The negated comparisons also reject NaN, which a plain <= 0 test would let through.
    if (!(len > 0.0f) || !(distance > 0.0f) || !std::isfinite(len)) return out;
    // Box2D needs a finite end point, so an endless ray is cut at 100000 units.
    if (!std::isfinite(distance)) distance = 1.0e5f;
    syncPosesIfMoved();
    glm::vec2 end = origin + direction / len * distance;
    rayHits_.clear();
    AllHits<RayHit> cb(rayHits_);
    world_->RayCast(&cb, toB2(origin), toB2(end));
    std::stable_sort(rayHits_.begin(), rayHits_.end(),
                     [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    out.reserve(rayHits_.size());
    for (const RayHit& h : rayHits_) {
        Collider2D* c = colliderOf(h.fixture);
        if (!c) continue;
        // The fraction is of the cast length: 0.25 of a distance of 20 is a hit at 5. Triggers are
        // reported too, as nothing here filters sensors.
        out.push_back(RaycastHit2D{c, toGlm(h.point), toGlm(h.normal), h.fraction * distance, h.fraction});
    }
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapArea(glm::vec2 a, glm::vec2 b) {
    syncPosesIfMoved();
    // Sorting each axis separately lets the caller pass the corners in any order.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    b2AABB aabb;
    aabb.lowerBound = toB2(lo);
    aabb.upperBound = toB2(hi);
    b2PolygonShape box;
    // The minimum keeps a rectangle collapsed to a line or a point from becoming a box without
    // area.
    box.SetAsBox(std::max((hi.x - lo.x) * 0.5f, 1e-6f), std::max((hi.y - lo.y) * 0.5f, 1e-6f),
                 toB2((lo + hi) * 0.5f), 0.0f);
    box.m_radius = 0.0f;  // the query area is exact; only the colliders keep their skin
    b2Transform identity;
    // The box is already in world coordinates, so it needs no transform of its own.
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    for (b2Fixture* f : candidatesIn(aabb))
        if (b2TestOverlap(f->GetShape(), 0, &box, 0, f->GetBody()->GetTransform(), identity))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapPoint(glm::vec2 p) {
    syncPosesIfMoved();
    b2AABB aabb;
    // The small margin only gives the broad phase a box to search; TestPoint then decides on the
    // exact point.
    aabb.lowerBound = toB2(p - glm::vec2(1e-5f));
    aabb.upperBound = toB2(p + glm::vec2(1e-5f));
    std::vector<Collider2D*> out;
    for (b2Fixture* f : candidatesIn(aabb))
        if (f->TestPoint(toB2(p)))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapCircle(glm::vec2 centre, float radius) {
    syncPosesIfMoved();
    // A negative radius would turn the search box inside out, so it is treated as a point.
    radius = std::max(radius, 0.0f);
    b2AABB aabb;
    aabb.lowerBound = toB2(centre - glm::vec2(radius));
    aabb.upperBound = toB2(centre + glm::vec2(radius));
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    for (b2Fixture* f : candidatesIn(aabb))
        if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

}  // namespace engine
