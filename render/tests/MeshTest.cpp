/*
 * Builds small meshes with Mesh and checks the vertices, normals, texture coordinates and indices
 * it leaves. A default Mesh collects into weldVertices and one constructed with false into
 * plainVertices, with a single index list for both. Where the end product matters, Finish turns
 * the collected triangles into ModelMesh objects and appends them to the vector in a Finished,
 * which frees them when the test ends. The expected counts follow from the shapes, so a change in
 * how corners are shared shows up here first.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {
// With the defaults, two calls for the same position give vertices equal in every member, which is
// what lets the weld merge them.
MeshVertex V(Vec3 p, Vec3 n = {0, 1, 0}, float u = 0, float v = 0) { return {p, n, u, v}; }

// Owns the meshes that Finish appends. A failed ASSERT returns from the test at once, so the
// deletion sits in the destructor instead of at the end of each test.
struct Finished
{
    std::vector<ModelMesh*> meshes;
    ~Finished()
    {
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
};
} // namespace

// Two triangles share the edge from (0, 0, 10) to (10, 0, 0). Of their 6 corners, 2 pairs
// coincide: with equal normals 4 vertices remain, with different normals all 6 do, because
// position alone is not enough to merge.
TEST(Mesh, WeldingSharesOnlyEqualVertices)
{
    struct Case { Vec3 secondNormal; size_t vertices; };
    const Case cases[] = {{{0, 1, 0}, 4}, {{0, 0.8f, 0.6f}, 6}};
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.AddTriangle(V({0, 0, 0}), V({0, 0, 10}), V({10, 0, 0}));
        mesh.AddTriangle(V({10, 0, 0}, c.secondNormal), V({0, 0, 10}, c.secondNormal),
                         V({10, 0, 10}, c.secondNormal));
        Finished out;
        mesh.Finish(out.meshes, Material{});
        ASSERT_EQ(out.meshes.size(), 1u);
        EXPECT_EQ(out.meshes[0]->data->vertices.size(), c.vertices);
        // The weld only renumbers corners, so both triangles keep their three indices in either
        // case.
        EXPECT_EQ(out.meshes[0]->data->indices.size(), 6u);
        EXPECT_TRUE(mesh.indices.empty() && mesh.weldVertices.empty()) << "cleared";
        EXPECT_EQ(out.meshes[0]->data->bounds.maxX, 10.0f);
    }
}

TEST(Mesh, FinishDropsDegenerateTrianglesAndEmptyMeshes)
{
    Finished out;
    Mesh empty;
    empty.Finish(out.meshes, Material{});
    Mesh two;
    // After the resize two indices are left, less than one triangle, and no vertex was added for
    // them to name.
    two.AddIndexedTriangle(0, 1, 2);
    two.indices.resize(2);
    two.Finish(out.meshes, Material{});
    // Three corners on one line enclose no area. It is the mesh's only triangle, so Finish appends
    // nothing at all.
    Mesh collinear;
    collinear.AddTriangle(V({0, 0, 0}), V({1, 0, 0}), V({2, 0, 0}));
    collinear.Finish(out.meshes, Material{});
    EXPECT_TRUE(out.meshes.empty());

    // An unwelded mesh with one flat and one real triangle: the flat one loses its 3 indices, but
    // its 3 vertices remain beside the other 3.
    Mesh mixed(false);
    mixed.AddTriangle(V({0, 0, 0}), V({1, 0, 0}), V({2, 0, 0}));
    mixed.AddTriangle(V({0, 0, 0}), V({0, 0, 1}), V({1, 0, 0}));
    mixed.Finish(out.meshes, Material{});
    ASSERT_EQ(out.meshes.size(), 1u);
    EXPECT_EQ(out.meshes[0]->data->indices.size(), 3u);
    EXPECT_EQ(out.meshes[0]->data->vertices.size(), 6u) << "unused vertices stay";
}

TEST(Mesh, QuadsFansAndBoxes)
{
    Mesh mesh;
    // This triangle comes first so that the quad's indices have to start at 3. The quad is then
    // split along the diagonal from its first to its third corner.
    mesh.AddTriangle(V({5, 5, 5}), V({6, 5, 5}), V({5, 5, 6}));
    mesh.AddQuad(V({0, 0, 0}), V({1, 0, 0}), V({1, 0, 1}), V({0, 0, 1}));
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin() + 3, mesh.indices.end()),
              (std::vector<uint32_t>{3, 4, 5, 3, 5, 6}));
    // Adding geometry clears the flag, since the new corners have not been welded yet.
    EXPECT_FALSE(mesh.welded);

    // Each face has its own 4 vertices and 2 triangles, so its normals stay flat: 5 faces give 20
    // and 10, the bottom makes it 24 and 12.
    struct Case { bool bottom; size_t vertices; size_t triangles; };
    for (const Case& c : {Case{false, 20, 10}, Case{true, 24, 12}}) {
        Mesh box;
        box.AddBox({0, 0, 0, 10, 10, 10}, kIdentityMatrix, 1.0f / 36, c.bottom);
        EXPECT_EQ(box.weldVertices.size(), c.vertices);
        EXPECT_EQ(box.indices.size(), c.triangles * 3);
        // Every face faces outwards.
        for (size_t t = 0; t < box.indices.size(); t += 3) {
            const Vec3& a = box.weldVertices[box.indices[t]].position;
            // The cross product follows the winding. The sum of two corners minus (10, 10, 10) is
            // twice the way from the box's centre (5, 5, 5) to the middle of their edge. For a
            // face wound outwards the dot product is 100 * 10 = 1000, for one wound inwards -1000.
            const Vec3 n = Cross(box.weldVertices[box.indices[t + 1]].position - a,
                                 box.weldVertices[box.indices[t + 2]].position - a);
            EXPECT_GT(Dot(n, a + box.weldVertices[box.indices[t + 1]].position - Vec3{10, 10, 10}), -1e-3f);
        }
    }

    Mesh fans;
    const MeshVertex five[5] = {V({0, 0, 0}), V({1, 0, 0}), V({1, 0, 1}), V({0, 0, 2}), V({-1, 0, 1})};
    // A fan of n points has n - 2 triangles: two points give none, five give 3 triangles or 9
    // indices.
    fans.AddFan(five, 2);
    EXPECT_TRUE(fans.indices.empty());
    fans.AddFan(five, 5);
    EXPECT_EQ(fans.indices.size(), 9u);
}

TEST(Mesh, QuadMappedGroundSquare)
{
    Mesh mesh;
    mesh.AddQuadMapped({0, 0, 0}, {36, 0, 0}, {36, 0, -36}, {0, 0, -36}, 1.0f / 36);
    ASSERT_EQ(mesh.weldVertices.size(), 4u);
    // At a scale of 1/36 the side of 36 maps to one texture repeat. u follows x and v follows z,
    // so the corners at z = -36 get v = -1.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(mesh.weldVertices[k].u, uv[k][0], 1e-6f);
        EXPECT_NEAR(mesh.weldVertices[k].v, uv[k][1], 1e-6f);
        EXPECT_EQ(mesh.weldVertices[k].normal, (Vec3{0, 1, 0}));
    }
    // The call above cleared the flag, so it is set by hand here. If the rejected quad touched the
    // mesh before giving up, the flag would be cleared again. The first three corners lie on a
    // line and give no normal, even though the fourth lies off it.
    mesh.welded = true;
    mesh.AddQuadMapped({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 5}, 1.0f);
    EXPECT_EQ(mesh.weldVertices.size(), 4u) << "collinear first corners add nothing";
    EXPECT_TRUE(mesh.welded);
}

TEST(Mesh, PolygonWithHoleLeavesHoleEmpty)
{
    // The second contour is the hole, wound the opposite way to the first.
    const std::vector<Vec3> contours[2] = {
        {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}},
        {{3, 0, 3}, {7, 0, 3}, {7, 0, 7}, {3, 0, 7}},
    };
    Mesh mesh;
    mesh.AddPolygon(contours, 2, {0, 1, 0}, kIdentityMatrix);
    // Eight corners with one hole triangulate into 8 + 2 - 2 = 8 triangles, hence 24 indices.
    ASSERT_EQ(mesh.indices.size(), 24u);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        // The centroid stands for the triangle: one that filled part of the hole would tend to
        // have it strictly between 3 and 7 on both axes.
        Vec3 c{0, 0, 0};
        for (int k = 0; k < 3; ++k)
            c += mesh.weldVertices[mesh.indices[t + k]].position * (1.0f / 3);
        EXPECT_FALSE(c.x > 3 && c.x < 7 && c.z > 3 && c.z < 7);
    }
    // With the identity matrix the texture coordinate is the position itself, unscaled.
    EXPECT_EQ(mesh.weldVertices[0].u, mesh.weldVertices[0].position.x);
}

TEST(Mesh, AppendTranslateAndUnweld)
{
    Mesh source;
    source.AddQuad(V({0, 0, 0}), V({1, 0, 0}), V({1, 0, 1}), V({0, 0, 1}));
    Mesh copy;
    // Appending to an empty mesh keeps the source's shared corners, 4 for the quad. The second
    // append goes to a mesh that already has content and adds 2 * 3 vertices, making 10.
    copy.AppendMesh(source);
    EXPECT_EQ(copy.weldVertices.size(), 4u);
    copy.AppendMesh(source);
    EXPECT_EQ(copy.weldVertices.size(), 10u) << "three new vertices per triangle";

    Mesh moved;
    moved.AppendMesh(source);
    moved.Translate({0, 5, 0});
    Finished out;
    moved.Finish(out.meshes, Material{});
    ASSERT_EQ(out.meshes.size(), 1u);
    EXPECT_EQ(out.meshes[0]->data->vertices.size(), 4u);
    for (const MeshVertex& v : out.meshes[0]->data->vertices)
        EXPECT_EQ(v.position.y, 5.0f);

    Mesh unweld;
    unweld.AppendMesh(source);
    // One vertex matches neither the 4 vertices nor the 6 indices of the mesh.
    unweld.UnweldFrom({V({0, 0, 0})});
    EXPECT_EQ(unweld.weldVertices.size(), 4u) << "a list of another length changes nothing";
}

TEST(Mesh, WallStripBetweenPolylines)
{
    const std::vector<Vec3> a = {{0, 0, 0}, {12, 0, 0}, {12, 0, 36}};
    std::vector<Vec3> b = a;
    for (Vec3& p : b)
        p.y += 100;
    Mesh mesh(false);
    // Two segments give two quads of 4 vertices. u is the length run so far times 1/12: 12 / 12 =
    // 1 at the corner and (12 + 36) / 12 = 4 at the end. v is the height times the same scale, 100
    // / 12 at the top.
    mesh.AddStripBetween(a, b, 1.0f / 12, false, true, false, 0.0f, false);
    ASSERT_EQ(mesh.plainVertices.size(), 8u);
    const MeshVertex* q = mesh.plainVertices.data();
    EXPECT_NEAR(q[0].v, 0, 1e-6f);
    EXPECT_NEAR(q[2].v, 100.0f / 12, 1e-5f);
    EXPECT_NEAR(q[1].u, 1.0f, 1e-6f);
    EXPECT_NEAR(q[5].u, 4.0f, 1e-6f);
    // The right-angle corner keeps each face's own normal (mitre 45 degrees off).
    EXPECT_NEAR(std::fabs(q[1].normal.z), 1.0f, 1e-5f);
    // The first wall runs along x and so faces along z, the second the other way round. The
    // absolute value leaves open which side they face.
    EXPECT_NEAR(std::fabs(q[4].normal.x), 1.0f, 1e-5f);

    // Three points against one cannot be paired, so no quad is made.
    Mesh mismatched;
    mismatched.AddStripBetween(a, {{0, 0, 0}}, 1.0f, false, true, false, 0.0f, false);
    EXPECT_TRUE(mismatched.indices.empty());
}

TEST(Mesh, AStripSharesTheCornersItsQuadsHaveInCommon)
{
    // Four straight segments along x, 100 high, smooth: each quad begins with the two vertices
    // the one before ended with. Around a twelve-sided ring (15 degrees between a face and its
    // corner's mitre) likewise, but the closing quad's far end has run the whole way round and
    // shares nothing with the first; at a square's right-angle corners each face keeps its own
    // normal, so nothing is shared.
    std::vector<Vec3> ring;
    for (int k = 0; k < 12; ++k)
        ring.push_back({float(20 * std::cos(k * 3.14159265 / 6)), 0.0f, float(20 * std::sin(k * 3.14159265 / 6))});
    struct Case
    {
        const char* what;
        std::vector<Vec3> line;
        bool closed;
        size_t vertices, triangles;
    };
    // A first quad brings 4 vertices and each one that shares an edge 2 more: 4 + 3 * 2 = 10 for
    // the line, 4 + 11 * 2 = 26 for the ring. The square shares nothing: 4 * 4 = 16.
    const Case cases[] = {
        {"an open line of four segments", {{0, 0, 0}, {12, 0, 0}, {24, 0, 0}, {36, 0, 0}, {48, 0, 0}}, false, 10, 8},
        {"a closed ring of twelve", ring, true, 26, 24},
        {"a closed square", {{0, 0, 0}, {12, 0, 0}, {12, 0, 12}, {0, 0, 12}}, true, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec3> top = c.line;
        for (Vec3& p : top)
            p.y = 100;
        Mesh mesh;
        mesh.AddStripBetween(c.line, top, 1.0f / 12, c.closed, true, true, 0.0f, false);
        EXPECT_EQ(mesh.weldVertices.size(), c.vertices);
        ASSERT_EQ(mesh.indices.size(), 3 * c.triangles);
        // Every triangle still spans a quarter of a quad's side: corners on both heights.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            // A count of 0 or 3 would mean a triangle lying along one of the two lines, the sign
            // of a shared index that points at the wrong corner.
            int low = 0;
            for (size_t k = 0; k < 3; ++k)
                low += mesh.weldVertices[mesh.indices[t + k]].position.y == 0.0f ? 1 : 0;
            EXPECT_TRUE(low == 1 || low == 2);
        }
        // Finished, the weld finds nothing more to merge.
        Finished out;
        mesh.Finish(out.meshes, Material{});
        ASSERT_EQ(out.meshes.size(), 1u);
        EXPECT_EQ(out.meshes[0]->data->vertices.size(), c.vertices);
        EXPECT_EQ(out.meshes[0]->data->indices.size(), 3 * c.triangles);
    }
    // Without the weld every quad keeps its own four.
    Mesh plain(false);
    plain.AddStripBetween(cases[0].line, {{0, 100, 0}, {12, 100, 0}, {24, 100, 0}, {36, 100, 0}, {48, 100, 0}},
                          1.0f / 12, false, true, true, 0.0f, false);
    EXPECT_EQ(plain.plainVertices.size(), 16u);
}

TEST(Mesh, FinishComputesTangents)
{
    Mesh mesh;
    mesh.AddQuadMapped({0, 0, 0}, {36, 0, 0}, {36, 0, -36}, {0, 0, -36}, 1.0f / 36);
    Finished out;
    mesh.Finish(out.meshes, Material{});
    ASSERT_EQ(out.meshes.size(), 1u);
    // u grows along +x, so the tangent is (1, 0, 0). Packed with a byte per axis, 1 becomes 255
    // and 0 becomes 128. The mask leaves the top byte out of the comparison.
    for (uint32_t t : out.meshes[0]->data->tangents)
        EXPECT_EQ(t & 0xFFFFFF, 255u | 128u << 8 | 128u << 16);
}

TEST(MeshNormals, SharedCornersTakeTheAreaWeightedFaceNormalsAndFlatTrianglesGo)
{
    Mesh mesh(false);
    auto corner = [](float x, float y, float z) { return MeshVertex{{x, y, z}, {0, 0, 0}, 0, 0}; };
    // 0..3: a floor triangle of area 0.5 (facing +y) and a wall triangle of area 1 (facing +z)
    // sharing the edge from 0 to 1; 4 is a corner only a zero-area triangle uses.
    mesh.plainVertices = {corner(0, 0, 0), corner(1, 0, 0), corner(0, 0, 1), corner(0, 2, 0),
                          corner(5, 5, 5)};
    // No index names vertex 4, so ComputeNormals has nothing to add up for it and must leave this
    // normal as it is.
    mesh.plainVertices[4].normal = {1, 0, 0};
    mesh.indices = {0, 2, 1, 0, 1, 3, 0, 1, 1}; // the third repeats a corner: no area
    mesh.ComputeNormals();
    ASSERT_EQ(mesh.indices.size(), 6u);
    // The unnormalised cross products are (0, 1, 0) for the floor and (0, 0, 2) for the wall, so
    // the larger area weighs more. Their sum (0, 1, 2) has length sqrt(5), which gives (0, s, 2s)
    // at the two shared corners.
    const float s = 1 / std::sqrt(5.0f);
    struct Case
    {
        int vertex;
        Vec3 normal;
    };
    for (const Case& c : {Case{0, {0, s, 2 * s}}, Case{1, {0, s, 2 * s}}, Case{2, {0, 1, 0}},
                          Case{3, {0, 0, 1}}, Case{4, {1, 0, 0}}}) {
        const Vec3 n = mesh.plainVertices[c.vertex].normal;
        EXPECT_NEAR(n.x, c.normal.x, 1e-6) << c.vertex;
        EXPECT_NEAR(n.y, c.normal.y, 1e-6) << c.vertex;
        EXPECT_NEAR(n.z, c.normal.z, 1e-6) << c.vertex;
    }
}
