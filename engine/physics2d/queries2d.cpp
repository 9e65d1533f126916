// The 2D bridge's queries: rays and areas against the fixtures, after moving the bodies whose
// transforms moved since the last step (shapes change only at steps).
#include <algorithm>
#include <cmath>

#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

namespace {
template <class Hit>
class AllHits : public b2RayCastCallback {
public:
    explicit AllHits(std::vector<Hit>& h) : hits(h) {}
    std::vector<Hit>& hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back(Hit{f, point, normal, fraction});
        // Box2D clips the ray to the returned fraction, so 1 leaves its length whole.
        return 1.0f;  // keep going: every hit, not the nearest
    }
};

class Candidates : public b2QueryCallback {
public:
    explicit Candidates(std::vector<b2Fixture*>& f) : fixtures(f) {}
    std::vector<b2Fixture*>& fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
};
}  // namespace

// Broad-phase boxes are enlarged, so a candidate may not touch the box and callers test each one
// exactly. The result is the member buffer, which the next call clears and refills.
const std::vector<b2Fixture*>& Physics2DModule::candidatesIn(const b2AABB& box) {
    candidates_.clear();
    Candidates cb(candidates_);
    world_->QueryAABB(&cb, box);
    return candidates_;
}

std::vector<RaycastHit2D> Physics2DModule::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    // The negated comparisons also turn NaN away; a zero direction would divide by zero below.
    if (!(len > 0.0f) || !(distance > 0.0f) || !std::isfinite(len)) return out;
    // Only infinity gets here; kept, it would make the end point infinite, or NaN where a
    // direction component is 0.
    if (!std::isfinite(distance)) distance = 1.0e5f;
    syncPosesIfMoved();
    // Only the heading of direction counts: (3, 4) has length 5, so distance 10 ends the ray at
    // origin + (6, 8), and a hit at fraction 0.25 reports distance 2.5.
    glm::vec2 end = origin + direction / len * distance;
    rayHits_.clear();
    AllHits<RayHit> cb(rayHits_);
    world_->RayCast(&cb, toB2(origin), toB2(end));
    // Box2D reports hits in no distance order; hits at equal fractions keep the order they were
    // reported in.
    std::stable_sort(rayHits_.begin(), rayHits_.end(),
                     [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    out.reserve(rayHits_.size());
    for (const RayHit& h : rayHits_) {
        Collider2D* c = colliderOf(h.fixture);
        if (!c) continue;
        out.push_back(RaycastHit2D{{c, toGlm(h.point), toGlm(h.normal), h.fraction * distance}, h.fraction});
    }
    return out;
}

// The colliders whose fixtures truly overlap shape (in world coordinates), among those whose
// boxes meet its bounds.
std::vector<Collider2D*> Physics2DModule::overlapping(const b2Shape& shape, glm::vec2 lo, glm::vec2 hi) {
    syncPosesIfMoved();
    b2AABB aabb;
    aabb.lowerBound = toB2(lo);
    aabb.upperBound = toB2(hi);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    // The query shape is already in world coordinates, hence the identity transform; the fixture's
    // shape is local to its body.
    for (b2Fixture* f : candidatesIn(aabb))
        if (b2TestOverlap(f->GetShape(), 0, &shape, 0, f->GetBody()->GetTransform(), identity))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapArea(glm::vec2 a, glm::vec2 b) {
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    b2PolygonShape box;
    // Corners (4, 1) and (0, 3) give half extents 2 by 1 around (2, 2). The floor of 1e-6 keeps an
    // area without width or height from collapsing.
    box.SetAsBox(std::max((hi.x - lo.x) * 0.5f, 1e-6f), std::max((hi.y - lo.y) * 0.5f, 1e-6f),
                 toB2((lo + hi) * 0.5f), 0.0f);
    box.m_radius = 0.0f;  // the query area is exact; only the colliders keep their skin
    return overlapping(box, lo, hi);
}

std::vector<Collider2D*> Physics2DModule::overlapPoint(glm::vec2 p) {
    syncPosesIfMoved();
    b2AABB aabb;
    // The margin only gathers candidates; TestPoint decides on p itself.
    aabb.lowerBound = toB2(p - glm::vec2(1e-5f));
    aabb.upperBound = toB2(p + glm::vec2(1e-5f));
    std::vector<Collider2D*> out;
    for (b2Fixture* f : candidatesIn(aabb))
        if (f->TestPoint(toB2(p)))
            if (Collider2D* c = colliderOf(f)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DModule::overlapCircle(glm::vec2 centre, float radius) {
    // A negative radius would turn the bounds inside out.
    radius = std::max(radius, 0.0f);
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius;
    return overlapping(circle, centre - glm::vec2(radius), centre + glm::vec2(radius));
}

}  // namespace engine
