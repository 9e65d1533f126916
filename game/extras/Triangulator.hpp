#pragma once
// Triangulator: cuts a simple polygon (corners in order, in the x-y plane; z is ignored)
// into triangles by ear clipping. Triangulate() gives three corner indices per triangle, the
// last triangle found first, each triangle clockwise (y up). Fewer than three corners give
// nothing; an outline that is not simple (crossing itself, or all corners on a line) gives
// the triangles found before no ear was left.
#include <vector>

#include <glm/glm.hpp>

namespace game {

class Triangulator {
public:
    explicit Triangulator(const std::vector<glm::vec3>& points) : m_points(points) {}

    std::vector<int> Triangulate() const;

    // Signed area, positive for counter-clockwise corners (y up).
    float Area() const;

private:
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P);

    std::vector<glm::vec3> m_points;
};

}  // namespace game
