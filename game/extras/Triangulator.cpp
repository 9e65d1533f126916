#include "game/extras/Triangulator.hpp"

#include <algorithm>
#include <limits>

namespace game {

namespace {
glm::vec2 xy(const glm::vec3& p) { return {p.x, p.y}; }
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return a * 0.5f;
}

bool Triangulator::InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P) {
    // On an edge or a corner counts as inside.
    if (cross(C - B, P - B) < 0.0f) return false;
    return cross(B - A, P - A) >= 0.0f && cross(A - C, P - C) >= 0.0f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const glm::vec2 A = xy(m_points[V[u]]), B = xy(m_points[V[v]]), C = xy(m_points[V[w]]);
    // A reflex or flat corner is no ear (a zero cross product is rejected too).
    if (std::numeric_limits<float>::denorm_min() > cross(B - A, C - A)) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, xy(m_points[V[p]]))) return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    std::vector<int> V(n);
    const bool ccw = Area() > 0.0f;
    for (int i = 0; i < n; ++i) V[i] = ccw ? i : n - 1 - i;

    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        // No ear within the guard: the outline is not simple; keep what was found.
        if (count-- <= 0) return indices;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace game
