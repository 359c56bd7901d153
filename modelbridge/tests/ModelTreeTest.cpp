// The node tree: mesh splitting, matrices baked into the vertices, centring, and the model file
// records the writer makes of it.
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "modelbridge/ConverterMath.h"
#include "modelbridge/MaterialEntry.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/ModelWriter.h"
#include "modelbridge/OutFile.h"
#include "platform/skp/SkpApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace modelbridge;

namespace {

// Takes at most `limit` bytes in all, in pieces of the size asked for, and records each piece.
class MemoryOut : public OutFile
{
public:
    // Without an argument the sink never fills; a finite limit makes it behave like a disk that
    // runs full after that many bytes over all calls together.
    explicit MemoryOut(size_t limit = SIZE_MAX)
        : m_limit(limit)
    {
    }
    size_t Write(const void* data, size_t size) override
    {
        // Taken before the piece is clipped, so it is the size asked for, even when less is
        // stored.
        largestPiece = std::max(largestPiece, size);
        // Each append is clipped to the room left, so bytes.size() never passes m_limit and the
        // subtraction cannot wrap. With a limit of 400 and 340 bytes held, a piece of 100 stores
        // 60 and returns 60.
        const size_t n = std::min(size, m_limit - bytes.size());
        bytes.append(static_cast<const char*>(data), n);
        return n;
    }
    std::string bytes;
    size_t largestPiece = 0;

private:
    size_t m_limit;
};

MeshVertex Vertex(float x, float y, float z)
{
    return {{x, y, z}, {0, 1, 0}, 0, 0};
}

// One triangle with corners of its own per k.
void Strip(size_t triangles, std::vector<uint32_t>& indices, std::vector<MeshVertex>& vertices)
{
    // Neighbouring triangles touch in position but share no index, so n triangles give 3n
    // vertices. The first corner of triangle k has x = k, which lets a test tell from a position
    // which triangle it is looking at.
    for (size_t k = 0; k < triangles; ++k) {
        const float x = float(k);
        for (const MeshVertex& v : {Vertex(x, 0, 0), Vertex(x, 0, 1), Vertex(x + 1, 0, 0)}) {
            indices.push_back(uint32_t(vertices.size()));
            vertices.push_back(v);
        }
    }
}

// Lies in the plane y = 0 with its corners in the order whose cross product points along +y, the
// same way as the normal Vertex gives.
NodeMesh Triangle()
{
    NodeMesh mesh;
    mesh.vertices = {Vertex(0, 0, 0), Vertex(0, 0, 1), Vertex(1, 0, 0)};
    mesh.indices = {0, 1, 2};
    return mesh;
}

} // namespace

TEST(ModelNodeTest, LongListsSplitIntoMeshesOfAtMost99999Vertices)
{
    std::vector<uint32_t> indices;
    std::vector<MeshVertex> vertices;
    Strip(50000, indices, vertices);
    ASSERT_EQ(vertices.size(), 150000u);
    ModelNode node;
    node.AddMeshes(indices, vertices, 3);
    ASSERT_EQ(node.meshes.size(), 2u);
    // A break may fall only between triangles. With no corner shared, the one multiple of 3 in
    // this range is 99999, which is 33333 triangles.
    EXPECT_GE(node.meshes[0].vertices.size(), 99997u);
    EXPECT_LE(node.meshes[0].vertices.size(), 99999u);
    EXPECT_EQ(node.meshes[0].vertices.size() + node.meshes[1].vertices.size(), 150000u);
    EXPECT_EQ(node.meshes[1].material, 3u);
    EXPECT_EQ(node.CountTriangles(), 50000u);
    // The second mesh numbers its vertices from 0 again.
    EXPECT_EQ(node.meshes[1].indices[0], 0u);
    // With three vertices to a triangle, the index count over 3 is the number of the next triangle
    // and also its x. After 33333 triangles the second mesh must start at x = 33333, so none is
    // lost or repeated at the break.
    EXPECT_EQ(node.meshes[1].vertices[0].position.x, float(node.meshes[0].indices.size() / 3));
}

TEST(ModelNodeTest, SharedVerticesAreCopiedIntoBothMeshesOfABreak)
{
    // A fan round vertex 0: every triangle adds one vertex, and the hub is in every mesh.
    std::vector<MeshVertex> vertices{Vertex(0, 0, 0)};
    std::vector<uint32_t> indices;
    for (uint32_t k = 1; k < 120001; ++k) {
        vertices.push_back(Vertex(float(k), 0, 1));
        // The first rim vertex has no neighbour yet, so 120000 rim vertices give 119999 triangles.
        if (k > 1)
            indices.insert(indices.end(), {0, k - 1, k});
    }
    ModelNode node;
    node.AddMeshes(indices, vertices, 0);
    ASSERT_EQ(node.meshes.size(), 2u);
    // The mesh closes once three new vertices might no longer fit: 99997 + 3 would be 100000. It
    // does so even though the next fan triangle brings just one new vertex.
    EXPECT_EQ(node.meshes[0].vertices.size(), 99997u);
    // The hub is the first corner of every triangle, so the second mesh needs its own copy of it,
    // numbered 0.
    EXPECT_EQ(node.meshes[1].vertices[0].position.x, 0);
    EXPECT_EQ(node.CountTriangles(), indices.size() / 3);
}

TEST(ModelNodeTest, TrianglesNamingMissingVerticesAreLeftOut)
{
    ModelNode node;
    // Index 3 is one past the last vertex, so the middle triangle goes as a whole. The last one
    // names the same corners as the first in reverse and stays: duplicates are not merged and the
    // corner order is kept.
    node.AddMeshes({0, 1, 2, 0, 1, 3, 2, 1, 0}, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 0, 1)}, 0);
    ASSERT_EQ(node.meshes.size(), 1u);
    EXPECT_EQ(node.meshes[0].indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
    // An empty list, and one in which no triangle is usable, must not leave an empty mesh behind.
    node.AddMeshes({}, {Vertex(0, 0, 0)}, 0);
    node.AddMeshes({7, 8, 9}, {Vertex(0, 0, 0)}, 0);
    EXPECT_EQ(node.meshes.size(), 1u);
}

TEST(ModelNodeTest, CentringStandsTheModelOnTheOriginAndBakesEveryMatrix)
{
    ModelNode root;
    root.meshes.push_back(Triangle());
    auto placed = std::make_unique<ModelNode>();
    // This node has no mesh of its own, so its matrix matters only through the child below it.
    Mat4Translate(placed->matrix, 10, -50, 0);
    auto content = std::make_unique<ModelNode>();
    content->meshes.push_back(Triangle());
    content->meshes[0].vertices[2].position = {20, 0, 0};
    placed->children.push_back(std::move(content));
    root.children.push_back(std::move(placed));
    // Spans x 0..30, y -50..0, z 0..1.
    CentreModelTree(root);

    // The translation has moved into the vertices. Had it stayed in the matrix as well, it would
    // be applied twice.
    EXPECT_EQ(root.children[0]->matrix.m[13], 0);
    EXPECT_EQ(root.children[0]->children[0]->matrix.m[12], 0);
    // The shift is minus the middle in x and z and minus the lowest point in y: -(0 + 30) / 2 =
    // -15, +50 and -(0 + 1) / 2 = -0.5.
    const Vec3 a = root.meshes[0].vertices[0].position;
    EXPECT_EQ(a.x, -15);
    EXPECT_EQ(a.y, 50);
    EXPECT_EQ(a.z, -0.5f);
    // The corner (20, 0, 0) goes to (30, -50, 0) by its parent's placement, then to x = 15 and y =
    // 0 by the centring.
    const Vec3 b = root.children[0]->children[0]->meshes[0].vertices[2].position;
    EXPECT_EQ(b.x, 15);
    EXPECT_EQ(b.y, 0);

    // x from 10 to 30 moves by -20; the lowest point -50 moves up by 50.
    ModelNode single;
    single.meshes.push_back(Triangle());
    single.meshes[0].vertices = {Vertex(10, -50, 0), Vertex(30, -50, 0), Vertex(10, -40, 0)};
    CentreModelTree(single);
    EXPECT_EQ(single.meshes[0].vertices[0].position.x, -10);
    EXPECT_EQ(single.meshes[0].vertices[1].position.x, 10);
    EXPECT_EQ(single.meshes[0].vertices[0].position.y, 0);
    EXPECT_EQ(single.meshes[0].vertices[2].position.y, 10);
}

TEST(NodeMeshTest, IdentityLeavesTheMeshBitForBit)
{
    NodeMesh mesh = Triangle();
    // Not of unit length (about 0.707), so a pass that normalised it again would change its bits
    // and be noticed.
    mesh.vertices[0].normal = {0.3f, 0.4f, 0.5f};
    const NodeMesh before = mesh;
    Mat4 nearly = kIdentityMatrix;
    // Close enough to the identity to count as one, though not equal to it.
    nearly[12] = 5e-9f;
    mesh.Transform(nearly);
    EXPECT_EQ(std::memcmp(mesh.vertices.data(), before.vertices.data(), 3 * sizeof(MeshVertex)), 0);
    EXPECT_EQ(mesh.indices, before.indices);
}

TEST(NodeMeshTest, NormalsTurnWithTheInverseTransposeAndMirrorsSwapCorners)
{
    NodeMesh mesh = Triangle();
    mesh.vertices[0].normal = {1, 1, 0};
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, 2, 1, 1);
    mesh.Transform(m);
    // The inverse transpose of this scale is (0.5, 1, 1). It turns (1, 1, 0) into (0.5, 1, 0),
    // which at unit length is (1, 2, 0) / sqrt(5); the matrix itself would give (2, 1, 0) /
    // sqrt(5).
    EXPECT_EQ(mesh.vertices[2].position.x, 2);
    // A surface x = y stretched along x: its normal tilts towards y.
    const Vec3 n = mesh.vertices[0].normal;
    EXPECT_NEAR(n.x, 1 / std::sqrt(5.0f), 1e-6);
    EXPECT_NEAR(n.y, 2 / std::sqrt(5.0f), 1e-6);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));

    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    mesh.Transform(mirror);
    // A mirror has a negative determinant and would turn the triangles inside out; exchanging the
    // first and third corner keeps them facing outwards.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{2, 1, 0}));
}

TEST(NodeMeshTest, FlatteningPlacementKeepsFiniteNormalsAndDropsPointsAtInfinity)
{
    NodeMesh mesh = Triangle();
    mesh.vertices[0].normal = {0, 0, 1};
    Mat4 flat = kIdentityMatrix;
    // A zero scale leaves the matrix without an inverse, so the inverse transpose does not exist,
    // and the normal set above points along the very axis that vanishes.
    Mat4Scale(flat, 1, 1, 0);
    mesh.Transform(flat);
    // Two corners now coincide, yet the triangle is kept; only points without a finite position
    // cost a triangle.
    ASSERT_EQ(mesh.indices.size(), 3u);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z));
        EXPECT_EQ(v.position.z, 0);
    }

    // w = 0 at the corner (1, 0, 0): that triangle goes, the other stays with its vertices.
    NodeMesh two = Triangle();
    two.vertices.push_back(Vertex(0, 1, 0));
    two.indices.insert(two.indices.end(), {0, 1, 3});
    Mat4 projective = kIdentityMatrix;
    // Element 3 carries x into w, so w = 1 - x: 1 for the corners at x = 0 and 0 for the corner at
    // x = 1.
    projective[3] = -1;
    two.Transform(projective);
    // The surviving triangle was 0, 1, 3. Vertex 2 is gone, so the old vertex 3 moves up and its
    // index becomes 2.
    EXPECT_EQ(two.indices, (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(two.vertices.size(), 3u);
    EXPECT_EQ(two.vertices[2].position.y, 1);
}

TEST(ConverterMathTest, GaussJordanInvertsAndRefusesSingularMatrices)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, 0.7f);
    Mat4Scale(m, 2, 3, 0.5f);
    Mat4Translate(m, 4, -5, 6);
    // A projective entry, so that an inverse which takes the last column for 0, 0, 0, 1 would not
    // pass.
    m[3] = 0.1f;
    Mat4 inverse = m;
    ASSERT_TRUE(Mat4InvertGaussJordan(inverse));
    Mat4 product = m;
    Mat4Multiply(product, inverse);
    EXPECT_TRUE(Mat4NearlyEqual(product, kIdentityMatrix, 1e-5f));
    // The second inversion routine serves as a cross-check on the first.
    Mat4 cofactors = m;
    Mat4Invert(cofactors);
    EXPECT_TRUE(Mat4NearlyEqual(cofactors, inverse, 1e-5f));

    Mat4 singular = kIdentityMatrix;
    singular[5] = 0;
    EXPECT_FALSE(Mat4InvertGaussJordan(singular));
    Mat4 zero{};
    EXPECT_FALSE(Mat4InvertGaussJordan(zero));
    Mat4 broken = kIdentityMatrix;
    // Ordered comparisons with NaN are false, so a pivot test has to be written in a way that
    // refuses it.
    broken[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Mat4InvertGaussJordan(broken));
}

TEST(ConverterMathTest, SketchUpPlacementsBecomeYUp)
{
    SkpTransform t{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1}};
    const Mat4 m = ConvertTransform(t);
    EXPECT_EQ(std::vector<float>(m.m + 12, m.m + 16), (std::vector<float>{10, 30, 20, 1}));
    EXPECT_EQ(std::vector<float>(m.m, m.m + 12), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
    SkpTransform all;
    for (int i = 0; i < 16; ++i)
        all.values[i] = i;
    const Mat4 r = ConvertTransform(all);
    // Rows 1 and 2 change places, and so do columns 1 and 2, but the last column stays in its row:
    // 7 and 11 are not exchanged, while 8, 9, 10 becomes 8, 10, 9 in row 1.
    EXPECT_EQ(std::vector<float>(r.m, r.m + 16),
              (std::vector<float>{0, 2, 1, 3, 8, 10, 9, 7, 4, 6, 5, 11, 12, 14, 13, 15}));

    Vec3 n{3, 0, 4};
    Mat4TransformNormal(n, kIdentityMatrix);
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    // Too short to normalise: the vector comes back unchanged instead of being divided by a length
    // near zero.
    Vec3 tiny{1e-7f, 0, 0};
    Mat4TransformNormal(tiny, kIdentityMatrix);
    EXPECT_EQ(tiny.x, 1e-7f);
}

TEST(ModelWriterTest, PartRecordsMeshesAndChildrenInOrder)
{
    std::vector<MaterialEntry> materials(2);
    materials[0].name = L"Default";
    materials[1].name = L"Glass";
    // Alpha is the top byte, then red, green and blue; the record checked below holds floats in
    // the order red, green, blue, alpha.
    materials[1].colour = 0x80FF8000;
    ModelNode root;
    root.meshes.push_back(Triangle());
    root.meshes[0].material = 1;
    root.children.push_back(std::make_unique<ModelNode>());
    root.children[0]->name = L"Door";

    MemoryOut out;
    ASSERT_TRUE(WriteModelPart(root, out, materials));
    const std::string& b = out.bytes;
    // The node record takes 340 bytes and the mesh header 52, so the material starts at 392. Its
    // 124 bytes are followed by "Glass" and a terminator as six 16-bit units, then two zero bytes,
    // which puts the vertices at 530.
    const size_t mesh = 340, material = mesh + 52, vertices = material + 124 + 6 * 2 + 2;
    ASSERT_EQ(b.size(), vertices + 3 * 32 + 3 * 4 + 3 * 4 + 340);
    uint32_t u[3];
    std::memcpy(u, b.data() + 328, 8);
    EXPECT_EQ(u[0], 1u); // meshes
    EXPECT_EQ(u[1], 1u); // children
    float colour[4];
    std::memcpy(colour, b.data() + material + 12, 16);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 128 / 255.0f);
    EXPECT_EQ(colour[2], 0);
    EXPECT_EQ(colour[3], 128 / 255.0f);
    EXPECT_EQ(b.substr(material + 124, 12), std::string("G\0l\0a\0s\0s\0\0\0", 12));
    EXPECT_EQ(b.substr(vertices - 2, 2), std::string("\0\0", 2));
    // The last 340 bytes are the child's own record, so children follow all the mesh data of their
    // parent. The name starts at byte 4 of a record.
    EXPECT_EQ(b.substr(b.size() - 340 + 4, 5), std::string("Door\0", 5));
}

TEST(ModelWriterTest, LongNamesAreCutBetweenCharacters)
{
    // One name for each UTF-8 length from 1 to 4 bytes; they come to 300, 400, 300 and 520 bytes,
    // all too long for the field.
    for (const std::wstring& name : {std::wstring(300, L'a'), std::wstring(200, L'\u00e9'), std::wstring(100, L'\u20ac'),
                                     std::wstring(130, L'\U0001F333')}) {
        ModelNode node;
        node.name = name;
        MemoryOut out;
        ASSERT_TRUE(WriteModelPart(node, out, {}));
        const std::string field = out.bytes.substr(4, 256);
        // If no terminator is found this takes all 256 bytes, and the length check below fails.
        const std::string stored = field.substr(0, field.find('\0'));
        EXPECT_LE(stored.size(), 255u);
        // The rest of the field must be zeros, with no leftover memory in the file.
        EXPECT_EQ(field.find_first_not_of('\0', stored.size()), std::string::npos);
        EXPECT_TRUE(IsValidUtf8(stored));
        const std::wstring back = Utf8ToWide(stored);
        EXPECT_EQ(back, name.substr(0, back.size()));
        // 85 three-byte characters fill 255 bytes, and the bound leaves one to spare. The
        // four-byte ones fit 63 times but count two UTF-16 units each, which makes 126.
        EXPECT_GE(Utf16Length(back), name[0] == L'a' ? 255u : 84u);
    }
}

TEST(ModelWriterTest, StopsAtTheFirstBlockThatDoesNotGoOutInFull)
{
    ModelNode root;
    std::vector<uint32_t> indices;
    std::vector<MeshVertex> vertices;
    Strip(1000, indices, vertices);
    root.AddMeshes(indices, vertices, 0);
    root.children.push_back(std::make_unique<ModelNode>());
    MemoryOut full;
    ASSERT_TRUE(WriteModelPart(root, full, {MaterialEntry()}));
    // The 3000 vertices alone are 96000 bytes, so the writer has to send them in pieces of at most
    // 4096.
    EXPECT_EQ(full.largestPiece, 4096u);
    // The limits stop the first write, the node record one byte before its end, the material, the
    // vertex data, and the very last byte.
    for (size_t limit : {size_t(0), size_t(339), size_t(400), size_t(60000), full.bytes.size() - 1}) {
        MemoryOut cut(limit);
        EXPECT_FALSE(WriteModelPart(root, cut, {MaterialEntry()})) << limit;
        // What went out before the stop is the exact start of the full file, so the order of the
        // pieces does not depend on later ones.
        EXPECT_EQ(cut.bytes, full.bytes.substr(0, limit));
    }
}
