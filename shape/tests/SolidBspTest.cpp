#include "render/Mesh.h"
#include "shape/kernels/SolidBsp.h"
#include "shape/kernels/SolidBspNode.h"
#include "shape/tests/SolidTestUtil.h"

#include <gtest/gtest.h>

namespace {

int CountNodes(const SolidBspNode* node)
{
    return node ? 1 + CountNodes(node->front.get()) + CountNodes(node->back.get()) : 0;
}

// The cube 0..10 as a plain mesh.
Mesh CubeMesh()
{
    Mesh mesh(false);
    AddBoxTriangles(mesh.plainVertices, mesh.indices, {0, 0, 0}, {10, 10, 10});
    return mesh;
}

std::vector<MeshVertex> Triangle(Vec3 a, Vec3 b, Vec3 c)
{
    std::vector<MeshVertex> v;
    for (const Vec3& p : {a, b, c})
        v.push_back({p, {0, 1, 0}, p.x, p.z});
    return v;
}

double PolygonArea(const std::vector<MeshVertex>& p)
{
    Vec3 sum{0, 0, 0};
    for (size_t i = 1; i + 1 < p.size(); ++i)
        sum += Cross(p[i].position - p[0].position, p[i + 1].position - p[0].position);
    return 0.5 * Length(sum);
}

TEST(SolidBsp, EmptyMeshLeavesPolygonsAlone)
{
    SolidBsp bsp;
    bsp.Build(Mesh(false));
    EXPECT_TRUE(bsp.IsEmpty());
    std::vector<std::vector<MeshVertex>> polygons{Triangle({1, 1, 1}, {2, 1, 1}, {1, 1, 2})};
    bsp.ClipPolygons(polygons);
    EXPECT_EQ(polygons.size(), 1u);
}

TEST(SolidBsp, CoplanarTrianglesShareANode)
{
    SolidBsp bsp;
    bsp.Build(CubeMesh());
    EXPECT_EQ(CountNodes(bsp.root.get()), 6);
}

struct BspCase
{
    const char* name;
    Vec3 a, b, c;
    size_t pieces;
    double area; // kept
};

const BspCase kBspCases[] = {
    {"Inside", {2, 5, 2}, {8, 5, 2}, {2, 5, 8}, 0, 0},
    {"Outside", {12, 5, 2}, {18, 5, 2}, {12, 5, 8}, 1, 18},
    // Half of it beyond the face x = 10.
    {"CrossingOneFace", {6, 5, 2}, {14, 5, 2}, {6, 5, 6}, 1, 4},
    // In the plane of the top face, reaching beyond the cube: in front of the top face.
    {"InTheTopFace", {2, 10, 2}, {20, 10, 2}, {2, 10, 8}, 1, 54},
};

class SolidBspClip : public testing::TestWithParam<BspCase>
{
};

TEST_P(SolidBspClip, KeepsWhatLiesOutside)
{
    const BspCase& c = GetParam();
    SolidBsp bsp;
    bsp.Build(CubeMesh());
    std::vector<std::vector<MeshVertex>> polygons{Triangle(c.a, c.b, c.c)};
    bsp.ClipPolygons(polygons);
    ASSERT_EQ(polygons.size(), c.pieces);
    double area = 0;
    for (const auto& p : polygons) {
        area += PolygonArea(p);
        for (const MeshVertex& v : p) {
            // Texture coordinates follow the position at new corners too.
            EXPECT_NEAR(v.u, v.position.x, 1e-4);
            EXPECT_NEAR(v.v, v.position.z, 1e-4);
        }
    }
    EXPECT_NEAR(area, c.area, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cube, SolidBspClip, testing::ValuesIn(kBspCases),
                         [](const testing::TestParamInfo<BspCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SolidBsp, SplitWalksFromTheFirstOffPlaneVertex)
{
    const PlaneD plane{1, 0, 0, -5};
    std::vector<Vec3D> front, back;
    // A vertex on the plane just before the crossing appears twice on its side.
    const Vec3D square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {5, 0, 10}};
    EXPECT_EQ(SplitPolygonByPlaneD(plane, square, 4, front, back), 0);
    // Front: crossing, two corners, the on-plane corner twice; back: crossing, it, first corner.
    EXPECT_EQ(front.size(), 5u);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].x, 5.0);
    EXPECT_EQ(back[1].z, 10.0);
    // Wholly on one side (touching the plane): the lists stay untouched.
    const Vec3D right[3] = {{5, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    front = {{1, 2, 3}};
    EXPECT_EQ(SplitPolygonByPlaneD(plane, right, 3, front, back), 1);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].y, 2.0);
    EXPECT_EQ(back.size(), 3u);
    const Vec3D left[3] = {{5, 0, 0}, {0, 0, 0}, {0, 0, 10}};
    EXPECT_EQ(SplitPolygonByPlaneD(plane, left, 3, front, back), -1);
    EXPECT_EQ(front.size(), 1u);
    EXPECT_EQ(back.size(), 3u);
    const Vec3D onPlane[3] = {{5, 0, 0}, {5, 1, 0}, {5, 0, 1}};
    EXPECT_EQ(SplitPolygonByPlaneD(plane, onPlane, 3, front, back), 0);
    EXPECT_TRUE(front.empty() && back.empty());
}

TEST(SolidBsp, LargePolygonsAreSplitToo)
{
    std::vector<Vec3D> circle;
    for (int i = 0; i < 100; ++i)
        circle.push_back({std::cos(i * 0.0628318), 0, -std::sin(i * 0.0628318)});
    std::vector<Vec3D> front, back;
    EXPECT_EQ(SplitPolygonByPlaneD({1, 0, 0, 0}, circle.data(), 100, front, back), 0);
    EXPECT_EQ(front.size() + back.size(), 104u);
}

} // namespace
