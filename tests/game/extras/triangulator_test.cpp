// Ear clipping: exact index lists for small outlines in both turning directions, the
// degenerate outlines that give nothing, and concave outlines checked by their area.
#include "game/extras/Triangulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::Triangulator;
using Poly = std::vector<glm::vec3>;

TEST(Triangulator, IndexTable) {
    struct Case {
        const char* what;
        Poly points;
        std::vector<int> indices;
    };
    const std::vector<Case> cases = {
        {"counter-clockwise square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {3, 2, 1, 1, 0, 3}},
        {"clockwise square", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 1, 2, 2, 3, 0}},
        {"triangle", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {1, 0, 2}},
        {"z is ignored", {{0, 0, 5}, {2, 0, -1}, {1, 1, 9}}, {1, 0, 2}},
        {"collinear points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {}},
        {"one point", {{0, 0, 0}}, {}},
        {"no points", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Triangulator(c.points).Triangulate(), c.indices) << c.what;
}

// n - 2 triangles, every one clockwise (the order of the index list), covering the outline.
void expectCovers(const Poly& p) {
    std::vector<int> idx = Triangulator(p).Triangulate();
    ASSERT_EQ(idx.size(), 3 * (p.size() - 2));
    float sum = 0.0f;
    for (size_t t = 0; t < idx.size(); t += 3) {
        Poly tri = {p[idx[t]], p[idx[t + 1]], p[idx[t + 2]]};
        float a = Triangulator(tri).Area();
        EXPECT_LT(a, 0.0f) << "triangle " << t / 3;
        sum -= a;
    }
    EXPECT_NEAR(sum, std::abs(Triangulator(p).Area()), 1e-4f);
}

TEST(Triangulator, ConcaveOutlinesInBothDirections) {
    Poly l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    expectCovers(l);
    expectCovers(Poly(l.rbegin(), l.rend()));
    // A hill strip: a flat bottom and a bumpy top, as a terrain outline is.
    expectCovers({{-4, -1, 0}, {4, -1, 0}, {4, 0.5f, 0}, {2, 1.5f, 0}, {1, 0.2f, 0}, {-1, 1.8f, 0}, {-3, 0.4f, 0}});
    EXPECT_NEAR(Triangulator(l).Area(), 3.0f, 1e-6f);
}

TEST(Triangulator, CornerOnTheEarsEdgeBlocksThatEar) {
    // (1, 1) lies on the edge from (0, 0) to (2, 2): the ear at (2, 0) must not be cut.
    Poly p = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 1, 0}};
    std::vector<int> idx = Triangulator(p).Triangulate();
    ASSERT_EQ(idx.size() % 3, 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        std::vector<int> tri = {idx[t], idx[t + 1], idx[t + 2]};
        std::sort(tri.begin(), tri.end());
        EXPECT_NE(tri, (std::vector<int>{0, 1, 2}));
    }
}

TEST(Triangulator, SelfCrossingOutlineEndsWithWhatItFound) {
    Poly bowtie = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    std::vector<int> idx = Triangulator(bowtie).Triangulate();
    EXPECT_LE(idx.size(), 6u);
    EXPECT_EQ(idx.size() % 3, 0u);
}

}  // namespace
