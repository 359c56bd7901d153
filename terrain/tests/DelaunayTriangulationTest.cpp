/*
 * Tests the triangulation of points by their x and z, along with two helpers of the terrain code:
 * growing a box and adding points where triangles bridge one contour line. Triangles come back as
 * three input indices each and hull edges as index pairs. The small cases compare exact counts and
 * edges, while the random set is checked by rules that hold for any correct result.
 */
#include "core/Box3.h"
#include "core/Vec3.h"
#include "terrain/DelaunayTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace {

// Starts from the empty box, so the first point sets every side; an empty list gives the empty box
// back.
Box3 BoundsOf(const std::vector<Vec3>& points)
{
    Box3 box = kEmptyBox3;
    for (const Vec3& p : points)
        Box3Extend(box, p);
    return box;
}

struct Result
{
    std::vector<int> triangles, hull;
    int skipped = 0;
};

// Works on its own copy of the points, so the caller's list stays as it was. The constructor does
// all the work and fills both lists; only the skipped count is read from the object afterwards.
Result Triangulate(std::vector<Vec3> points)
{
    Result r;
    DelaunayTriangulation dt(BoundsOf(points), points, nullptr, r.triangles, &r.hull);
    r.skipped = dt.SkippedCount();
    return r;
}

// Puts the smaller index first, so neither the direction nor the order of the edges matters. The
// set also swallows repeats, which is why the callers' raw hull size is checked separately.
std::set<std::pair<int, int>> EdgeSet(const std::vector<int>& pairs)
{
    std::set<std::pair<int, int>> out;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        out.insert({std::min(pairs[i], pairs[i + 1]), std::max(pairs[i], pairs[i + 1])});
    return out;
}

}  // namespace

TEST(DelaunayTriangulation, SmallSetsGiveTheirTrianglesAndHull)
{
    struct Case
    {
        const char* name;
        std::vector<Vec3> points;
        // A count of triangles, not of indices, so it is multiplied by 3 in the check.
        size_t triangles;
        std::set<std::pair<int, int>> hull;
        int skipped;
    };
    const Case cases[] = {
        {"square", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 2, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, 0},
        {"collinear", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, {{0, 1}, {1, 2}}, 0},
        // The copy keeps entry 1, so the third point is still index 2.
        {"duplicate", {{0, 0, 0}, {0, 5, 0}, {100, 0, 0}}, 0, {{0, 2}}, 1},
        {"triangle with duplicate", {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, 1, {{0, 2}, {2, 3}, {0, 3}}, 1},
        // The midpoint of the first two splits their edge: a triangle on either side.
        {"on an edge", {{0, 0, 0}, {100, 0, 100}, {100, 0, 0}, {0, 0, 100}, {50, 0, 50}}, 4,
         {{0, 2}, {1, 2}, {1, 3}, {0, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Triangulate(c.points);
        EXPECT_EQ(r.triangles.size(), c.triangles * 3);
        EXPECT_EQ(EdgeSet(r.hull), c.hull);
        EXPECT_EQ(r.hull.size(), c.hull.size() * 2) << "a hull edge reported twice";
        EXPECT_EQ(r.skipped, c.skipped);
        for (size_t i = 0; i < r.triangles.size(); i += 3)
            EXPECT_GT(r.triangles[i], std::max(r.triangles[i + 1], r.triangles[i + 2]))
                << "largest index first";
    }
}

// Every edge between two triangles is locally Delaunay: neither opposite point lies inside the
// other triangle's circumcircle. (Near the hull the finite enclosing corners took part in the
// flips, so the hull need not be convex and a global empty-circle test would not hold there.)
TEST(DelaunayTriangulation, RandomPointsGiveLocallyDelaunayEdges)
{
    // The fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(0.0f, 1000.0f);
    std::vector<Vec3> input;
    for (int i = 0; i < 400; ++i)
        input.push_back({coord(random), coord(random), coord(random)});
    const Result r = Triangulate(input);
    const size_t hullCount = r.hull.size() / 2;
    // Euler: a triangulation of n points with h on its boundary has 2n - 2 - h triangles.
    EXPECT_EQ(r.triangles.size() / 3, 2 * input.size() - 2 - hullCount);
    // Maps each edge, smaller index first, to the corners facing it: two for an inner edge, one on
    // the border. Three would mean overlapping triangles.
    std::map<std::pair<int, int>, std::vector<int>> opposite;
    for (size_t i = 0; i < r.triangles.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = r.triangles[i + k], b = r.triangles[i + (k + 1) % 3];
            opposite[{std::min(a, b), std::max(a, b)}].push_back(r.triangles[i + (k + 2) % 3]);
        }
    for (const auto& [edge, others] : opposite) {
        ASSERT_LE(others.size(), 2u);
        if (others.size() < 2)
            continue;
        const Vec3 &a = input[edge.first], &b = input[edge.second], &c = input[others[0]], &p = input[others[1]];
        // Zero when the three corners lie on one line; the centre of their circumcircle, (ux, uz),
        // is divided by it.
        const double d = 2.0 * (a.x * (b.z - c.z) + b.x * (c.z - a.z) + c.x * (a.z - b.z));
        ASSERT_NE(d, 0.0);
        const double a2 = a.x * a.x + a.z * a.z, b2 = b.x * b.x + b.z * b.z, c2 = c.x * c.x + c.z * c.z;
        const double ux = (a2 * (b.z - c.z) + b2 * (c.z - a.z) + c2 * (a.z - b.z)) / d;
        const double uz = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
        // The fourth point must be at least a radius from the centre, with a small allowance for
        // rounding. Testing one of the two triangles is enough: for corners on opposite sides of
        // an edge, the condition holds for both or for neither.
        EXPECT_GE(std::hypot(p.x - ux, p.z - uz), std::hypot(a.x - ux, a.z - uz) * (1.0 - 1e-6));
    }
}

TEST(DelaunayTriangulation, PointsOutsideTheBoxAreLeftOutNotWalkedForever)
{
    std::vector<Vec3> points = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}, {1e9f, 0, 1e9f}, {NAN, 0, 0}};
    std::vector<int> triangles;
    // Given by hand, because a box taken from the points would stretch to include the far one. The
    // first three points make the single triangle; the far point and the NaN one are the two
    // skipped.
    const Box3 box = {0, 0, 0, 100, 0, 100};
    DelaunayTriangulation dt(box, points, nullptr, triangles, nullptr);
    EXPECT_EQ(triangles.size(), 3u);
    EXPECT_EQ(dt.SkippedCount(), 2);
}

TEST(DelaunayTriangulation, BoxGrowWidensEverySideAndLeavesAnEmptyBoxEmpty)
{
    Box3 b = {0, 1, 2, 10, 11, 12};
    b.Grow({20, 1, 0.5f});
    EXPECT_EQ(b.minX, -20.0f);
    EXPECT_EQ(b.minY, 0.0f);
    EXPECT_EQ(b.minZ, 1.5f);
    EXPECT_EQ(b.maxX, 30.0f);
    EXPECT_EQ(b.maxY, 12.0f);
    EXPECT_EQ(b.maxZ, 12.5f);
    // The second box is reversed in z only (5 to 4). Growing it by 20 would give -15 to 24 and
    // turn an empty box into a real one, so one reversed axis must be enough to leave it alone.
    for (Box3 empty : {kEmptyBox3, Box3{0, 0, 5, 10, 10, 4}}) {
        const Box3 before = empty;
        empty.Grow({20, 20, 20});
        EXPECT_EQ(std::memcmp(&empty, &before, sizeof(Box3)), 0);
    }
}

TEST(FillBridgeTriangles, MarksOnlyTrianglesAcrossNonNeighbouringSamplesOfOneLine)
{
    // Indices 0, 2 on line 1 at height 0; index 4 on line 2 at 120; 1 and 3 are filler.
    const std::vector<Vec3> base = {{0, 0, 0}, {0, 0, -500}, {1000, 0, 0}, {500, 120, -500}, {500, 120, 1000}};
    const std::vector<int> groups = {1, 1, 1, 2, 2};
    struct Case
    {
        const char* name;
        std::vector<int> triangles;
        bool adds;
    };
    // Points are added when two corners share a group but are not neighbours in the list and the
    // third lies at another height. 0 and 2 qualify with 4 at 120; 0 and 1 are neighbours, as are
    // 3 and 4, and 0, 1, 2 are all at height 0.
    const Case cases[] = {
        {"two apart along the line", {0, 2, 4}, true},
        {"neighbours along the line", {0, 1, 4}, false},
        {"one height", {0, 1, 2}, false},
        {"no shared group", {0, 3, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, since the call appends to the list it is given.
        std::vector<Vec3> points = base;
        FillBridgeTriangles(points, groups, c.triangles, 6.0f);
        EXPECT_EQ(points.size() > base.size(), c.adds);
        for (size_t i = base.size(); i < points.size(); ++i) {
            // Added points must stay between the heights of the two lines, 0 and 120, without
            // overshooting either.
            EXPECT_GE(points[i].y, 0.0f);
            EXPECT_LE(points[i].y, 120.0f);
        }
    }
}
