/*
 * Checks the helpers that build and examine triangle meshes: grid indices, packed tangents, vertex
 * normals, skinning, triangle intersection and splitting into polygons. The meshes are a few
 * vertices each, small enough for the expected numbers to be followed by hand. Results go to
 * arrays the caller supplies, so these must have room for the output.
 */
#include "core/Mat4.h"
#include "core/MeshBuild.h"

#include <gtest/gtest.h>
#include <cmath>

// Three by two vertices make two cells of two triangles, which needs 12 indices. Vertices 0 to 2
// are the first row and 3 to 5 the second, so the first cell is 0, 3, 1 and 1, 3, 4.
TEST(MeshBuild, GridTriangleIndices)
{
    uint32_t out[12];
    EXPECT_EQ(GridTriangleIndices(out, 3, 2), 3);
    const uint32_t expected[12] = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(MeshBuild, PackedTangentsOfGroundQuad)
{
    // u along +x, v along +z, normal up.
    const MeshVertex v[4] = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                             {{1, 0, 0}, {0, 1, 0}, 1, 0},
                             {{1, 0, 1}, {0, 1, 0}, 1, 1},
                             {{0, 0, 1}, {0, 1, 0}, 0, 1}};
    const uint32_t idx[6] = {0, 2, 1, 0, 3, 2};
    uint32_t out[4];
    ComputePackedTangents(out, v, idx, 4, 6, kIdentityMatrix);
    // A component from -1 to 1 is stored as a byte from 0 to 255, with 0 at 128, so +x reads 255,
    // 128, 128. The top byte tells the side of the bitangent: N x T is (0, 1, 0) x (1, 0, 0) = -z,
    // while v runs along +z, hence 0.
    for (uint32_t t : out) {
        EXPECT_EQ(t & 0xFF, 255u);
        EXPECT_EQ(t >> 8 & 0xFF, 128u);
        EXPECT_EQ(t >> 16 & 0xFF, 128u);
        EXPECT_EQ(t >> 24, 0u) << "N x T runs against the bitangent here";
    }
    // A texture matrix that exchanges u and v turns the tangent to +z.
    Mat4 swap = kIdentityMatrix;
    // With the tangent now +z, N x T is +x, the way the exchanged v runs, so the top byte becomes
    // 255.
    swap[0] = 0, swap[1] = 1, swap[4] = 1, swap[5] = 0;
    ComputePackedTangents(out, v, idx, 4, 6, swap);
    EXPECT_EQ(out[0] & 0xFFFFFF, 128u | 128u << 8 | 255u << 16);
    EXPECT_EQ(out[0] >> 24, 255u);
}

// Non-finite positions, normals or texture coordinates give neutral tangent bytes, never an
// undefined conversion.
TEST(MeshBuild, PackedTangentsOfNonFiniteVertices)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case
    {
        const char* what;
        MeshVertex v[3];
    } cases[] = {
        {"position", {{{nan, 0, 0}, {0, 1, 0}, 0, 0}, {{1, 0, 0}, {0, 1, 0}, 1, 0}, {{1, 0, 1}, {0, 1, 0}, 1, 1}}},
        {"normal", {{{0, 0, 0}, {nan, nan, nan}, 0, 0}, {{1, 0, 0}, {0, 1, 0}, 1, 0}, {{1, 0, 1}, {0, 1, 0}, 1, 1}}},
        {"uv", {{{0, 0, 0}, {0, 1, 0}, nan, 0}, {{1, 0, 0}, {0, 1, 0}, 1, inf}, {{1, 0, 1}, {0, 1, 0}, 1, 1}}},
        {"infinite", {{{inf, 0, 0}, {0, 1, 0}, 0, 0}, {{1, 0, 0}, {0, 1, 0}, 1, 0}, {{1, 0, 1}, {0, 1, 0}, 1, 1}}},
    };
    // The same winding as the first triangle of the ground quad.
    const uint32_t idx[3] = {0, 2, 1};
    for (const auto& c : cases) {
        uint32_t out[3] = {};
        ComputePackedTangents(out, c.v, idx, 3, 3, kIdentityMatrix);
        for (uint32_t t : out)
            for (int shift : {0, 8, 16}) {
                // The top byte is left out, since it holds the side and not a component.
                const uint32_t byte = t >> shift & 0xFF;
                EXPECT_TRUE(byte == 128 || byte == 0 || byte == 255) << c.what << " " << byte;
            }
    }
    // All of the first vertex non-finite: nothing of it survives but the neutral bytes.
    const MeshVertex lost[3] = {{{nan, nan, nan}, {nan, nan, nan}, nan, nan},
                                {{nan, nan, nan}, {nan, nan, nan}, nan, nan},
                                {{nan, nan, nan}, {nan, nan, nan}, nan, nan}};
    uint32_t out[3];
    ComputePackedTangents(out, lost, idx, 3, 3, kIdentityMatrix);
    // Three components of zero, with the side byte at 255.
    EXPECT_EQ(out[0], 128u | 128u << 8 | 128u << 16 | 255u << 24);
}

// The flat triangle has area 5 and the standing one 500. Weighted by area, the shared normal would
// lean almost wholly to -z; counted equally, it is the unit vector halfway between +y and -z, with
// parts of sqrt(0.5).
TEST(MeshBuild, AccumulateVertexNormalsCountsTrianglesEqually)
{
    // Two triangles folded along x: one flat, one standing up; the shared edge gets the mix.
    struct V36 { float p[3]; float rest[6]; };
    const V36 v[4] = {{{0, 0, 0}, {}}, {{10, 0, 0}, {}}, {{0, 0, -1}, {}}, {{0, 100, 0}, {}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 3, 1};
    Vec3 normals[4];
    AccumulateVertexNormals(v, normals, 4, idx, 6);
    EXPECT_NEAR(normals[0].y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(normals[0].z, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(normals[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(normals[3].z, -1.0f, 1e-5f);
}

TEST(MeshBuild, SkinnedPositionWeighsBones)
{
    Mat4 bones[2] = {kIdentityMatrix, kIdentityMatrix};
    bones[1][12] = 10;
    // Three weights are stored for four bones, and the last bone gets what remains: bone 1 has
    // 0.25 and bone 0 has 1 - 0.25 = 0.75. The x is then 0.75 * 1 + 0.25 * 11 = 3.5.
    const BoneWeights w{0.25f, 0.0f, 0.0f, {1, 0, 0, 0}};
    const Vec3 p = SkinnedPosition({1, 2, 3}, bones, w);
    EXPECT_NEAR(p.x, 1 + 2.5f, 1e-6f);
    EXPECT_NEAR(p.y, 2, 1e-6f);
}

TEST(MeshBuild, TrianglesIntersectCases)
{
    // TrianglesIntersect expects the plane of each triangle worked out beforehand, as a unit
    // normal and a d for which n · p + d = 0. A triangle without area would divide by zero here,
    // so the cases must not contain one.
    auto plane = [](const Vec3d t[3], double out[4]) {
        const double ax = t[1].x - t[0].x, ay = t[1].y - t[0].y, az = t[1].z - t[0].z;
        const double bx = t[2].x - t[0].x, by = t[2].y - t[0].y, bz = t[2].z - t[0].z;
        double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k)
            out[k] = n[k] / l;
        out[3] = -(out[0] * t[0].x + out[1] * t[0].y + out[2] * t[0].z);
    };
    struct Case { Vec3d a[3]; Vec3d b[3]; bool hit; };
    const Case cases[] = {
        // Crossing through each other.
        {{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{2, -5, 2}, {2, 5, 2}, {8, 0, -5}}, true},
        // Sharing an edge, not coplanar: touching counts.
        {{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, true},
        // Coplanar and overlapping: never.
        {{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{1, 0, 1}, {5, 0, 1}, {1, 0, 5}}, false},
        // Apart.
        {{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{20, -5, 2}, {20, 5, 2}, {28, 0, -5}}, false},
    };
    for (const Case& c : cases) {
        double pa[4], pb[4];
        plane(c.a, pa);
        plane(c.b, pb);
        EXPECT_EQ(TrianglesIntersect(c.a, pa, c.b, pb), c.hit);
    }
}

TEST(MeshBuild, AppendTrianglePolygonsKeepsExisting)
{
    const MeshVertex v[3] = {{{0, 0, 0}, {}, 0, 0}, {{1, 0, 0}, {}, 0, 0}, {{0, 0, 1}, {}, 0, 0}};
    const uint32_t idx[6] = {0, 1, 2, 2, 1, 0};
    // One empty polygon is there beforehand and must remain at index 0. The six indices add two
    // more, so polygons[2] starts with the fourth index, vertex 2.
    std::vector<std::vector<MeshVertex>> polygons(1);
    AppendTrianglePolygons(polygons, v, idx, 6);
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[2][0].position, (Vec3{0, 0, 1}));
}
