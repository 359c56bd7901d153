// 3D Studio files read into models: the y/z swap, the reversed faces, materials merged into
// meshes, the footprint centring, and hostile chunk lengths that must fail rather than run on.
#include "import/Import3ds.h"

#include "import/tests/ImportLog.h"
#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"
#include "import/tests/Chunks3ds.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using t3ds::Face;
using t3ds::Writer;

// Runs the chunk reader on bytes in memory with texture import off, as these tests put no texture
// files on disk. What was read stays in the caller's state for inspection.
bool Walk(Import3dsState& state, const std::string& bytes)
{
    state.importTextures = false;
    return Read3dsChunks(state, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class Import3dsFile : public ::testing::Test
{
protected:
    // Goes through a real file, since Import3ds takes paths. The state ends with this call, so the
    // returned model has to stand without it.
    std::unique_ptr<Model> Import(const std::string& bytes, const std::string& name = "in/model.3ds",
                                  const std::string& destination = "out/tree.bfm")
    {
        const std::filesystem::path source = folders.Root() / name;
        DataFolders::WriteFile(source, bytes);
        Import3dsState state;
        return std::unique_ptr<Model>(Import3ds(state, FromNativePath(source.string()),
                                                FromNativePath((folders.Root() / destination).string())));
    }
    // Looks one level below the root and no deeper, in the order of the parts. The pointers are
    // good only as long as the model lives.
    static std::vector<ModelMesh*> Meshes(Model& model)
    {
        std::vector<ModelMesh*> list;
        for (Part* part : model.Root()->children)
            for (ModelMesh* mesh : part->meshes)
                list.push_back(mesh);
        return list;
    }

    DataFolders folders;
    ImportLogLines log;
};

// A triangle of the file's ground plane (z up in the file).
const std::vector<float> kTriangle = {0, 0, 0, 10, 0, 0, 0, 10, 0};

} // namespace

TEST(Import3dsChunks, VerticesSwapYAndZFacesTurnAndVFlips)
{
    const std::string file = t3ds::File([](Writer& w) {
        // The lists are flat: three numbers a vertex, and in the last one a u and v pair a vertex.
        // The empty list between holds the material groups.
        t3ds::Object(w, "Box", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 1, 2}}, {}, {0.5f, 0.25f, 0, 0, 1, 1});
    });
    Import3dsState state;
    ASSERT_TRUE(Walk(state, file));
    ASSERT_EQ(state.objects.size(), 1u);
    const Import3dsObject& o = *state.objects[0];
    EXPECT_EQ(o.name, L"Box");
    ASSERT_EQ(o.vertices.size(), 3u);
    // The file's (1, 2, 3) is (1, 3, 2) in a y-up world.
    EXPECT_EQ(o.vertices[0].position.x, 1);
    EXPECT_EQ(o.vertices[0].position.y, 3);
    EXPECT_EQ(o.vertices[0].position.z, 2);
    EXPECT_EQ(o.vertices[0].u, 0.5f);
    // The file's v of 0.25 is stored as 1 - 0.25 = 0.75, while u stays as it was.
    EXPECT_EQ(o.vertices[0].v, 0.75f);
    ASSERT_EQ(o.faces.size(), 1u);
    // The swap mirrors the mesh, so the face turns: (0, 1, 2) is stored (2, 1, 0).
    EXPECT_EQ(o.faces[0].index[0], 2);
    EXPECT_EQ(o.faces[0].index[1], 1);
    EXPECT_EQ(o.faces[0].index[2], 0);
}

TEST(Import3dsChunks, ASecondVertexOrFaceListOfAnObjectIsIgnored)
{
    const std::string file = t3ds::File([](Writer& w) {
        // Built chunk by chunk, so that one mesh can hold each list twice. The repeats differ in
        // length, four vertices and two faces, so the sizes below tell which list was kept.
        w.Chunk(0x4000, [](Writer& o) {
            o.Str("Twice");
            o.Chunk(0x4100, [](Writer& mesh) {
                t3ds::Vertices(mesh, kTriangle);
                t3ds::Vertices(mesh, {5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8});
                t3ds::Faces(mesh, {{0, 1, 2}});
                t3ds::Faces(mesh, {{2, 1, 0}, {0, 0, 1}});
            });
        });
    });
    Import3dsState state;
    ASSERT_TRUE(Walk(state, file));
    const Import3dsObject& o = *state.objects[0];
    ASSERT_EQ(o.vertices.size(), 3u);
    // The second vertex has x 10 in the first list and 6 in the second.
    EXPECT_EQ(o.vertices[1].position.x, 10);
    ASSERT_EQ(o.faces.size(), 1u);
    // The first list's face (0, 1, 2) turns into (2, 1, 0); the second list's (2, 1, 0) would have
    // put 0 here.
    EXPECT_EQ(o.faces[0].index[0], 2);
}

TEST(Import3dsChunks, HostileLengthsAndOrphanChunksFail)
{
    // Each case must answer false, and at once: a length under 6 would never move on, and a
    // child past its parent would read the parent's neighbours.
    const std::string withObject = t3ds::File([](Writer& w) { t3ds::Object(w, "A", kTriangle, {{0, 1, 2}}); });
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // RawChunk writes the length it is given, whatever follows. A true length counts the chunk's
    // own 6 bytes of id and length, so 0 and 5 are both impossible.
    cases.push_back({"length 0 child", t3ds::File([](Writer& w) { w.RawChunk(0x1234, 0); })});
    cases.push_back({"length 5 child", t3ds::File([](Writer& w) { w.RawChunk(0x1234, 5); })});
    cases.push_back({"child past its parent", t3ds::File([](Writer& w) { w.RawChunk(0x1234, 400, "abcdef"); })});
    cases.push_back({"vertex list before any object", t3ds::File([](Writer& w) { t3ds::Vertices(w, kTriangle); })});
    cases.push_back({"face list before any object", t3ds::File([](Writer& w) { t3ds::Faces(w, {{0, 1, 2}}); })});
    cases.push_back({"material name before any material",
                     t3ds::File([](Writer& w) { w.Chunk(0xA000, [](Writer& c) { c.Str("x"); }); })});
    cases.push_back({"vertex count past the chunk", t3ds::File([](Writer& w) {
                         w.Chunk(0x4000, [](Writer& o) {
                             o.Str("A");
                             // A count of 1000 vertices needs 12000 bytes of coordinates, and the
                             // chunk has 12.
                             o.Chunk(0x4110, [](Writer& c) { c.U16(1000).F32(1).F32(2).F32(3); });
                         });
                     })});
    // Without the last 7 bytes, the chunks around them claim more than the file holds.
    cases.push_back({"truncated file", withObject.substr(0, withObject.size() - 7)});
    cases.push_back({"empty file", std::string()});
    cases.push_back({"name without its end", t3ds::File([](Writer& w) {
                         // Added to the bytes directly, because Str would end the name; here no
                         // zero byte follows before the chunk is over.
                         w.Chunk(0x4000, [](Writer& o) { o.bytes += "Unended"; });
                     })});
    for (const Case& c : cases) {
        // A fresh state for each case, so that no object left by an earlier one can act as the
        // parent of an orphan chunk.
        Import3dsState state;
        EXPECT_FALSE(Walk(state, c.bytes)) << c.what;
    }
    // The uncut object must pass, which shows that the truncated case fails because of the cut.
    Import3dsState good;
    EXPECT_TRUE(Walk(good, withObject));
}

TEST(Import3dsChunks, MaterialGroupsNameFacesAndColoursAreRead)
{
    const std::string file = t3ds::File([](Writer& w) {
        t3ds::Material(w, "Bark", 10, 20, 30);
        // LEAF has no material in the file and bark differs from Bark in case. Both names are
        // still recorded, in the order of the groups.
        t3ds::Object(w, "A", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {{0, 1, 2}, {1, 3, 2}},
                     {{"LEAF", {1, 77}}, {"bark", {0}}});
    });
    Import3dsState state;
    ASSERT_TRUE(Walk(state, file));
    ASSERT_EQ(state.materials.size(), 1u);
    EXPECT_EQ(state.materials[0]->name, L"Bark");
    // Packed as alpha, blue, green, red from the top byte down: 30 is 1E, 20 is 14 and 10 is 0A.
    EXPECT_EQ(state.materials[0]->colour, 0xFF1E140Au);
    ASSERT_EQ(state.usedMaterialNames.size(), 2u);
    EXPECT_EQ(state.usedMaterialNames[0], L"LEAF");
    // Face 77 does not exist and is left alone; face 1 belongs to the first named group.
    EXPECT_EQ(state.objects[0]->faces[1].material, 0);
    // The number is a place in usedMaterialNames, not in materials: it is 1 here although the file
    // defines a single material.
    EXPECT_EQ(state.objects[0]->faces[0].material, 1);
}

TEST_F(Import3dsFile, TheModelStandsCentredOnItsFootprint)
{
    // In the program's y-up world the triangle spans x 100..300, y -10..50, z 0..40.
    const std::string file = t3ds::File([](Writer& w) {
        // Written in the file's z-up order: (300, 40, 50) becomes (300, 50, 40) in the program's
        // world.
        t3ds::Object(w, "Wedge", {100, 0, -10, 300, 40, 50, 100, 40, 50}, {{0, 1, 2}});
    });
    std::unique_ptr<Model> model = Import(file);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetDisplayName().rfind(L"Import3DS", 0), 0u);
    const Mat4& root = model->Root()->local;
    // The root moves the middle of x, (100 + 300) / 2 = 200, and of z, (0 + 40) / 2 = 20, to 0,
    // and lifts the lowest y from -10 to 0. Height is set on the ground, not centred.
    EXPECT_FLOAT_EQ(root.m[12], -200);
    EXPECT_FLOAT_EQ(root.m[13], 10);
    EXPECT_FLOAT_EQ(root.m[14], -20);
    const Box3 box = model->GetBounds();
    EXPECT_NEAR(box.minY, 0, 1e-4);
    EXPECT_NEAR(box.minX + box.maxX, 0, 1e-4);
    EXPECT_TRUE(importlog::Contains("3DS Import successful"));
}

TEST_F(Import3dsFile, MaterialsMakeOneMeshPerTextureAndColour)
{
    struct Case
    {
        const char* what;
        std::string file;
        size_t meshes;
    };
    const std::vector<float> quad = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 2, 0};
    const std::vector<Face> faces = {{0, 1, 2}, {1, 3, 2}, {3, 4, 2}};
    // The first and third cases are used again below by their index, so a case put in before them
    // would change what those checks look at.
    const std::vector<Case> cases = {
        {"no materials: one white mesh an object",
         t3ds::File([&](Writer& w) {
             t3ds::Object(w, "A", quad, faces);
             t3ds::Object(w, "B", kTriangle, {{0, 1, 2}});
         }),
         2},
        {"one texture spelled two ways, one colour: one mesh",
         t3ds::File([&](Writer& w) {
             t3ds::Material(w, "M1", 200, 100, 50, "Wood.PNG");
             t3ds::Material(w, "M2", 200, 100, 50, "wood.png");
             // The group m2 finds the material M2, and the two texture names differ only in case,
             // so all three faces end in one mesh.
             t3ds::Object(w, "A", quad, faces, {{"M1", {0, 2}}, {"m2", {1}}});
         }),
         1},
        {"a third colour: a mesh of its own",
         t3ds::File([&](Writer& w) {
             t3ds::Material(w, "M1", 200, 100, 50, "Wood.PNG");
             t3ds::Material(w, "M2", 200, 100, 50, "wood.png");
             t3ds::Material(w, "M3", 1, 2, 3);
             // M1 and M2 share a texture and a colour and merge; M3 has another colour and no
             // texture, which makes the second mesh.
             t3ds::Object(w, "A", quad, faces, {{"M1", {0}}, {"M2", {1}}, {"M3", {2}}});
         }),
         2},
        {"materials but no groups: every face takes material 0",
         t3ds::File([&](Writer& w) {
             t3ds::Material(w, "M1", 200, 100, 50);
             t3ds::Material(w, "M2", 1, 2, 3);
             // With no groups, M2 is left without faces and makes no mesh.
             t3ds::Object(w, "A", quad, faces);
         }),
         1},
        {"more groups than materials: the extra ones take material 0",
         t3ds::File([&](Writer& w) {
             t3ds::Material(w, "M1", 200, 100, 50);
             // None of the three group names matches M1, yet no face is lost: all of them end in
             // the one mesh.
             t3ds::Object(w, "A", quad, faces, {{"X", {0}}, {"Y", {1}}, {"Z", {2}}});
         }),
         1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Model> model = Import(c.file);
        ASSERT_NE(model, nullptr) << c.what;
        const std::vector<ModelMesh*> meshes = Meshes(*model);
        EXPECT_EQ(meshes.size(), c.meshes) << c.what;
    }
    std::unique_ptr<Model> plain = Import(cases[0].file);
    for (ModelMesh* mesh : Meshes(*plain)) {
        const float* colour = mesh->material.GetColor();
        EXPECT_EQ(colour[0], 1.0f);
        EXPECT_EQ(colour[1], 1.0f);
        EXPECT_EQ(colour[2], 1.0f);
        EXPECT_EQ(colour[3], 1.0f);
    }
    std::unique_ptr<Model> coloured = Import(cases[2].file);
    const std::vector<ModelMesh*> two = Meshes(*coloured);
    ASSERT_EQ(two.size(), 2u);
    // Sorted by colour: (1, 2, 3) is the smaller number and comes first.
    EXPECT_NEAR(two[0]->material.GetColor()[2], 3.0f / 255, 1e-6);
    EXPECT_NEAR(two[1]->material.GetColor()[0], 200.0f / 255, 1e-6);
}

TEST_F(Import3dsFile, FacesOfOnePointOrPastTheVerticesAreDropped)
{
    const std::string file = t3ds::File([](Writer& w) {
        // Of the three faces, (3, 3, 3) has no area and (0, 1, 9) points past the four vertices.
        // Both are left out without failing the import, and one face leaves three indices.
        t3ds::Object(w, "A", {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5}, {{0, 1, 2}, {3, 3, 3}, {0, 1, 9}});
    });
    std::unique_ptr<Model> model = Import(file);
    ASSERT_NE(model, nullptr);
    const std::vector<ModelMesh*> meshes = Meshes(*model);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->data->indices.size(), 3u);
}

TEST_F(Import3dsFile, FailuresAreLoggedAndGiveNoModel)
{
    struct Case
    {
        const char* what;
        std::string file;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"vertex list before the object", t3ds::File([](Writer& w) {
             // A sound object follows the orphan list, yet the whole file is refused rather than
             // read in part.
             t3ds::Vertices(w, kTriangle);
             t3ds::Object(w, "A", kTriangle, {{0, 1, 2}});
         }),
         "3DS Import failed - error reading file"},
        {"no faces", t3ds::File([](Writer& w) { t3ds::Object(w, "A", kTriangle, {}); }), "3DS Import failed - model is empty"},
        {"a length under 6", t3ds::File([](Writer& w) { w.RawChunk(0x4000, 3); }), "3DS Import failed - error reading file"},
    };
    for (const Case& c : cases) {
        // The fixture's Import does not clear the log, and two cases expect the same line, so
        // without this the later one could pass on the earlier one's text.
        importlog::Clear();
        EXPECT_EQ(Import(c.file), nullptr) << c.what;
        EXPECT_TRUE(importlog::Contains(c.line)) << c.what;
    }
    importlog::Clear();
    // Called directly, as the fixture's Import would first write the file that has to be missing.
    Import3dsState state;
    EXPECT_EQ(Import3ds(state, FromNativePath((folders.Root() / "missing.3ds").string()),
                        FromNativePath((folders.Root() / "out/m.bfm").string())),
              nullptr);
    EXPECT_TRUE(importlog::Contains("3DS Import failed - error reading file"));
}

TEST_F(Import3dsFile, TexturesAreCopiedNextToTheModelUnderItsName)
{
    // Plain text under a picture's name: the copy must match it byte for byte, and the import
    // succeeds although no picture can be decoded from it.
    DataFolders::WriteFile(folders.Root() / "in/bark.jpg", "not really a picture");
    const std::string file = t3ds::File([](Writer& w) {
        t3ds::Material(w, "Bark", 90, 60, 30, "bark.jpg");
        t3ds::Object(w, "Trunk", kTriangle, {{0, 1, 2}}, {{"Bark", {0}}});
    });
    std::unique_ptr<Model> model = Import(file, "in/trunk.3ds", "out/tree.bfm");
    ASSERT_NE(model, nullptr);
    // The prefix comes from the destination, tree.bfm, and not from the source, trunk.3ds:
    // bark.jpg becomes tree_bark.jpg in the model's folder.
    EXPECT_EQ(DataFolders::ReadFile(folders.Root() / "out/tree_bark.jpg"), "not really a picture");
}
