/*
 * Reads and writes model files from end to end. A tree of fixture specs is turned into the bytes
 * of a chosen version by fixture::Writer, ReadModel loads them into a Model, and the tests look at
 * the resulting parts, meshes, materials, bones and log lines. Versions below 105 are optimized on
 * load, which folds leaf parts into the root and merges meshes, so many expectations depend on the
 * version. WriteModel produces the newest version whatever was read, and comparing its bytes after
 * a second read shows that nothing was lost. Input that fails to read must leave the model without
 * a root.
 */
#include "render/tests/ModelFixtureWriter.h"
#include "render/tests/ModelTestSupport.h"

#include "core/MeshBuild.h"
#include "render/MeshData.h"
#include "render/Part.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Quads that share this exact material are merged when an old file loads, so tests change the name
// or colour to keep meshes apart.
fixture::MaterialSpec Red(const std::string& name = "paint")
{
    fixture::MaterialSpec m;
    m.name = name;
    m.color[0] = 1;
    m.color[1] = 0;
    m.color[2] = 0;
    return m;
}

// A root with two children: "a" with one red quad and "gate_l" (a role part) with a red quad
// moved up by 5.
fixture::PartSpec TwoChildren()
{
    fixture::PartSpec root;
    fixture::PartSpec a;
    a.name = "a";
    a.meshes.push_back(fixture::Quad());
    a.meshes.back().material = Red();
    fixture::PartSpec gate;
    gate.name = "gate_l";
    gate.matrix[13] = 5;
    gate.meshes.push_back(fixture::Quad(1));
    gate.meshes.back().material = Red();
    root.children = {a, gate};
    return root;
}

// Builds the raw skin bytes: one 16-byte BoneWeights per vertex, with the whole weight on one
// bone. Bone numbers start at 1 for the first name in the part's bone text, as the skinning test
// shows with matrices[1] for bones[0].
std::vector<uint8_t> SkinFor(int vertices, uint8_t bone)
{
    std::vector<uint8_t> skin;
    for (int i = 0; i < vertices; ++i) {
        BoneWeights w{1, 0, 0, {bone, 0, 0, 0}};
        const auto* p = reinterpret_cast<const uint8_t*>(&w);
        skin.insert(skin.end(), p, p + 16);
    }
    return skin;
}

} // namespace

TEST_F(ModelTest, EveryVersionReadsItsTreeMeshesAndMaterials)
{
    for (uint32_t version : {102u, 104u, 105u, 106u, 107u}) {
        SCOPED_TRACE(version);
        fixture::PartSpec root = TwoChildren();
        root.children[0].meshes[0].material.texture = "data\\region\\brick.jpg";
        // The checks below show what each version carries over: Cull and Pbr from 105 on, Clamp
        // and the texture matrix in 107 alone. Elsewhere the values come out as 1, 0.4, 0 and 1.
        root.children[0].meshes[0].material.flags = 0x1 | 0x2 | 0x4;
        root.children[0].meshes[0].material.pbr[1] = 0.7f;
        root.children[0].meshes[0].material.uv0[0] = 2;
        Model model(L"data\\test\\two.bfm");
        ASSERT_TRUE(ReadModel(model, fixture::Writer(version).File(root)));
        const Part& r = *model.Root();
        ASSERT_EQ(r.children.Count(), version < 105 ? 1 : 2);
        // "a" folds into the root in old files; the role part stays.
        const Part& gate = *r.children[r.children.Count() - 1];
        EXPECT_EQ(gate.name, L"gate_l");
        EXPECT_FLOAT_EQ(gate.world[13], 5);
        // Folding moves the mesh of "a" up to the root, so old files have it there as the first
        // mesh.
        const ModelMesh& first = version < 105 ? *r.meshes[0] : *r.children[0]->meshes[0];
        const Material& m = first.material;
        EXPECT_EQ(m.GetColorTexture()->name, L"data\\region\\brick.jpg");
        // A textured material is not coloured.
        EXPECT_FLOAT_EQ(m.GetColor()[1], 1);
        EXPECT_EQ(m.Cull, version >= 105 ? 0 : 1);
        EXPECT_EQ(m.Clamp, version == 107 ? 1 : 0);
        EXPECT_FLOAT_EQ(m.Pbr[1], version >= 105 ? 0.7f : 0.4f);
        EXPECT_FLOAT_EQ(m.UVMat0[0], version == 107 ? 2 : 1);
        EXPECT_EQ(first.data->VertexCount(), 4);
        EXPECT_EQ(first.data->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        // Old files get tangents computed; newer ones keep what they store (zeros here).
        EXPECT_EQ(first.data->tangents[0] != 0, version < 105);
        EXPECT_FALSE(first.data->hull.empty());
        EXPECT_FLOAT_EQ(gate.meshes[0]->material.GetColor()[0], 1);
        EXPECT_FLOAT_EQ(gate.meshes[0]->material.GetColor()[1], 0);
        EXPECT_TRUE(gate.meshes[0]->data->bvh.IsBuilt());

        // Written as the newest version, the model reads back as it was.
        const std::string written = WriteModel(model);
        // The first read may have changed the tree, but its written form must be stable: reading
        // it and writing it again gives the same bytes.
        Model back(L"back.bfm");
        ASSERT_TRUE(ReadModel(back, written));
        EXPECT_EQ(WriteModel(back), written);
        EXPECT_EQ(back.Root()->CountMeshes(), model.Root()->CountMeshes());
        EXPECT_EQ(back.Root()->children.Count(), r.children.Count());
        const ModelMesh& again = version < 105 ? *back.Root()->meshes[0] : *back.Root()->children[0]->meshes[0];
        EXPECT_EQ(again.data->tangents, first.data->tangents);
        EXPECT_EQ(again.data->hull, first.data->hull);
        EXPECT_TRUE(again.material.Equals(m, 2));
    }
}

TEST_F(ModelTest, OldFilesFoldLeafPartsAndMergeMaterials)
{
    fixture::PartSpec root;
    // Both leaves have the same material and no transform of their own, so their quads can become
    // one mesh.
    for (const char* name : {"x", "y"}) {
        fixture::PartSpec leaf;
        leaf.name = name;
        leaf.meshes.push_back(fixture::Quad(name[0] == 'x' ? 0.0f : 2.0f));
        leaf.meshes.back().material = Red();
        root.children.push_back(leaf);
    }
    fixture::PartSpec moved;
    moved.name = "moved";
    // A scale so close to 1 that a loose test for the identity would skip it. The vertex at x = 1
    // must still end up at 1.00002, which is checked below to 1e-7.
    moved.matrix[0] = 1 + 2e-5f;
    moved.meshes.push_back(fixture::Quad());
    moved.meshes.back().material = Red("other");
    moved.meshes.back().material.color[1] = 0.5f;
    root.children.push_back(moved);
    fixture::PartSpec keep;
    // A leaf like the others, but its name has a meaning to the program, so it must stay a part of
    // its own.
    keep.name = "NOCOL_top";
    keep.meshes.push_back(fixture::Quad());
    root.children.push_back(keep);

    Model model(L"old.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(104).File(root)));
    const Part& r = *model.Root();
    ASSERT_EQ(r.children.Count(), 1);
    EXPECT_EQ(r.children[0]->name, L"NOCOL_top");
    // x and y merged into one mesh of 8 vertices; "moved" kept its own material, transformed.
    ASSERT_EQ(r.meshes.Count(), 2);
    EXPECT_EQ(r.meshes[0]->data->VertexCount(), 8);
    // The second quad's indices are shifted by the 4 vertices of the first, so its first index,
    // number 6 in the list, changes from 0 to 4.
    EXPECT_EQ(r.meshes[0]->data->indices[6], 4u);
    EXPECT_NEAR(r.meshes[1]->data->vertices[1].position.x, 1 + 2e-5f, 1e-7);
    // Four quads of 2 triangles and 4 vertices go in. Three meshes come out: the two in the root
    // and the one that stays with NOCOL_top.
    EXPECT_TRUE(Logged("Optimizing old.bfm (meshes=4, tris=8, vertices=16)"));
    EXPECT_TRUE(Logged("Done optimizing (old meshes=4, new meshes=3)"));
    // The final meshes are full meshes: tangents and a picking tree.
    EXPECT_NE(r.meshes[0]->data->tangents[0], 0u);
    EXPECT_TRUE(r.meshes[0]->data->bvh.IsBuilt());

    // The same tree as version 105 keeps all four children, as the folding is only for older
    // files.
    Model newer(L"new.bfm");
    ASSERT_TRUE(ReadModel(newer, fixture::Writer(105).File(root)));
    EXPECT_EQ(newer.Root()->children.Count(), 4);
    EXPECT_FALSE(Logged("Optimizing new.bfm"));
}

TEST_F(ModelTest, PlaceholdersOfOldFilesTakeTheirNamesakesContent)
{
    fixture::PartSpec root;
    fixture::PartSpec source;
    source.name = "Lamp";
    source.flags = 0x80;
    source.matrix[14] = 3;
    source.meshes.push_back(fixture::Quad());
    fixture::PartSpec placeholder;
    // Differs from "Lamp" in case only, so the search for the namesake must ignore case.
    placeholder.name = "LAMP";
    // This flag marks a placeholder: a part stored without content that borrows it from another
    // part.
    placeholder.flags = 0x20;
    placeholder.meshCountOverride = 3; // never read for a placeholder
    fixture::PartSpec lonely;
    lonely.name = "nothing_like_it";
    lonely.flags = 0x20;
    root.children = {source, placeholder, lonely};
    // Stored behind both placeholders, so it is only found intact if the reader is still at the
    // right place in the stream after them.
    fixture::PartSpec after;
    after.name = "after";
    after.flags = 0x100;
    root.children.push_back(after);

    Model model(L"p.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(104).File(root)));
    const Part& r = *model.Root();
    // The placeholder without a namesake stays empty and, having no role, folds away.
    ASSERT_EQ(r.children.Count(), 3);
    const Part& filled = *r.children[1];
    EXPECT_EQ(filled.name, L"LAMP");
    // The placeholder keeps its own spelling of the name but takes over the source's matrix and
    // meshes.
    EXPECT_FLOAT_EQ(filled.local[14], 3);
    EXPECT_EQ(filled.meshes.Count(), 1);
    // Once filled it is an ordinary part, so the flag has to be gone.
    EXPECT_EQ(filled.flags & Part::Placeholder, 0u);
    EXPECT_EQ(filled.DetailLevel(), 0);
    EXPECT_EQ(r.children[2]->name, L"after");

    // Version 106 keeps placeholders as empty nodes.
    Model v106(L"p6.bfm");
    ASSERT_TRUE(ReadModel(v106, fixture::Writer(106).File(root)));
    EXPECT_EQ(v106.Root()->children[1]->meshes.Count(), 0);
}

TEST_F(ModelTest, NamesFlagsAndMirroring)
{
    fixture::PartSpec root;
    fixture::PartSpec glass;
    // The name is reduced to the role in it: "Window_FX_Glass_2" reads back as "glass" and stays
    // visible, while "Fx_smoke" below is hidden.
    glass.name = "Window_FX_Glass_2";
    glass.flags = 0x80 | 0x100;
    fixture::PartSpec hidden;
    hidden.name = "Fx_smoke";
    fixture::PartSpec mirror;
    mirror.name = "mirror";
    // A negative x axis turns the triangles inside out, so the reader reverses each one: (0, 1, 2)
    // becomes (2, 1, 0) and (0, 2, 3) becomes (3, 2, 0).
    mirror.matrix[0] = -1;
    mirror.meshes.push_back(fixture::Quad());
    fixture::PartSpec longName;
    // The name fills its 256-byte field, so the reader has to stop at the field's width and cannot
    // rely on a terminator.
    longName.name = std::string(256, 'n'); // no zero byte inside the field
    root.children = {glass, hidden, mirror, longName};
    Model model(L"n.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(105).File(root)));
    const Part& r = *model.Root();
    EXPECT_EQ(r.children[0]->name, L"glass");
    EXPECT_TRUE(r.children[0]->IsVisible());
    EXPECT_EQ(r.children[0]->DetailLevel(), 0);
    EXPECT_FALSE(r.children[1]->IsVisible());
    EXPECT_EQ(r.children[2]->meshes[0]->data->indices, (std::vector<uint32_t>{2, 1, 0, 3, 2, 0}));
    EXPECT_EQ(r.children[3]->name.size(), 256u);
    // Written and read again, the mirrored part's triangles do not flip back.
    Model again(L"n2.bfm");
    ASSERT_TRUE(ReadModel(again, WriteModel(model)));
    EXPECT_EQ(again.Root()->children[2]->meshes[0]->data->indices, (std::vector<uint32_t>{2, 1, 0, 3, 2, 0}));
}

TEST_F(ModelTest, TheFuzzSeedsOfSoundFilesRead)
{
    // The seeds lie beside the tests' own sources.
    const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz/corpus/ModelFileFuzz";
    // The path comes from where the sources were at build time, so the test is skipped when it
    // runs without them.
    if (!std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no seeds at " << corpus;
    int sound = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Model model(L"seed.bfm");
        // A seed's file name tells whether it should read: cut-off files, huge counts and version
        // 108 must fail, and every other seed must succeed. New seeds have to follow this naming.
        const bool broken = name.find("truncated") != std::string::npos || name.find("huge") != std::string::npos ||
                            name.find("v108") != std::string::npos;
        EXPECT_EQ(ReadModel(model, bytes), !broken) << name;
        sound += broken ? 0 : 1;
    }
    // Guards against a nearly empty folder, where the loop would pass without having tested much.
    EXPECT_GE(sound, 6);
}

TEST_F(ModelTest, HeadersOutsideTheVersionsAreRefused)
{
    const fixture::PartSpec root = TwoChildren();
    struct Case
    {
        uint32_t version;
        uint32_t magic;
    };
    // 101 and 108 lie just outside the versions 102 to 107 read elsewhere in these tests, 200 far
    // beyond. The last case has a good version but a magic number that is off by one.
    for (const Case c : {Case{101, 0x11111111}, Case{108, 0x11111111}, Case{200, 0x11111111}, Case{107, 0x11111112}}) {
        SCOPED_TRACE(c.version);
        // Without this the message of an earlier case would satisfy the check below.
        Lines().clear();
        // The message names the file only, so the "*opt" behind it must have been cut off.
        Model model(L"data\\bad.bfm*opt");
        EXPECT_FALSE(ReadModel(model, fixture::Writer(c.version).File(root, c.magic)));
        EXPECT_TRUE(Logged("data\\bad.bfm is not a valid model"));
        EXPECT_EQ(model.Root(), nullptr);
    }
    Model empty(L"empty.bfm");
    // A stream without a single byte has no header to check and must fail as well.
    EXPECT_FALSE(ReadModel(empty, ""));
}

TEST_F(ModelTest, BrokenCountsAndIndicesFailTheRead)
{
    struct Case
    {
        const char* what;
        // Each case damages a fresh copy of the same sound tree, so exactly one thing is wrong per
        // read.
        void (*breakIt)(fixture::PartSpec&);
    };
    // The counts are far larger than the data behind them, so they must be checked before anything
    // is sized by them. The index cases probe the limits: four vertices allow indices 0 to 3, so 4
    // is the first bad one, and bone number 2 needs two names where the text has one.
    const Case cases[] = {
        {"vertex count beyond the stream", [](fixture::PartSpec& r) { r.children[0].meshes[0].vertexCountOverride = 0x7FFFFFFF; }},
        {"mesh count beyond the stream", [](fixture::PartSpec& r) { r.children[0].meshCountOverride = 0x40000000; }},
        {"child count beyond the stream", [](fixture::PartSpec& r) { r.childCountOverride = 0xFFFFFFF; }},
        {"vertex index out of range", [](fixture::PartSpec& r) { r.children[0].meshes[0].indices[4] = 4; }},
        {"hull index out of range", [](fixture::PartSpec& r) { r.children[0].meshes[0].hull = {0, 9}; }},
        {"bone number without its bone",
         [](fixture::PartSpec& r) { r.children[0].meshes[0].skin = SkinFor(4, 2); r.children[0].boneText = "a"; }},
        {"bone text beyond the stream", [](fixture::PartSpec& r) { r.children[1].boneText.clear(); r.children[1].name = "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::PartSpec root = TwoChildren();
        c.breakIt(root);
        std::string bytes = fixture::Writer(107).File(root);
        // The spec has no override for this length, so the finished bytes are patched. The part
        // was renamed to "x" so that its record can be found.
        if (std::string(c.what) == "bone text beyond the stream") {
            // Claim a bone text of 1 MB in the last part record.
            const uint32_t huge = 1u << 20;
            // Looks for the name as stored, padded with zeros to 256 bytes. Searching from the end
            // finds the last record.
            const size_t at = bytes.rfind(std::string("x") + std::string(255, '\0'));
            ASSERT_NE(at, std::string::npos);
            // The length of the bone text follows the 256-byte name and the 64 bytes of the
            // matrix, at offset 320 of the record.
            std::memcpy(&bytes[at + 256 + 64], &huge, 4);
        }
        Model model(L"broken.bfm");
        EXPECT_FALSE(ReadModel(model, bytes));
        // A tree that was partly read must not stay behind, even when the damage lies deep inside
        // it.
        EXPECT_EQ(model.Root(), nullptr);
    }
}

TEST_F(ModelTest, PartTreesDeeperThanTheReaderFollowsFail)
{
    // The root counts as the first level: 256 nested parts are the most the reader accepts, and
    // one more fails.
    for (int depth : {256, 257}) {
        SCOPED_TRACE(depth);
        fixture::PartSpec root;
        fixture::PartSpec* at = &root;
        for (int i = 1; i < depth; ++i) {
            // The pointer stays valid as the tree grows, because each level gets a single child
            // and its vector is not touched again.
            at->children.emplace_back();
            at = &at->children.back();
        }
        Model model(L"deep.bfm");
        EXPECT_EQ(ReadModel(model, fixture::Writer(107).File(root)), depth == 256);
    }
}

TEST_F(ModelTest, TooManyBonesFailTheReadInsteadOfEndingTheProgram)
{
    // The skin uses one matrix more than there are names, so 119 names need 120 and just fit,
    // while 120 names need 121 and are refused, with the log giving that number.
    for (int names : {119, 120}) {
        SCOPED_TRACE(names);
        fixture::PartSpec root;
        fixture::PartSpec skinned;
        skinned.name = "body";
        // Names are separated by a carriage return. There is none after the last, as it would add
        // an empty bone to the count.
        for (int i = 0; i < names; ++i)
            skinned.boneText += "bone" + std::to_string(i) + (i + 1 < names ? "\r" : "");
        skinned.meshes.push_back(fixture::Quad());
        skinned.meshes.back().skin = SkinFor(4, 1);
        root.children.push_back(skinned);
        Lines().clear();
        Model model(L"bones.bfm");
        EXPECT_EQ(ReadModel(model, fixture::Writer(107).File(root)), names == 119);
        EXPECT_EQ(Logged("Model bones.bfm: 121 bones exceeds max of 120"), names == 120);
    }
}

TEST_F(ModelTest, SkinnedModelsResolveBonesAndFixTheirShaders)
{
    fixture::PartSpec root;
    fixture::PartSpec bone;
    bone.name = "Arm";
    // With the identity as its inverse bind matrix, the bone's skinning matrix is simply its own
    // placement, a shift of 4 along x.
    bone.inverseBind = std::vector<float>(kIdentityMatrix.m, kIdentityMatrix.m + 16);
    bone.matrix[12] = 4;
    fixture::PartSpec body;
    body.name = "body";
    // The spaces are trimmed and the case is ignored when the name is matched to the part "Arm".
    // The carriage return at the end opens a second, empty name, which is why two bones are
    // expected.
    body.boneText = " arm \r";
    body.meshes.push_back(fixture::Quad());
    body.meshes.back().skin = SkinFor(4, 1);
    fixture::PartSpec fur;
    fur.name = "fur";
    fur.meshes.push_back(fixture::Quad());
    // This material name asks for the fur shader, but the part has no skin data for it.
    fur.meshes.back().material.name = "shader_fur3";
    root.children = {bone, body, fur};
    Model model(L"skin.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(106).File(root)));
    EXPECT_TRUE(model.flags & Model::Skinned);
    const Part& r = *model.Root();
    // The bone part has no meshes: hidden.
    EXPECT_FALSE(r.children[0]->IsVisible());
    const PartSkin& skin = *r.children[1]->skin;
    ASSERT_EQ(skin.bones.size(), 2u);
    EXPECT_EQ(skin.bones[0].name, L"arm");
    EXPECT_EQ(skin.bones[0].part, r.children[0]);
    EXPECT_EQ(skin.bones[1].name, L"");
    // Two bones and one extra: matrix 0 belongs to no named bone, so bones[0] uses matrices[1].
    EXPECT_EQ(skin.matrices.size(), 3u);
    // The bone's shift is expected in the skin matrices only after this call, which computes them
    // from the parts' current placement.
    model.UpdateMatrices();
    EXPECT_FLOAT_EQ(skin.matrices[1][12], 4);
    // The material did not ask for it: having skin data is what selects the skin shader.
    EXPECT_EQ(r.children[1]->meshes[0]->material.GetShader(), SkinShader);
    // Fur without skin data goes back to the plain mesh shader.
    EXPECT_EQ(r.children[2]->meshes[0]->material.GetShader(), MeshShader);
    EXPECT_FLOAT_EQ(r.children[2]->meshes[0]->material.Pbr[1], 0.4f);
    // Skinned bounds come from the bone matrices: the quad moved by 4.
    const Box3& box = model.GetBounds();
    // The skinned quad spans 0 to 1 and the bone moves it to 4 to 5. The fur quad stays at 0 to 1,
    // so together they reach from 0 to 5.
    EXPECT_FLOAT_EQ(box.minX, 0);
    EXPECT_FLOAT_EQ(box.maxX, 5);
}

TEST_F(ModelTest, ALoadedModelWrittenAsTheNewestVersionReadsBackEqual)
{
    // Fills as many optional blocks as possible, such as tangents, hull, morphs, wind, skin and
    // inverse bind, so that one the writer forgets or puts out of order shows up.
    fixture::PartSpec root = TwoChildren();
    root.name = "root";
    fixture::MeshSpec& mesh = root.children[0].meshes[0];
    mesh.material.texture = "data\\region\\brick.jpg";
    // The ending ",rc" makes this a rough cut material, which the type and save name at the end of
    // the test confirm.
    mesh.material.name = "Stone,rc";
    // Values no computation would give, so tangents that were recalculated instead of stored would
    // be noticed.
    mesh.tangents = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    mesh.hull = {0, 1, 2, 3};
    // Two morphs of 12 floats each, three for every one of the 4 vertices.
    mesh.morphs = {std::vector<float>(12, 0.5f), std::vector<float>(12, -1.0f)};
    mesh.nodeTree = true;
    fixture::MeshSpec windy = fixture::Quad(3);
    windy.wind.assign(16, 0.25f);
    windy.material = Red("leaf");
    root.children[0].meshes.push_back(windy);
    root.children[1].flags = 0x100;
    fixture::PartSpec bone;
    bone.name = "Arm";
    bone.inverseBind = std::vector<float>(kIdentityMatrix.m, kIdentityMatrix.m + 16);
    // Not the identity, so the matrix's content matters when the written bytes are compared.
    bone.inverseBind[13] = -2;
    bone.meshes.push_back(fixture::Quad(7));
    fixture::PartSpec body;
    body.name = "body";
    body.boneText = "Arm";
    body.meshes.push_back(fixture::Quad());
    body.meshes.back().skin = SkinFor(4, 1);
    root.children.push_back(bone);
    root.children.push_back(body);

    Model first(L"a.bfm");
    ASSERT_TRUE(ReadModel(first, fixture::Writer(106).File(root)));
    // Values only the newest version stores.
    Material& set = first.Root()->children[0]->meshes[0]->material;
    // Set on the loaded model, because the version 106 file it came from cannot supply them. They
    // reach the second model only through the written file.
    set.ShaderParm = 0.25f;
    set.NoPbrTex = 1;
    set.Clamp = 1;
    set.UVMat1[3] = 0.5f;
    const std::string written = WriteModel(first);
    Model second(L"b.bfm");
    ASSERT_TRUE(ReadModel(second, written));
    EXPECT_EQ(WriteModel(second), written);

    // Both lists start with the root and are filled in the same order, so equal positions mean
    // corresponding parts.
    std::vector<Part*> a{first.Root()}, b{second.Root()};
    first.Root()->CollectDescendants(a);
    second.Root()->CollectDescendants(b);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->name, b[i]->name);
        EXPECT_EQ(a[i]->flags, b[i]->flags);
        // Compares the 16 floats bit by bit: matrices must be stored unrounded.
        EXPECT_EQ(0, std::memcmp(a[i]->local.m, b[i]->local.m, 64));
        EXPECT_EQ(a[i]->inverseBind != nullptr, b[i]->inverseBind != nullptr);
        EXPECT_EQ(a[i]->skin != nullptr, b[i]->skin != nullptr);
        ASSERT_EQ(a[i]->meshes.Count(), b[i]->meshes.Count());
        for (int k = 0; k < a[i]->meshes.Count(); ++k) {
            const ModelMesh& ma = *a[i]->meshes[k];
            const ModelMesh& mb = *b[i]->meshes[k];
            EXPECT_TRUE(ma.material.Equals(mb.material, 2));
            EXPECT_EQ(ma.material.GetSaveName(), mb.material.GetSaveName());
            EXPECT_EQ(ma.material.type, mb.material.type);
            EXPECT_EQ(ma.data->tangents, mb.data->tangents);
            EXPECT_EQ(ma.data->indices, mb.data->indices);
            EXPECT_EQ(ma.data->skin, mb.data->skin);
            EXPECT_EQ(ma.data->wind, mb.data->wind);
            EXPECT_EQ(ma.data->hull, mb.data->hull);
            EXPECT_EQ(ma.data->MorphCount(), mb.data->MorphCount());
        }
    }
    const Material& stone = second.Root()->children[0]->meshes[0]->material;
    EXPECT_EQ(stone.type, kMaterialRoughCut);
    EXPECT_EQ(stone.GetSaveName(), L"roughcut");
    EXPECT_EQ(stone.NoPbrTex, 1);
    EXPECT_EQ(stone.Clamp, 1);
    EXPECT_FLOAT_EQ(stone.ShaderParm, 0.25f);
    EXPECT_FLOAT_EQ(stone.UVMat1[3], 0.5f);
    EXPECT_EQ(second.Root()->children[0]->meshes[0]->data->MorphCount(), 2);
    EXPECT_EQ(second.Root()->children[0]->meshes[1]->material.GetShader(), HDPlantShader);
    // The bone must point into the second model's own tree, where "Arm" is child 2 and "body"
    // child 3.
    EXPECT_EQ(second.Root()->children[3]->skin->bones[0].part, second.Root()->children[2]);
    EXPECT_TRUE(second.flags & Model::Skinned);
}

TEST_F(ModelTest, AFailedWriteIsReported)
{
    Model model(L"m.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(107).File(TwoChildren())));
    const std::string whole = WriteModel(model);
    // A stream that takes only so many bytes.
    class ShortStream : public DynMemStream
    {
    public:
        explicit ShortStream(uint64_t room) : m_room(room) {}
        uint64_t Write(const void* buffer, uint64_t count) override
        {
            // Stores what fits and returns that shorter count, without any other signal. Write can
            // only notice the failure by comparing the returned count with what it asked for.
            const uint64_t n = std::min(count, m_room);
            m_room -= n;
            return DynMemStream::Write(buffer, n);
        }

    private:
        uint64_t m_room;
    };
    // The space runs out at once, after a few bytes, further in, and one byte before the end. The
    // last case catches a writer that ignores the result of its final write.
    for (uint64_t room : {uint64_t(0), uint64_t(11), uint64_t(400), uint64_t(whole.size() - 1)}) {
        ShortStream stream(room);
        EXPECT_FALSE(model.Write(stream, nullptr)) << room;
    }
    // With exactly enough room the write succeeds, so the failures above were due to the missing
    // space alone.
    ShortStream enough(whole.size());
    EXPECT_TRUE(model.Write(enough, nullptr));
}

TEST_F(ModelTest, WriteFileReplacesTheFileItNamesOrLeavesItAsItWas)
{
    Model model(L"m.bfm");
    ASSERT_TRUE(ReadModel(model, fixture::Writer(107).File(TwoChildren())));
    const std::string whole = WriteModel(model);
    const std::filesystem::path folder = DataFoldersFor().Root() / "prog/data/models";
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "tree.bfm";
    // An older file is put in place first, so the write has to replace something and a failed one
    // has something to preserve.
    DataFolders::WriteFile(target, "an older model");
    const auto names = [&folder] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        return found;
    };

    // A full path in the program's form and one relative to the program folder.
    EXPECT_TRUE(model.WriteFile(FromNativePath(target.string()), nullptr));
    EXPECT_EQ(DataFolders::ReadFile(target), whole);
    EXPECT_EQ(names(), std::vector<std::string>{"tree.bfm"}); // no temporary file left
    // Puts the old content back. Otherwise the next check would pass on the result of the first
    // write.
    DataFolders::WriteFile(target, "an older model");
    EXPECT_TRUE(model.WriteFile(L"data\\models\\tree.bfm", nullptr));
    EXPECT_EQ(DataFolders::ReadFile(target), whole);

    // A folder that cannot be written (a file stands where a folder of the path should be, which
    // even root cannot write through): failure, said why, and the older file untouched.
    DataFolders::WriteFile(target, "an older model");
    // A plain file used as a folder name. The system reports it as "Not a directory", and the log
    // must carry that reason together with the full path.
    const std::filesystem::path blocked = folder / "blocked";
    DataFolders::WriteFile(blocked, "x");
    EXPECT_FALSE(model.WriteFile(FromNativePath((blocked / "tree.bfm").string()), nullptr));
    EXPECT_TRUE(Logged("Error writing " + (blocked / "tree.bfm").string() + ": Not a directory"));
    // Takes away the right to create or rename entries in the folder, while the model file itself
    // stays writable. A writer that opened the target in place would still succeed here.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asked after the change, because the answer depends on the user running the test. Where the
    // folder is writable all the same, the write is skipped so that the old content still stands
    // for the check below.
    const bool unwritable = access(folder.c_str(), W_OK) != 0; // root writes anyway
    if (unwritable) {
        EXPECT_FALSE(model.WriteFile(FromNativePath(target.string()), nullptr));
    }
    // Must come before the steps below, which create more files in this folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(DataFolders::ReadFile(target), "an older model");
    // Only tree.bfm and the file "blocked": the failed writes left no temporary file behind.
    EXPECT_EQ(names().size(), 2u);

    // A link planted at the model's name is replaced, never written through: the file it
    // points at stays as it was.
    const std::filesystem::path outside = DataFoldersFor().Root() / "outside.txt";
    DataFolders::WriteFile(outside, "not a model");
    const std::filesystem::path linked = folder / "linked.bfm";
    std::filesystem::create_symlink(outside, linked);
    EXPECT_TRUE(model.WriteFile(FromNativePath(linked.string()), nullptr));
    EXPECT_EQ(DataFolders::ReadFile(outside), "not a model");
    // symlink_status looks at the entry itself, while the plain query would follow a link and
    // report on its target. So this proves the link is gone and a real file has taken its place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(linked)));
    EXPECT_EQ(DataFolders::ReadFile(linked), whole);
}
