/*
 * Checks triangulation and outline merging on small figures in the y = 0 plane, whose areas and
 * vertex counts can be worked out by hand. Tessellator works on bare points, VertexTessellator
 * also mixes normals and texture coordinates, and the outline functions return contours instead of
 * triangles. The turning sense of a contour decides what is filled, so the helpers build squares
 * in either sense. Results are compared by area and count, which leaves the order of triangles and
 * the starting point of a contour open.
 */
#include "core/OutlineTessellator.h"
#include "core/Tessellate.h"
#include "core/Tessellator.h"
#include "core/VertexTessellator.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {
// Runs along +x first and then +z, which PlanArea counts as negative: side 10 gives -100, and +100
// when reversed.
std::vector<Vec3> PlanSquare(float x0, float z0, float side, bool reversed = false)
{
    std::vector<Vec3> square = {
        {x0, 0, z0}, {x0 + side, 0, z0}, {x0 + side, 0, z0 + side}, {x0, 0, z0 + side}};
    if (reversed)
        std::reverse(square.begin(), square.end());
    return square;
}

// Here t is the position in idx of the triangle's first corner, not the number of the triangle.
// The area has no sign.
float TriangleArea(const std::vector<Vec3>& v, const std::vector<int32_t>& idx, size_t t)
{
    return 0.5f * Length(Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]));
}

// Since areas are unsigned, overlapping triangles raise the sum instead of cancelling, so the
// total shows overlaps as well as gaps.
float TotalArea(const std::vector<Vec3>& v, const std::vector<int32_t>& idx)
{
    float area = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        area += TriangleArea(v, idx, t);
    return area;
}

// Signed plan area by the outline merger's own rule: positive turns positively about +Y.
float PlanArea(const std::vector<Vec3>& c)
{
    // Each edge adds one cross term, and the index wraps so that the last point joins the first.
    // For PlanSquare(0, 0, 10) the terms are 0, -100, -100 and 0, and half their sum is -100.
    float sum = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec3& a = c[i];
        const Vec3& b = c[(i + 1) % c.size()];
        sum += a.z * b.x - a.x * b.z;
    }
    return sum * 0.5f;
}
} // namespace

TEST(Tessellator, SquareWithInnerSquareByWinding)
{
    // The same-sense square keeps its edges inside the triangulation but makes no hole.
    struct Case { bool innerReversed; size_t triangles; float area; };
    // A reversed inner square brings the winding inside it to 0 and leaves a hole: 100 - 16 = 84,
    // with 8 triangles in the ring. In the same sense the winding is 2, which is still filled, so
    // two more triangles cover the inner square.
    const Case cases[] = {{true, 8, 84.0f}, {false, 10, 100.0f}};
    for (const Case& c : cases) {
        const std::vector<Vec3> contours[2] = {PlanSquare(0, 0, 10), PlanSquare(3, 3, 4, c.innerReversed)};
        Tessellator tess;
        ASSERT_TRUE(tess.Triangulate(contours, 2));
        EXPECT_EQ(tess.indices.size(), c.triangles * 3) << c.innerReversed;
        EXPECT_NEAR(TotalArea(tess.vertices, tess.indices), c.area, 1e-3f);
        // Contours that don't cross add no vertices: there are just the two times four input
        // points.
        EXPECT_EQ(tess.vertices.size(), 8u);
        // Triangles keep the outer contour's turning sense: normals along -y for this square.
        for (size_t t = 0; t < tess.indices.size(); t += 3) {
            const Vec3 n = Cross(tess.vertices[tess.indices[t + 1]] - tess.vertices[tess.indices[t]],
                                 tess.vertices[tess.indices[t + 2]] - tess.vertices[tess.indices[t]]);
            EXPECT_LT(n.y, 0.0f);
        }
    }
}

TEST(Tessellator, FigureEightAddsCrossingVertexAfterInput)
{
    const std::vector<Vec3> eight = {{0, 0, 0}, {10, 0, 10}, {10, 0, 0}, {0, 0, 10}};
    Tessellator tess;
    ASSERT_TRUE(tess.Triangulate(&eight, 1));
    // The input points keep numbers 0 to 3, and the crossing is appended as number 4.
    ASSERT_EQ(tess.vertices.size(), 5u);
    EXPECT_NEAR(tess.vertices[4].x, 5.0f, 1e-5f);
    EXPECT_NEAR(tess.vertices[4].z, 5.0f, 1e-5f);
    EXPECT_NE(std::find(tess.indices.begin(), tess.indices.end(), 4), tess.indices.end());
    // Each half of the eight is one triangle. The halves turn in opposite senses, yet both are
    // filled.
    EXPECT_EQ(tess.indices.size(), 6u);
}

TEST(Tessellator, EmptyContoursConsumeNoNumbers)
{
    const std::vector<Vec3> contours[2] = {{}, PlanSquare(0, 0, 10)};
    Tessellator tess;
    ASSERT_TRUE(tess.Triangulate(contours, 2));
    // The empty contour takes no number, so the square's points start at 0.
    EXPECT_EQ(tess.vertices.size(), 4u);
    for (int32_t i : tess.indices)
        EXPECT_LT(i, 4);
    EXPECT_FALSE(tess.Triangulate(contours, 1)) << "no points at all";
}

TEST(Tessellator, DegenerateContoursFailWithoutLogLine)
{
    // The capture has to exist before the first call, or a line logged by that call would be
    // missed. Failure is reported by the return value alone.
    LogCapture log;
    const std::vector<Vec3> twoPoints = {{0, 0, 0}, {10, 0, 0}};
    const std::vector<MeshVertex> twoVertices = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                                 {{10, 0, 0}, {0, 1, 0}, 1, 0}};
    Tessellator tess;
    EXPECT_FALSE(tess.Triangulate(&twoPoints, 1));
    VertexTessellator vtess;
    EXPECT_FALSE(vtess.Triangulate(twoVertices.data(), 2));
    EXPECT_FALSE(vtess.Triangulate(twoVertices.data(), 1));
    const std::vector<Vec3d> doubles = DoublePointsFromVec3(twoPoints);
    OutlineTessellator merger;
    EXPECT_FALSE(merger.Merge(&doubles, 1));
    EXPECT_EQ(log.Text(), L"");
}

TEST(Tessellator, ErrorTextComesFromGlu)
{
    EXPECT_FALSE(GluErrorText(100151).empty()); // GLU_TESS_MISSING_BEGIN_POLYGON
    EXPECT_TRUE(GluErrorText(12345).empty());
}

TEST(VertexTessellator, CrossingVertexMixesAttributes)
{
    // Figure eight whose crossing at (5, 5) lies halfway along both crossing edges.
    const std::vector<MeshVertex> eight = {
        {{0, 0, 0}, {1, 0, 0}, 0, 0},
        {{10, 0, 10}, {0, 1, 0}, 1, 1},
        {{10, 0, 0}, {0, 0, 1}, 1, 0},
        {{0, 0, 10}, {1, 0, 0}, 0, 1},
    };
    VertexTessellator tess;
    ASSERT_TRUE(tess.Triangulate(eight.data(), 4));
    ASSERT_EQ(tess.vertices.size(), 5u);
    // Each input point weighs a quarter here. The normal's x is (1 + 0 + 0 + 1) / 4 = 0.5, and it
    // is not scaled back to unit length.
    const MeshVertex& x = tess.vertices[4];
    // Edges 0-1 and 2-3 cross; each contributes half of its two ends.
    EXPECT_NEAR(x.normal.x, 0.5f, 1e-4f);
    EXPECT_NEAR(x.normal.y, 0.25f, 1e-4f);
    EXPECT_NEAR(x.normal.z, 0.25f, 1e-4f);
    EXPECT_NEAR(x.u, 0.5f, 1e-4f);
    EXPECT_NEAR(x.v, 0.5f, 1e-4f);
}

TEST(OutlineTessellator, UnionOfOverlappingSquares)
{
    // The squares share a 5 by 5 corner. Turning the same way they cover 100 + 100 - 25 = 175.
    // With the second one reversed, the shared corner has winding 0 and the rest of that square
    // -1; both are dropped, which leaves 75.
    struct Case { bool separate; bool secondReversed; float area; };
    // Squares of positive plan area: the reverse of PlanSquare's order.
    const Case cases[] = {{true, false, 100 + 100 - 25}, {true, true, 100 - 25}};
    for (const Case& c : cases) {
        std::vector<std::vector<Vec3>> out;
        OutlineUnion(PlanSquare(0, 0, 10, true), PlanSquare(5, 5, 10, !c.secondReversed), out,
                     c.separate);
        ASSERT_EQ(out.size(), 1u) << c.secondReversed;
        EXPECT_NEAR(PlanArea(out[0]), c.area, 1e-3f);
    }
}

TEST(OutlineTessellator, JoinedUnionClosesOneLoop)
{
    // An open stroke's left side forward and right side backward make one contour.
    const std::vector<Vec3> left = {{0, 0, 1}, {10, 0, 1}};
    const std::vector<Vec3> right = {{10, 0, -1}, {0, 0, -1}};
    std::vector<std::vector<Vec3>> out;
    // With the last argument false, the two lists form one closed contour, a strip 10 long and 2
    // wide. Either list alone has only two points and encloses nothing.
    OutlineUnion(right, left, out, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(std::fabs(PlanArea(out[0])), 20.0f, 1e-3f);
}

TEST(OutlineTessellator, SubtractInnerSquareLeavesHole)
{
    std::vector<std::vector<Vec3>> out;
    // Both squares are passed in the positive sense. The hole comes back turned the other way,
    // hence the -16 below.
    OutlineSubtract({PlanSquare(0, 0, 10, true)}, {PlanSquare(3, 3, 4, true)}, out);
    ASSERT_EQ(out.size(), 2u);
    // Sorting by signed area puts the outer contour first, so the checks don't depend on the order
    // of the output.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return PlanArea(a) > PlanArea(b); });
    EXPECT_NEAR(PlanArea(out[0]), 100.0f, 1e-3f);
    EXPECT_NEAR(PlanArea(out[1]), -16.0f, 1e-3f);
}
