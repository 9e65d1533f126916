#pragma once
// The two collider shapes of both worlds, over a bridge's collider base (a ColliderMember,
// whose Fields name the shape's centre in kCentre):
//   Boxed: a box of size around the centre in the collider's own space, scaled and turned with
//          its frame (shear from non-uniform scale under a turned parent is ignored; a mirrored
//          frame gives the same box);
//   Round: a circle or sphere of radius around the centre; the radius scales by the largest
//          scale factor, so a non-uniform scale never makes an ellipse.
// A concrete collider only adds its type name: class BoxCollider2D : public Boxed<BoxCollider2D, Collider2D>.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/type_registry.hpp"

namespace engine::physics {

// The collider's own point p in the frame rel maps its space into.
template <int N> glm::vec<N, float> pointIn(const glm::mat4& rel, glm::vec<N, float> p) {
    glm::vec4 q(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < N; ++i) q[i] = p[i];
    return glm::vec<N, float>(rel * q);
}

// How long the collider's unit axes are in that frame.
template <int N> glm::vec<N, float> axisScale(const glm::mat4& rel) {
    glm::vec<N, float> s;
    for (int i = 0; i < N; ++i) s[i] = glm::length(glm::vec<N, float>(rel[i]));
    return s;
}

// A box's turn in the frame: an angle in 2D, folded into (-pi/2, pi/2] since a box is the same
// turned half a turn; a quaternion in 3D, with a mirrored frame's first axis turned back.
inline float boxTurn(const glm::mat4& rel, glm::vec2 scale) {
    if (!(scale.x > 0.0f)) return 0.0f;
    float angle = std::atan2(rel[0][1], rel[0][0]);
    const float half = glm::pi<float>() * 0.5f;
    if (angle > half) angle -= glm::pi<float>();
    else if (angle <= -half) angle += glm::pi<float>();
    return angle;
}
inline glm::quat boxTurn(const glm::mat4& rel, glm::vec3 scale) {
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 axes[3] = {glm::vec3(rel[0]) / scale.x, glm::vec3(rel[1]) / scale.y, glm::vec3(rel[2]) / scale.z};
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.0f) axes[0] = -axes[0];
    return glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2]));
}

template <class Self, class Base>
class Boxed : public Base {
public:
    using Vec = typename Base::Vec;
    using Shape = typename Base::Shape;
    static constexpr int N = Base::kDims;

    static void describe(TypeBuilder<Self>& t) {
        t.passive();  // the cycle watch reads colliders from their bridge's world
        t.field("size", &Boxed::size);
    }
    Vec size{1.0f};

    Shape shape(const glm::mat4& rel) const override {
        const Vec scale = axisScale<N>(rel);
        Shape d;
        d.kind = Shape::Kind::Box;
        d.center = pointIn<N>(rel, static_cast<const Self&>(*this).*Self::kCentre);
        d.halfExtents = 0.5f * glm::abs(size) * scale;
        d.turn = boxTurn(rel, scale);
        return d;
    }
    std::array<const float*, N> shapeFields() const override {
        std::array<const float*, N> f;
        for (int i = 0; i < N; ++i) f[i] = &size[i];
        return f;
    }
};

template <class Self, class Base>
class Round : public Base {
public:
    using Shape = typename Base::Shape;
    static constexpr int N = Base::kDims;

    static void describe(TypeBuilder<Self>& t) {
        t.passive();  // the cycle watch reads colliders from their bridge's world
        t.field("radius", &Round::radius);
    }
    float radius = 0.5f;

    Shape shape(const glm::mat4& rel) const override {
        const auto scale = axisScale<N>(rel);
        Shape d;
        d.kind = Shape::Kind::Round;
        d.center = pointIn<N>(rel, static_cast<const Self&>(*this).*Self::kCentre);
        d.radius = std::abs(radius) * *std::max_element(&scale[0], &scale[0] + N);
        return d;
    }
    std::array<const float*, N> shapeFields() const override {
        std::array<const float*, N> f;
        f.fill(&Base::kNoShapeField);
        f[0] = &radius;
        return f;
    }
};

}  // namespace engine::physics
