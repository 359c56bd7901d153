/*
 * Checks OutlineBsp, a tree built from a closed plan outline, through point queries, polygon and
 * triangle splits and polyline clipping. Outlines are 2D, while most of the shapes cut are 3D,
 * with the second plan coordinate in z and the height in y. Polygon splits are compared by total
 * area, because the tree's partition lines may divide one region into several pieces. Build can
 * reverse the caller's vector, so trees are built from local copies. Expected areas come from
 * Clipper for the scattered polygons and from simple arithmetic for the squares.
 */
#include "shape/kernels/OutlineBsp.h"
#include "core/MeshVertex.h"
#include "core/Polyline.h"

#include "shape/tests/ClipperReference.h"
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace {

std::vector<Vec2> BspSquare(float lo, float hi, bool clockwise)
{
    std::vector<Vec2> s = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    // Swapping the second and fourth corners reverses the walk but keeps the start: (0,0), (10,0),
    // (10,10), (0,10) becomes (0,0), (0,10), (10,10), (10,0).
    if (clockwise)
        std::swap(s[1], s[3]);
    return s;
}

// The 2D y becomes z: (3, 4) at height 2 gives (3, 2, 4).
std::vector<Vec3> BspPlan3(const std::vector<Vec2>& points, float y = 0.0f)
{
    std::vector<Vec3> out;
    for (const Vec2& p : points)
        out.push_back({p.x, y, p.y});
    return out;
}

// Adds absolute areas, so pieces wound in opposite directions cannot cancel out. Overlapping
// pieces count twice and show up as a surplus.
double TotalArea(const std::vector<std::vector<Vec3>>& parts)
{
    double a = 0.0;
    for (const auto& p : parts)
        a += std::fabs(SignedAreaXZ(p));
    return a;
}

// A concave plan outline: an L with a notch.
const std::vector<Vec2> kNotchedL = {{0, 0}, {30, 0}, {30, 10}, {20, 12}, {10, 10}, {10, 30}, {0, 30}};

} // namespace

TEST(OutlineBsp, EmptyTreeAnswersSafely)
{
    OutlineBsp tree;
    EXPECT_TRUE(tree.Empty());
    EXPECT_FALSE(tree.ContainsPoint({0, 0}));
    for (bool keepOutside : {true, false}) {
        // Two points enclose no area, so Build leaves the tree empty in both modes.
        std::vector<Vec2> two = {{0, 0}, {10, 0}};
        tree.Build(two, -3600, 3600, keepOutside, 0.05f);
        EXPECT_TRUE(tree.Empty());
        EXPECT_TRUE(Box3IsEmpty(tree.Bounds()));
        EXPECT_FALSE(tree.ContainsPoint({5, 0}));
        std::vector<std::vector<Vec3>> kept, rest;
        tree.SplitPolygons(BspPlan3(BspSquare(0, 1, false)), kept, &rest);
        // With nothing to cut by, the polygon goes whole to the kept list in both modes.
        EXPECT_EQ(kept.size(), 1u);
        EXPECT_TRUE(rest.empty());
        std::vector<std::vector<Vec2>> lines;
        tree.ClipPolyline2D({{0, 0}, {5, 5}}, lines);
        // Polylines do follow the mode. Without an outline everything counts as outside, so the
        // line survives when the outside is kept and vanishes when the inside is.
        EXPECT_EQ(lines.size(), keepOutside ? 1u : 0u);
    }
}

TEST(OutlineBsp, ContainsPointOfEitherOrientation)
{
    for (bool clockwise : {false, true}) {
        std::vector<Vec2> square = BspSquare(0, 10, clockwise);
        OutlineBsp tree;
        tree.Build(square, -3600, 3600, false, 0.0f);
        ASSERT_FALSE(tree.Empty());
        EXPECT_TRUE(PolygonIsClockwise(square)) << "made clockwise in place";
        EXPECT_TRUE(tree.ContainsPoint({5, 5}));
        EXPECT_FALSE(tree.ContainsPoint({15, 5}));
        EXPECT_TRUE(tree.ContainsPoint({10, 5})) << "on an edge counts as inside";
        // The plan bounds come from the outline, the height bounds from the range passed to Build.
        EXPECT_FLOAT_EQ(tree.Bounds().maxX, 10.0f);
        EXPECT_FLOAT_EQ(tree.Bounds().minY, -3600.0f);
    }
    std::vector<Vec2> l = kNotchedL;
    OutlineBsp tree;
    tree.Build(l, 0, 1, true, 0.0f);
    // The top of the lower arm peaks at (20, 12), so at x = 20 a z of 11.5 is in and 12.5 is out.
    // (15, 15) lies beyond the inner corner at (10, 10). This tree keeps the outside, yet
    // ContainsPoint still answers for the inside of the outline.
    const struct
    {
        Vec2 p;
        bool inside;
    } cases[] = {{{5, 25}, true}, {{25, 5}, true}, {{20, 11.5f}, true}, {{20, 12.5f}, false},
                 {{15, 15}, false}, {{-1, 5}, false}, {{31, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(tree.ContainsPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(OutlineBsp, RepeatedAndCollinearPointsChangeNothing)
{
    // The repeated (5, 0) adds an edge of no length and splits the bottom side into two edges on
    // one line.
    std::vector<Vec2> messy = {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vec2> clean = BspSquare(0, 10, false);
    OutlineBsp a, b;
    a.Build(messy, 0, 1, false, 0.0f);
    b.Build(clean, 0, 1, false, 0.0f);
    // Steps of 0.5 are exact in float, so the grid also lands right on the sides at 0 and 10 and
    // compares how ties are decided.
    for (float x = -2.0f; x <= 12.0f; x += 0.5f)
        for (float z = -2.0f; z <= 12.0f; z += 0.5f)
            ASSERT_EQ(a.ContainsPoint({x, z}), b.ContainsPoint({x, z})) << x << ", " << z;
}

TEST(OutlineBsp, PolygonPartsMatchReferenceAreas)
{
    std::vector<Vec2> l = kNotchedL;
    OutlineBsp tree;
    tree.Build(l, 0, 1, false, 0.0f);
    const std::vector<Vec3> outline = BspPlan3(kNotchedL);
    // Regular polygons scattered over and around the outline.
    for (int k = 0; k < 40; ++k) {
        std::vector<Vec3> polygon;
        // Centres form 8 columns and 5 rows from (-5, -5) to (32.1, 27.4), with radii from 3 to
        // 11. The first polygon, radius 3 about (-5, -5), misses the outline altogether, so its
        // kept area must be zero.
        const float cx = -5.0f + float(k % 8) * 5.3f, cz = -5.0f + float(k / 8) * 8.1f;
        const float r = 3.0f + float(k % 5) * 2.0f;
        for (int i = 0; i < 7; ++i) {
            const float a = 6.2831853f * float(i) / 7.0f + 0.3f * float(k);
            polygon.push_back({cx + r * std::cos(a), 1.0f, cz + r * std::sin(a)});
        }
        std::vector<std::vector<Vec3>> kept, rest;
        tree.SplitPolygons(polygon, kept, &rest);
        SCOPED_TRACE(k);
        // This tree keeps the inside, so kept must match the intersection and rest the difference.
        // Clipper works in integer coordinates, and the tolerance leaves room for that rounding.
        EXPECT_NEAR(TotalArea(kept), ClipperArea({ToClipperPath(polygon)}, {ToClipperPath(outline)}, ClipperLib::ctIntersection), 0.02);
        EXPECT_NEAR(TotalArea(rest), ClipperArea({ToClipperPath(polygon)}, {ToClipperPath(outline)}, ClipperLib::ctDifference), 0.02);
        for (const auto& part : kept)
            for (const Vec3& v : part)
                EXPECT_EQ(v.y, 1.0f);
    }
}

TEST(OutlineBsp, TrianglesKeepAndRestShareCrossings)
{
    std::vector<Vec2> square = BspSquare(0, 10, false);
    OutlineBsp tree;
    tree.Build(square, 0, 1, true, 0.0f);
    // Each attribute is linear in u, so a blended vertex is easy to predict: half-way between u =
    // 0 and u = 1 the normal is (0.5, 0.5, 0), u is 0.5 and v is 1.
    auto vertex = [](float x, float z, float u) {
        return MeshVertex{{x, 0, z}, {u, 1 - u, 0}, u, 2 * u};
    };
    // Wholly inside in keep-outside mode: nothing kept, the rest unchanged.
    {
        const std::vector<MeshVertex> inside = {vertex(2, 2, 0), vertex(4, 2, 0), vertex(3, 4, 0)};
        std::vector<std::vector<MeshVertex>> kept, rest;
        tree.SplitTriangles(inside, kept, &rest, 2);
        EXPECT_TRUE(kept.empty());
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0][2].position, inside[2].position);
    }
    // Straddling the edge x = 10: the crossings at z = 3 and 7, attributes interpolated.
    const std::vector<MeshVertex> straddle = {vertex(8, 5, 0), vertex(12, 3, 1), vertex(12, 7, 1)};
    // Mode 2 puts the outside part in kept and mode 1 the inside part, whichever side the tree was
    // built to keep. The side x = 10 is half-way between x = 8 and x = 12, so the cuts fall at
    // (10, 4) and (10, 6), leaving a triangle inside and a quad outside.
    for (int mode : {2, 1}) {
        std::vector<std::vector<MeshVertex>> kept, rest;
        tree.SplitTriangles(straddle, kept, &rest, mode);
        ASSERT_EQ(kept.size(), 1u);
        ASSERT_EQ(rest.size(), 1u);
        const auto& outside = mode == 1 ? rest[0] : kept[0];
        const auto& inside = mode == 1 ? kept[0] : rest[0];
        EXPECT_EQ(outside.size(), 4u);
        EXPECT_EQ(inside.size(), 3u);
        int crossings = 0;
        for (const MeshVertex& v : inside) {
            if (std::fabs(v.position.x - 10.0f) > 1e-4f)
                continue;
            ++crossings;
            EXPECT_NEAR(v.u, 0.5f, 1e-5f);
            EXPECT_NEAR(v.v, 1.0f, 1e-5f);
            // The normal is blended without being scaled back to unit length, which would give
            // about 0.707 here.
            EXPECT_NEAR(v.normal.x, 0.5f, 1e-5f);
            // Both parts must hold the same cut position, or a crack could show along the outline
            // where they meet.
            bool shared = false;
            for (const MeshVertex& w : outside)
                shared |= w.position == v.position;
            EXPECT_TRUE(shared);
        }
        EXPECT_EQ(crossings, 2);
    }
    // A vertex on the edge line is reused, not interpolated.
    const std::vector<MeshVertex> onLine = {vertex(10, 5, 0.25f), vertex(12, 2, 1), vertex(8, 2, 0)};
    std::vector<std::vector<MeshVertex>> kept, rest;
    tree.SplitTriangles(onLine, kept, &rest, 0);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(rest.size(), 1u);
    // The corner at (10, 5) must turn up once in each part with its own u of 0.25. The side
    // opposite is cut at (10, 2), which does not match and is not counted. Both lists are
    // searched, so it does not matter which side mode 0 keeps.
    int reused = 0;
    for (const auto* part : {&kept[0], &rest[0]})
        for (const MeshVertex& v : *part)
            reused += v.position == onLine[0].position && v.u == 0.25f;
    EXPECT_EQ(reused, 2);
}

TEST(OutlineBsp, PolylinePiecesAndJoins)
{
    std::vector<Vec2> square = BspSquare(0, 10, false);
    OutlineBsp inside;
    inside.Build(square, 0, 1, false, 0.0f);
    // In and out twice: two kept pieces, each running from crossing to crossing.
    std::vector<std::vector<Vec2>> kept;
    // The path crosses the square at z = 2 going right and at z = 8 coming back, with the link at
    // x = 15 outside. The pieces run in opposite directions, hence the absolute difference below.
    inside.ClipPolyline2D({{-5, 2}, {15, 2}, {15, 8}, {-5, 8}}, kept);
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& piece : kept) {
        EXPECT_NEAR(std::fabs(piece.front().x - piece.back().x), 10.0f, 1e-4f);
        EXPECT_EQ(piece.size(), 2u);
    }
    // Inside a concave outline the partition lines cut a line that never leaves it; the cut
    // pieces come back as one.
    std::vector<Vec2> l = kNotchedL;
    OutlineBsp tree;
    tree.Build(l, 0, 1, false, 0.0f);
    const std::vector<Vec3> path = {{2, 0, 28}, {2, 0, 2}, {28, 0, 2}, {28, 0, 8}};
    std::vector<std::vector<Vec3>> pieces;
    tree.ClipPolyline(path, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].front(), path.front());
    EXPECT_EQ(pieces[0].back(), path.back());
}

TEST(OutlineBsp, ClipPolylinesByOutlines)
{
    std::vector<Vec2> big = BspSquare(-20, 40, false);
    OutlineBsp around;
    around.Build(big, 0, 1, false, 0.0f);
    std::vector<Vec2> l = kNotchedL;
    OutlineBsp concave;
    concave.Build(l, 0, 1, false, 0.0f);
    // Runs one unit inside the L and is left open: it ends at (1, 29) without repeating the first
    // point.
    const std::vector<Vec3> ring = {{1, 0, 1}, {29, 0, 1}, {29, 0, 9}, {9, 0, 9}, {9, 0, 29}, {1, 0, 29}};

    std::vector<std::vector<Vec3>> set = {ring};
    // The result is true when the ring lies within both outlines, even though partition lines may
    // add points to it.
    EXPECT_TRUE(ClipPolylinesByOutlines(set, {&around, &concave}));
    ASSERT_EQ(set.size(), 1u);
    // The ring's own points in order, plus the points where partition lines cut it.
    size_t next = 0;
    for (const Vec3& p : set[0])
        if (next < ring.size() && p == ring[next])
            ++next;
    EXPECT_EQ(next, ring.size());
    EXPECT_FALSE(set[0].back() == set[0].front());

    std::vector<Vec2> cutting = BspSquare(5, 50, false);
    OutlineBsp cutter;
    cutter.Build(cutting, 0, 1, false, 0.0f);
    set = {ring};
    // The ring starts outside this square, enters at (29, 5) and leaves at (5, 29). The call
    // reports false, but something must remain in the set.
    EXPECT_FALSE(ClipPolylinesByOutlines(set, {&cutter}));
    EXPECT_FALSE(set.empty());
}

TEST(OutlineBsp, ClipPolygonSortsByTheOutlineWhicheverSideIsKept)
{
    const std::vector<Vec3> polygon = BspPlan3(BspSquare(-5, 5, false), 2.0f);  // area 100
    for (bool keepOutside : {false, true}) {
        std::vector<Vec2> square = BspSquare(0, 10, false);
        OutlineBsp tree;
        tree.Build(square, -3600, 3600, keepOutside, 0.0f);
        std::vector<std::vector<Vec3>> inside, outside;
        tree.ClipPolygon(polygon, inside, &outside);
        SCOPED_TRACE(keepOutside);
        // The overlap runs from 0 to 5 both ways, 25 of the 100, and goes to the first list even
        // when the tree keeps the outside.
        EXPECT_NEAR(TotalArea(inside), 25.0, 1e-3);
        EXPECT_NEAR(TotalArea(outside), 75.0, 1e-3);
        for (const auto& part : inside)
            for (const Vec3& v : part)
                EXPECT_TRUE(v.x >= -1e-4f && v.z >= -1e-4f && v.y == 2.0f);
        // Without an outside list only the inside is handed back.
        std::vector<std::vector<Vec3>> only;
        tree.ClipPolygon(polygon, only, nullptr);
        EXPECT_NEAR(TotalArea(only), 25.0, 1e-3);
    }
    // An empty tree has no inside.
    OutlineBsp empty;
    std::vector<std::vector<Vec3>> inside, outside;
    // ClipPolygon sends everything outside here, whereas SplitPolygons on an empty tree hands the
    // polygon to kept.
    empty.ClipPolygon(polygon, inside, &outside);
    EXPECT_TRUE(inside.empty());
    EXPECT_NEAR(TotalArea(outside), 100.0, 1e-3);
}

TEST(OutlineBsp, LoopsAfterTheFirstAreHoles)
{
    // A 20 x 20 area with a 4 x 4 hole, the loops given in either orientation.
    for (bool clockwise : {false, true}) {
        std::vector<std::vector<Vec2>> loops = {BspSquare(0, 20, clockwise), BspSquare(8, 12, clockwise)};
        OutlineBsp tree;
        tree.BuildLoops(loops, -3600, 3600, false, 0.0f);
        SCOPED_TRACE(clockwise);
        // BuildLoops turns the loops in place, the first clockwise and the hole the other way,
        // however they came.
        EXPECT_TRUE(PolygonIsClockwise(loops[0]));
        EXPECT_FALSE(PolygonIsClockwise(loops[1]));
        EXPECT_TRUE(tree.ContainsPoint({4, 4}));
        EXPECT_FALSE(tree.ContainsPoint({10, 10}));
        EXPECT_FALSE(tree.ContainsPoint({25, 10}));
        std::vector<std::vector<Vec3>> inside, outside;
        tree.ClipPolygon(BspPlan3(BspSquare(5, 15, false)), inside, &outside);
        // The 10 x 10 square covers the whole hole, so 84 is inside and the hole's 16 is outside.
        EXPECT_NEAR(TotalArea(inside), 100.0 - 16.0, 1e-3);
        EXPECT_NEAR(TotalArea(outside), 16.0, 1e-3);
    }
}

// A long outline that bends one way all round (a star of 200,000 points here): taken in outline
// order every edge lies on the inside of every earlier one, and the tree was a chain as deep as
// the outline (tens of seconds to build, as long again for each query). It builds in a fraction
// of that and still tells inside from outside at every tooth.
TEST(OutlineBsp, ALongOutlineBuildsAShallowTree)
{
    constexpr int kPoints = 200000;
    constexpr double kPi2 = 6.283185307179586;
    std::vector<Vec2> star;
    star.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // Even points lie at radius 3000 and odd ones at 2997, with neighbours about 0.094 apart
        // around the circle.
        const double t = double(i) / kPoints * kPi2, r = (i % 2) ? 2997.0 : 3000.0;
        star.push_back({float(r * std::cos(t)), float(r * std::sin(t))});
    }
    const auto cpu = [] { return double(std::clock()) / CLOCKS_PER_SEC; };
    // The time covers the build and the queries together, so a tree that is quick to build but
    // slow to search fails as well.
    const double start = cpu();
    OutlineBsp tree;
    std::vector<Vec2> outline = star;
    tree.Build(outline, -3600, 3600, false, 0.0f);
    // 97 is odd, so the samples alternate between outer and inner points.
    for (int i = 0; i < kPoints; i += 97) {
        const double t = double(i) / kPoints * kPi2;
        // Just inside the inner radius and just outside the outer one, beside each point.
        EXPECT_TRUE(tree.ContainsPoint({float(2990.0 * std::cos(t)), float(2990.0 * std::sin(t))})) << i;
        EXPECT_FALSE(tree.ContainsPoint({float(3010.0 * std::cos(t)), float(3010.0 * std::sin(t))})) << i;
    }
    // About 0.3 s here; the chain took minutes.
    EXPECT_LT(cpu() - start, 5.0);
}
