#pragma once
// OverlapHits: collects, from a Bullet contact test of `self` against the world or one other
// object, the other side's compound children that truly overlap (distance <= 0).
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace engine {

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const bool zeroIsSelf = w0->getCollisionObject() == self;
        hits.emplace_back(zeroIsSelf ? w1->getCollisionObject() : w0->getCollisionObject(), zeroIsSelf ? index1 : index0);
        return 0.0f;
    }
};

}  // namespace engine
