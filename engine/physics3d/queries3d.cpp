// The 3D bridge's queries: each first brings the whole world up to date.
#include <algorithm>
#include <cmath>

#include "engine/physics3d/internal/bullet_convert.hpp"
#include "engine/physics3d/internal/overlap_hits.hpp"
#include "engine/physics3d/internal/physics3d_module.hpp"

namespace engine {

namespace {
// Remembers which child of the hit object the ray met, so that raycast can pass it to colliderAt;
// the base class keeps only the object, point, normal and fraction.
struct ClosestWithChild : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet gives the child index of a compound through m_localShapeInfo, which is null for a
        // plain shape. Overwriting is right: hits farther than the closest so far are not
        // reported, so the last call belongs to the hit kept.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
}  // namespace

std::vector<Collider*> Physics3DModule::overlapSphere(glm::vec3 centre, float radius) {
    syncTransforms();
    // Must follow the sync: the broadphase finds candidates by their boxes, and a box left behind
    // would hide an object that has moved.
    updateAabbs(true);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;  // never added to the world
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapHits hits;
    hits.self = &probe;
    world_->contactTest(&probe, hits);
    std::vector<Collider*> out;
    // One collider can touch the probe at several contacts, so it is added only at its first.
    for (const auto& [obj, child] : hits.hits)
        if (Collider* c = colliderAt(obj, child); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

std::optional<RaycastHit> Physics3DModule::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    float len = glm::length(direction);
    // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return std::nullopt;
    // An infinite length would make the end point non-finite.
    if (!std::isfinite(maxDistance)) maxDistance = 1.0e4f;
    syncTransforms();
    updateAabbs(true);
    btVector3 from = toBt(origin), to = toBt(origin + direction / len * maxDistance);
    ClosestWithChild cb(from, to);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    Collider* c = colliderAt(cb.m_collisionObject, cb.child);
    if (!c) return std::nullopt;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 unit ray is a distance of 10.
    return RaycastHit{c, toGlm(cb.m_hitPointWorld), toGlm(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance};
}

}  // namespace engine
