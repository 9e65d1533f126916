#pragma once
// ShapeDesc: the geometry of a collider in the frame of what carries it, as the bridges
// build it into their worlds: a box of half extents turned about its centre, or a round
// shape (a circle, a sphere) of a radius about its centre. Vec is the world's vector and
// Turn its rotation (an angle in radians for 2D, a quaternion for 3D).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace engine::physics {

template <class Turn> constexpr Turn noTurn() {
    if constexpr (std::is_arithmetic_v<Turn>) return Turn(0);
    else return Turn(1, 0, 0, 0);  // a quaternion's w first
}

template <class Vec, class Turn>
struct ShapeDesc {
    enum class Kind { Box, Round };
    Kind kind = Kind::Box;
    Vec center{0.0f};
    Turn turn = noTurn<Turn>();  // box
    Vec halfExtents{0.5f};       // box
    float radius = 0.5f;         // round
    bool operator==(const ShapeDesc&) const = default;
};

// The geometry of a world of N dimensions.
template <int N> struct Space;
template <> struct Space<2> { using Shape = ShapeDesc<glm::vec2, float>; };
template <> struct Space<3> { using Shape = ShapeDesc<glm::vec3, glm::quat>; };

}  // namespace engine::physics

namespace engine {
using ShapeDesc2D = physics::Space<2>::Shape;
using ShapeDesc3D = physics::Space<3>::Shape;
}  // namespace engine
