// The walk of a SketchUp model: materials and their textures, visibility, the frames of groups,
// components and images, and what each failing query does.
#include "modelbridge/tests/ConverterFixture.h"

#include "core/Mat4.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/SkpReader.h"

#include <algorithm>

using namespace mbtest;
using modelbridge::MaterialEntry;
using modelbridge::ModelNode;
using modelbridge::SkpReader;
namespace fs = std::filesystem;

namespace {

// A test fills api.model, calls Open and then looks at the tree, the materials and the captured
// output.
class SkpWalkTest : public ::testing::Test
{
protected:
    // Opens the fake model as the run does; the reader stays for inspection.
    ModelNode* Open()
    {
        // A new reader for each call, so a test may open several models in turn.
        reader = std::make_unique<SkpReader>(api);
        ::testing::internal::CaptureStdout();
        // The texture names in the tests follow from these arguments: the stem "chair" of the
        // output file, the folder the PNGs go to, and the prefix "tex\" for the reference stored
        // in the model.
        ModelNode* root = reader->Open(L"in.skp", Utf8ToWide((temp / "m/chair.bfm").string()),
                                       Utf8ToWide((temp / "m/").string()), L"tex\\",
                                       Utf8ToWide((temp / "convert.log").string()));
        output = ::testing::internal::GetCapturedStdout();
        return root;
    }
    const std::vector<MaterialEntry>& Materials() const { return reader->Materials(); }

    // Every mesh of the tree with the material it uses, depth first.
    static void Meshes(const ModelNode& node, std::vector<const modelbridge::NodeMesh*>& out)
    {
        for (const auto& mesh : node.meshes)
            out.push_back(&mesh);
        for (const auto& child : node.children)
            Meshes(*child, out);
    }
    std::vector<const modelbridge::NodeMesh*> Meshes()
    {
        std::vector<const modelbridge::NodeMesh*> out;
        // After a failed walk there may be no tree, and the list is then empty.
        if (reader->Root())
            Meshes(*reader->Root(), out);
        return out;
    }

    TempFolder temp;
    SkpFakeApi api;
    // Declared after api and therefore destroyed before it, while the fake it was built on still
    // exists.
    std::unique_ptr<SkpReader> reader;
    std::string output;
};

} // namespace

TEST_F(SkpWalkTest, MaterialsShareAPngByTextureNameAndColour)
{
    fs::create_directories(temp / "m");
    SkpFakeModel& m = api.model;
    const int a = AddMaterial(m, u"A", {10, 20, 30, 255}, u"Wood.PNG");
    // Differs from the first in the case of the texture name and in alpha, 7 against 255; neither
    // keeps the two from sharing.
    const int b = AddMaterial(m, u"B", {10, 20, 30, 7}, u"wood.png"); // same picture: shared
    const int c = AddMaterial(m, u"C", {10, 20, 31, 255}, u"wood.png"); // other colour: own PNG
    AddMaterial(m, u"Unused", {1, 2, 3, 255}, u"stone.png");            // numbered, never written
    const int e = AddMaterial(m, u"Glass", {0, 0, 255, 255});
    m.materials[size_t(e)].useOpacity = true;
    m.materials[size_t(e)].opacity = 0.5;
    const int f = AddMaterial(m, u"After", {5, 5, 5, 255}, u"after.png");
    // Every material but "Unused" gets a face. A PNG is written for a texture only when something
    // uses it.
    for (int material : {a, b, c, e, f})
        AddFace(m, 0, Square(material * 20, 0, 10, 0, material));
    ASSERT_NE(Open(), nullptr) << output;

    const auto& list = Materials();
    // The default material comes first, so material i of the model is entry i + 1 here.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0].name, L"Default");
    EXPECT_EQ(list[0].colour, 0xFFFFFFFFu);
    const std::wstring folder = Utf8ToWide((temp / "m/").string());
    EXPECT_EQ(list[1].texturePath, folder + L"chair_Texture1.png");
    EXPECT_EQ(list[1].textureReference, L"tex\\chair_Texture1.png");
    EXPECT_EQ(list[2].texturePath, list[1].texturePath);
    EXPECT_EQ(list[3].texturePath, folder + L"chair_Texture2.png");
    // "Unused" still takes number 3, which is why the next texture is number 4 and the folder has
    // a gap.
    EXPECT_EQ(list[4].texturePath, folder + L"chair_Texture3.png");
    // The opacity replaces the alpha of 255: 0.5 * 255 = 127.5, cut to 127 or 0x7F.
    EXPECT_EQ(list[5].colour, 0x7F0000FFu);
    EXPECT_TRUE(list[5].texturePath.empty());
    EXPECT_EQ(list[6].texturePath, folder + L"chair_Texture4.png");
    EXPECT_EQ(list[1].colour, 0xFF0A141Eu);

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(temp / "m"))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"chair_Texture1.png", "chair_Texture2.png", "chair_Texture4.png"}));
    // The reader still exists here, so the handles must have been given back during the walk and
    // not by its destructor.
    EXPECT_EQ(api.live, 0);
}

TEST_F(SkpWalkTest, VisibilityFollowsTheHiddenFlagBeforeTheLayer)
{
    SkpFakeModel& m = api.model;
    m.layers = {{false}, {true}};
    const struct
    {
        bool hidden;
        int layer;
        bool converted;
    } cases[] = {{false, 0, false}, {true, 0, true}, {false, 1, true}, {false, -1, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SkpFakeFace face = Square(double(i) * 100, 0, 10);
        face.element.hidden = cases[i].hidden;
        face.element.layer = cases[i].layer;
        AddFace(m, 0, face);
    }
    ASSERT_NE(Open(), nullptr);
    // The converted squares are x 100 apart; each gives 4 triangles.
    std::vector<float> xs;
    for (const auto* mesh : Meshes())
        for (const MeshVertex& v : mesh->vertices)
            xs.push_back(v.position.x);
    const float left = *std::min_element(xs.begin(), xs.end());
    // The middle of 100 and 310 is 205, and 100 - 205 = -105. With square 0 kept as well, the left
    // edge would be at -155.
    EXPECT_EQ(left, -105); // squares 1..3 remain: x 100..310, centred
    // Three squares of 4 triangles each, in one mesh because they share a material.
    EXPECT_EQ(Meshes()[0]->indices.size(), 3u * 12);
}

TEST_F(SkpWalkTest, GroupsAndInstancesCarryTheirPlacementAndMaterial)
{
    SkpFakeModel& m = api.model;
    const int paint = AddMaterial(m, u"Paint", {255, 0, 0, 255}, u"paint.png");
    m.materials[size_t(paint)].texture.sScale = 2;
    m.materials[size_t(paint)].texture.tScale = 4;
    const int own = AddMaterial(m, u"Own", {0, 255, 0, 255});
    const int inner = AddEntities(m);
    // Front painted, back open: the back takes the group's paint.
    AddFace(m, inner, Square(0, 0, 10, 0, own));
    // Nothing of its own: the paint on both sides, its texture scale applied.
    AddFace(m, inner, Square(0, 0, 10, 5));
    SkpFakeGroup group;
    group.name = u"Shed";
    group.entities = inner;
    group.element.material = paint;
    group.transform = Translation(100, 0, 0);
    m.groups.push_back(group);
    m.entities[0].groups.push_back(0);
    // The same content placed mirrored as a component.
    m.definitions.push_back(inner);
    // The definition points at the same entity list as the group, so one content is walked twice
    // under different placements.
    SkpFakeInstance instance;
    instance.definition = 0;
    instance.transform = Translation(-100, 0, 0);
    // Flips the x axis, so a point at x lands at -100 - x and the determinant becomes negative.
    instance.transform.values[0] = -1;
    m.instances.push_back(instance);
    m.entities[0].instances.push_back(0);

    fs::create_directories(temp / "m");
    ModelNode* root = Open();
    ASSERT_NE(root, nullptr) << output;
    // Groups come before component instances, so child 0 is the shed and child 1 the mirrored
    // copy.
    ASSERT_EQ(root->children.size(), 2u);
    const ModelNode& shed = *root->children[0];
    // A placement makes two nodes: an outer one without a name for the transform, and its child
    // with the name and the content.
    EXPECT_TRUE(shed.name.empty());
    ASSERT_EQ(shed.children.size(), 1u);
    EXPECT_EQ(shed.children[0]->name, L"Shed");
    EXPECT_TRUE(root->children[1]->children[0]->name.empty());
    // Placements have been baked into the vertices by now, so no translation by 100 is left in the
    // matrix.
    EXPECT_TRUE(Mat4NearlyEqual(shed.matrix, kIdentityMatrix, 1e-12f));

    // In the shed: material 1 (paint) for the open back and the unpainted face, 2 for the
    // painted front.
    const auto& meshes = shed.children[0]->meshes;
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].material, 1u);
    // Two triangles for the open back of the first face and four for both sides of the second.
    EXPECT_EQ(meshes[0].indices.size(), 3u * 6);
    EXPECT_EQ(meshes[1].material, 2u);
    EXPECT_EQ(meshes[1].indices.size(), 3u * 2);
    float maxU = 0, minV = 1;
    for (const MeshVertex& v : meshes[0].vertices) {
        maxU = std::max(maxU, v.u);
        minV = std::min(minV, v.v);
    }
    // The scales multiply s by 2 and t by 4, and v is 1 - t. Where s and t reach 1, u becomes 2
    // and v becomes 1 - 4 = -3.
    EXPECT_EQ(maxU, 2);
    EXPECT_EQ(minV, -3);

    // The mirrored copy has the first and third corner of every triangle exchanged.
    const auto& mirrored = root->children[1]->children[0]->meshes;
    ASSERT_EQ(mirrored.size(), 2u);
    for (size_t k = 0; k < meshes[1].indices.size(); k += 3) {
        EXPECT_EQ(mirrored[1].indices[k], meshes[1].indices[k + 2]);
        EXPECT_EQ(mirrored[1].indices[k + 2], meshes[1].indices[k]);
    }
    const Vec3 p = meshes[1].vertices[0].position, q = mirrored[1].vertices[0].position;
    // The copies span 100 to 110 and -110 to -100, so centring leaves x alone. Only the indices
    // were exchanged, so vertex 0 is the same corner in both: p.x = 100 + x and q.x = -100 - x.
    EXPECT_FLOAT_EQ(p.x - 100, -(q.x + 100));
    EXPECT_EQ(api.live, 0);
}

TEST_F(SkpWalkTest, ImagesBecomeQuadPairsWithTheirOwnTexture)
{
    SkpFakeModel& m = api.model;
    AddFace(m, 0, Square(0, 0, 1));
    // A named picture with a full path, one without a name, and one whose width is zero.
    for (const auto& [name, width] : {std::pair{u"D:\\pics\\Sign.png", size_t(40)}, std::pair{u"", size_t(8)},
                                      std::pair{u"zero.png", size_t(0)}}) {
        SkpFakeImage image;
        image.fileName = name;
        image.pixelWidth = width;
        image.pixelHeight = 20;
        m.images.push_back(image);
        m.entities[0].images.push_back(int(m.images.size() - 1));
    }
    fs::create_directories(temp / "m");
    ASSERT_NE(Open(), nullptr) << output;
    const auto& list = Materials();
    // The unnamed image adds no entry and falls back to the default material, number 0.
    ASSERT_EQ(list.size(), 3u);
    // Only the file name of the Windows path is kept.
    EXPECT_EQ(list[1].sourceTextureName, L"Sign.png");
    EXPECT_TRUE(list[1].name.empty());
    EXPECT_EQ(list[2].sourceTextureName, L"zero.png");
    // A picture without size still has its texture written, but no geometry.
    EXPECT_TRUE(fs::exists(temp / "m/chair_Texture1.png"));
    EXPECT_TRUE(fs::exists(temp / "m/chair_Texture2.png"));
    const auto meshes = Meshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->material, 0u); // the square and the unnamed image
    EXPECT_EQ(meshes[0]->indices.size(), 3u * (4 + 4));
    EXPECT_EQ(meshes[1]->material, 1u);
    EXPECT_EQ(meshes[1]->indices.size(), 3u * 4);
    // Four vertices for each side: the two sides need opposite normals, so they cannot share
    // corners.
    EXPECT_EQ(meshes[1]->vertices.size(), 8u);
    float width = 0;
    for (const MeshVertex& v : meshes[1]->vertices) {
        EXPECT_EQ(std::fabs(v.normal.y), 1);
        width = std::max(width, v.position.x);
    }
    EXPECT_EQ(width, 20); // 40 wide, centred
}

TEST_F(SkpWalkTest, FailingQueriesSkipOnlyWhatTheyConcern)
{
    const struct
    {
        const char* call;
        bool shortened;
        // Each square gives two triangles on each of its two sides, so 8 means both squares came
        // through and 4 means one did.
        size_t triangles; // of the two squares, both sides; 0: the walk fails
    } cases[] = {
        {"SUFaceGetUVHelper", false, 0},
        {"SUMeshHelperCreateWithUVHelper", false, 0},
        {"SUMeshHelperGetNormals", false, 0},
        {"SUMeshHelperGetVertexIndices", false, 0},
        {"SUMeshHelperGetVertexIndices", true, 0},
        {"SUEntitiesGetFaces", true, 4},
        {"SUEntitiesGetNumFaces", false, 0},
        {"SUFaceGetPlane", false, 8},
        {"SUFaceGetFrontMaterial", false, 8},
        {"SUDrawingElementGetHidden", false, 8},
        {"SUStringCreate", false, 8},
        {"SUModelGetAllMaterials", true, 8},
        {"SUMeshHelperGetFrontSTQCoords", false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.shortened ? " short" : ""));
        // Clears the calls set to fail in the case before, along with its model and its count of
        // live handles.
        api = SkpFakeApi();
        AddMaterial(api.model, u"Brick", {1, 2, 3, 255});
        AddFace(api.model, 0, Square(0, 0, 10, 0, 0));
        AddFace(api.model, 0, Square(20, 0, 10, 0, 0));
        api.model.layers.push_back({false});
        (c.shortened ? api.shortened : api.failing).insert(c.call);
        ModelNode* root = Open();
        EXPECT_EQ(root ? root->CountTriangles() : 0, c.triangles);
        // Losing geometry ends the walk with code 13; losing a material, a name or a visibility
        // answer leaves the code at 0.
        EXPECT_EQ(reader->ResultCode(), c.triangles ? 0 : 13);
        // Holds for the failed walks too: handles must be released on the way out of an error.
        EXPECT_EQ(api.live, 0);
        // Only the front call fails, so the search below looks at vertices whose normal points up.
        if (std::string(c.call) == "SUMeshHelperGetFrontSTQCoords") {
            // The front side without texture coordinates: u = 0, v = 1.
            bool found = false;
            for (const auto* mesh : Meshes())
                for (const MeshVertex& v : mesh->vertices)
                    found |= v.normal.y > 0 && v.u == 0 && v.v == 1;
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(SkpWalkTest, ModelsWhoseGroupsContainThemselvesStop)
{
    SkpFakeModel& m = api.model;
    AddFace(m, 0, Square(0, 0, 10));
    SkpFakeGroup group;
    group.entities = 0; // the top list itself
    group.transform = Translation(1, 0, 0);
    // Two groups that both hold the list they stand in double the copies at each level, about a
    // million after 20. A generous limit on depth alone would not keep such a walk short.
    m.groups = {group, group};
    m.entities[0].groups = {0, 1};
    ModelNode* root = Open();
    ASSERT_NE(root, nullptr);
    // The top square accounts for 4 triangles, so at least one nested copy was converted before
    // the walk stopped.
    EXPECT_GT(root->CountTriangles(), 4u);
    // Stopping counts as success, and what was built up to then is kept.
    EXPECT_EQ(reader->ResultCode(), 0);
}
