#pragma once
// Polyline and Terrain2D: editable point lists for a scene (3D points; the 2D tools read x
// and y). They have no behaviour of their own: TerrainMesh turns a Terrain2D outline into a
// filled shape; a Polyline is a path for scene tools to read.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace game {

class Polyline : public engine::Component {
public:
    static constexpr const char* kTypeName = "Polyline";
    static void describe(engine::TypeBuilder<Polyline>& t);
    std::vector<glm::vec3> nodes{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
};

class Terrain2D : public engine::Component {
public:
    static constexpr const char* kTypeName = "Terrain2D";
    static void describe(engine::TypeBuilder<Terrain2D>& t);
    std::vector<glm::vec3> nodes;
};

}  // namespace game
