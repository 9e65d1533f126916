// The 2D world as bytes (world_image2d.hpp), read from Box2D's own lists in their order.
#include <cstdint>
#include <cstring>

#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

namespace {

// Box2D's user data getters are not const; reading the id changes nothing.
uintptr_t idBits(const b2Fixture* f) { return const_cast<b2Fixture*>(f)->GetUserData().pointer; }
int idOf(const b2Body& b) { return static_cast<int>(const_cast<b2Body&>(b).GetUserData().pointer); }

// Appends the value's bytes as they lie in memory, so T must be trivially copyable and the result
// depends on the platform's layout.
template <class T> void putBytes(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Written field by field, since the whole object would bring in its virtual table pointer and
// unused vertex slots. Only m_count vertices are read; a shape other than a polygon or circle
// gives just its type and radius.
void putShape(std::string& out, const b2Shape& shape) {
    putBytes(out, shape.GetType());
    putBytes(out, shape.m_radius);
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        putBytes(out, p.m_count);
        for (int i = 0; i < p.m_count; ++i) putBytes(out, p.m_vertices[i]);
        putBytes(out, p.m_centroid);
    } else if (shape.GetType() == b2Shape::e_circle) {
        putBytes(out, static_cast<const b2CircleShape&>(shape).m_p);
    }
}

void putFixtures(std::string& out, const b2Body& b, bool withProxies) {
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        putBytes(out, idBits(f));
        putShape(out, *f->GetShape());
        putBytes(out, f->IsSensor());
        putBytes(out, f->GetFriction());
        putBytes(out, f->GetRestitution());
        putBytes(out, f->GetDensity());
        putBytes(out, f->GetFilterData());
        // Box2D keeps broad-phase proxies only while the body is enabled. Child 0 is enough
        // because polygons and circles have a single child.
        if (withProxies && b.IsEnabled()) putBytes(out, f->GetAABB(0));
    }
}

void putContact(std::string& out, const b2Contact& c) {
    // Fixtures are named by their collider ids, not by addresses, which could differ between equal
    // worlds.
    putBytes(out, idBits(c.GetFixtureA()));
    putBytes(out, idBits(c.GetFixtureB()));
    putBytes(out, c.GetChildIndexA());
    putBytes(out, c.GetChildIndexB());
    putBytes(out, c.IsTouching());
    putBytes(out, c.IsEnabled());
    putBytes(out, c.GetFriction());
    putBytes(out, c.GetRestitution());
    putBytes(out, c.GetTangentSpeed());
    const b2Manifold& m = *c.GetManifold();
    putBytes(out, m.type);
    putBytes(out, m.pointCount);
    putBytes(out, m.localNormal);
    putBytes(out, m.localPoint);
    // Points past pointCount hold no valid data. The impulses belong to the state because Box2D
    // can start its next solve from them.
    for (int i = 0; i < m.pointCount; ++i) {
        putBytes(out, m.points[i].localPoint);
        putBytes(out, m.points[i].normalImpulse);
        putBytes(out, m.points[i].tangentImpulse);
        putBytes(out, m.points[i].id.key);
    }
}

}  // namespace

// Overwrites the entries already in out and adds more only when the world has more bodies, so
// repeated calls can reuse the strings' storage. With 5 old entries and 3 bodies, three are
// rewritten and the final resize drops two.
void Physics2DModule::image(WorldImage2D& out, bool withStatics) const {
    const b2Vec2 g = world_->GetGravity();
    out.gravity = {g.x, g.y};
    size_t n = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext(), ++n) {
        if (n == out.bodies.size()) out.bodies.emplace_back();
        BodyImage2D& im = out.bodies[n];
        im.id = idOf(*b);
        im.isStatic = b->GetType() == b2_staticBody;
        // A reused entry may have described another body, so each optional part is reset before
        // the branches below. The object stays null when the id has no slot.
        im.object = nullptr;
        im.state.clear();
        im.hasBox = false;
        if (const BodySlot* slot = bodies_.find(im.id)) im.object = slot->object.get();
        std::string& s = im.state;
        if (im.isStatic) {
            // A static body never gets a box, and its state stays empty unless withStatics is set.
            if (withStatics) {
                putBytes(s, b->GetTransform());
                putBytes(s, b->IsEnabled());
                putFixtures(s, *b, false);
            }
            continue;
        }
        putBytes(s, im.id);
        putBytes(s, b->GetType());
        putBytes(s, b->GetTransform());
        putBytes(s, b->GetLinearVelocity());
        putBytes(s, b->GetAngularVelocity());
        putBytes(s, b->IsAwake());
        putBytes(s, b->IsEnabled());
        putBytes(s, b->IsFixedRotation());
        putBytes(s, b->GetGravityScale());
        putBytes(s, b->GetMass());
        putBytes(s, b->GetLinearDamping());
        putBytes(s, b->GetAngularDamping());
        putFixtures(s, *b, true);
        // The first box has to replace the zero one instead of joining it: a shape spanning (4, 4)
        // to (5, 5) would otherwise give a box reaching back to the origin. A body without
        // fixtures ends with hasBox false.
        bool any = false;
        b2AABB box;
        box.lowerBound.SetZero();
        box.upperBound.SetZero();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB one;
                // Computed from the current transform, since the broad-phase box can also cover
                // the path moved in the last step.
                f->GetShape()->ComputeAABB(&one, b->GetTransform(), child);
                if (any) box.Combine(one);
                else box = one;
                any = true;
            }
        im.hasBox = any;
        if (any) im.box = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
    }
    out.bodies.resize(n);
}

// Fills out with the same reuse and final trim as image. Box2D also lists pairs whose boxes merely
// overlap, so an entry does not imply touching; the touching flag in its state tells them apart.
void Physics2DModule::imageContacts(std::vector<ContactImage2D>& out) const {
    size_t n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext(), ++n) {
        if (n == out.size()) out.emplace_back();
        ContactImage2D& im = out[n];
        const b2Body& a = *c->GetFixtureA()->GetBody();
        const b2Body& b = *c->GetFixtureB()->GetBody();
        im.bodyA = idOf(a);
        im.bodyB = idOf(b);
        im.staticA = a.GetType() == b2_staticBody;
        im.staticB = b.GetType() == b2_staticBody;
        im.state.clear();
        putContact(im.state, *c);
    }
    out.resize(n);
}

}  // namespace engine
