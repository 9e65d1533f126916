#pragma once
// RayHit: where a ray met a collider of the world the query asked (C, the world's collider
// type; Vec, its vector).

namespace engine::physics {

template <class C, class Vec>
struct RayHit {
    C* collider = nullptr;
    Vec point{0.0f};
    Vec normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine::physics
