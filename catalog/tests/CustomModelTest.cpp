// Custom models: keys and the model blob, placement and its limits, the editable mesh made from
// the model and the model's meshes made again from it, point and polygon edits with their
// snapshots, mirroring and the shading commands.
#include "app/App.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelCmds.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/PickQuery.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/DataStream.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Texture.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns the first mesh that Finish makes for the box, or null when it makes none. The box goes
// in untransformed, so its coordinates are already those of the model.
ModelMesh* BoxMesh(const Box3& box, const Material& material)
{
    Mesh mesh;
    mesh.AddBox(box, kIdentityMatrix, 1.0f, true);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material, true, true);
    return made.empty() ? nullptr : made.front();
}

// The fixture owns its models itself: a test may add one to the scene, but the unique_ptr in owned
// still deletes it. Models made through App::CreateControl stay out of this list and are destroyed
// through App instead.
class CustomModelTest : public DesignFixture
{
protected:
    void TearDown() override
    {
        // A model still in the scene's list has to leave it before its unique_ptr deletes it, or
        // the scene would keep a dangling pointer. This runs ahead of the base TearDown because it
        // still uses the scene.
        for (auto& m : owned)
            if (m->HasState(Object::StateInList))
                scene->RemoveObject(m.get());
        owned.clear();
        DesignFixture::TearDown();
    }
    // Makes a model standing at the origin, by default a unit cube resting on y = 0.
    // UpdateTransform follows Place so that a test can ask for world positions at once. The
    // returned pointer stays good when owned grows, since the vector moves only the unique_ptrs.
    CustomModel* MakeBox(const Box3& box = {-0.5f, 0, -0.5f, 0.5f, 1, 0.5f})
    {
        owned.push_back(std::make_unique<CustomModel>());
        CustomModel* m = owned.back().get();
        m->SetMeshes({BoxMesh(box, PlainMaterial(0.5f, 0.5f, 0.5f))});
        m->Place({0, 0, 0}, 0);
        m->UpdateTransform();
        return m;
    }
    std::vector<std::unique_ptr<CustomModel>> owned;
};

void ExpectVec(const Vec3& v, float x, float y, float z, float tolerance = 1e-3f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Counts the triangles of the render model, not those of the editable mesh in tris, so after an
// edit it shows the change only once RebuildMeshes has run. A model without a root counts as 0.
int CountTriangles(const CustomModel& m)
{
    const Model* model = m.GetModel();
    return model && model->Root() ? model->Root()->CountTriangles() : 0;
}

} // namespace

TEST(CustomModelDefaults, TitleRowNamesTheClass)
{
    CustomModel::RegisterDefaults();
    const PropList& table = CustomModel::DefaultProps();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].id, 11);
    EXPECT_EQ(table[0].value, L"Add Custom Model");
}

TEST_F(CustomModelTest, KeysFollowTheObjectKeysAndTheBlobReadsBackEqual)
{
    // The box is off centre only in height, so its middle is (0, (0 + 8) / 2, 0); this is where
    // the RotOrigin=0,4,0 expected below comes from.
    CustomModel* m = MakeBox({-10, 0, -5, 10, 8, 5});
    m->pos = {12.5f, 0, -3};
    m->elevation = 6;
    m->angles = {0, 45, 0};
    m->scale = {120, 100, 50};
    m->scaleEvenly = false;
    m->mirror = 4;
    PersistStream out;
    m->Save(out);
    const std::wstring text = out.Text();
    const size_t shadow = text.find(L"PlanShadowOffset");
    ASSERT_NE(shadow, std::wstring::npos);
    size_t at = shadow;
    // Each search starts where the key before it was found, so this checks the order of the keys
    // as well as their presence. A missing key leaves the position alone, and the keys after it
    // are still tested.
    for (const wchar_t* key : {L"Pos=12.5,0,-3", L"RotOrigin=0,4,0", L"Scale=120,100,50", L"Angles=0,45,0",
                               L"Elevation=6", L"ScaleEvenly=0", L"Mirror=4", L"NumBytes=", L"UCNumBytes=",
                               L"Data0="}) {
        const size_t next = text.find(key, at);
        EXPECT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        if (next != std::wstring::npos)
            at = next;
    }
    // The data lines are upper-case hexadecimal, 256 bytes (512 characters) a line.
    const size_t data = text.find(L"Data0=");
    ASSERT_NE(data, std::wstring::npos);
    // Data0= is six characters long, and the value runs up to the carriage return.
    const std::wstring line = text.substr(data + 6, text.find(L'\r', data) - data - 6);
    // Only a first line that is followed by another has to be full. With a single data line the
    // length is compared with itself, so a short blob passes.
    EXPECT_EQ(line.size(), text.find(L"Data1=") != std::wstring::npos ? 512u : line.size());
    EXPECT_EQ(line.find_first_not_of(L"0123456789ABCDEF"), std::wstring::npos);

    CustomModel back;
    PersistStream in(text);
    back.Load(in);
    ExpectVec(back.pos, 12.5f, 0, -3);
    ExpectVec(back.rotOrigin, 0, 4, 0);
    ExpectVec(back.scale, 120, 100, 50);
    ExpectVec(back.angles, 0, 45, 0);
    EXPECT_FLOAT_EQ(back.elevation, 6);
    EXPECT_FALSE(back.scaleEvenly);
    EXPECT_EQ(back.mirror, 4u);
    ASSERT_NE(back.GetModel(), nullptr);
    ASSERT_NE(back.GetModel()->Root(), nullptr);
    EXPECT_EQ(back.GetModel()->Root()->name, L"CustomModel");
    // Six sides of two triangles each. The load restores the render model alone; the editable
    // triangles appear only when BuildTris is called, hence the check of HasTris after it.
    EXPECT_EQ(CountTriangles(back), 12);
    EXPECT_FALSE(back.HasTris());
}

TEST_F(CustomModelTest, MissingKeysAndMissingBlob)
{
    // No "Scale", "ScaleEvenly", "Mirror" and no blob.
    CustomModel m;
    // Set before the load, so the absent key must not switch it off.
    m.scaleEvenly = true;
    PersistStream in(std::wstring(L"Pos=1,2,3\r\nRotOrigin=0,5,0\r\nAngles=0,10,0\r\nElevation=7\r\n"));
    m.Load(in);
    // Scales are percentages, and 100 is what an absent key stands for.
    ExpectVec(m.scale, 100, 100, 100);
    EXPECT_TRUE(m.scaleEvenly);
    EXPECT_EQ(m.mirror, 0u);
    ExpectVec(m.pos, 1, 2, 3);
    EXPECT_FLOAT_EQ(m.elevation, 7);
    // A missing blob is logged as an error, yet the placement that was read stays and the model
    // pointer is still not null.
    EXPECT_TRUE(LogContains("Error reading custom model from stream"));
    ASSERT_NE(m.GetModel(), nullptr);
}

TEST_F(CustomModelTest, OversizedBlobIsRefusedWithoutReading)
{
    // The first two cases claim two billion bytes, one in each of the size keys. The third claims
    // 900 while Data0 holds eight hexadecimal digits, which are 4 bytes.
    for (const wchar_t* sizes : {L"NumBytes=2000000000\r\nUCNumBytes=0\r\n", L"NumBytes=10\r\nUCNumBytes=2000000000\r\n",
                                 L"NumBytes=900\r\nUCNumBytes=0\r\n"}) {
        CustomModel m;
        PersistStream in(std::wstring(L"Pos=4,0,4\r\n") + sizes + L"Data0=00112233\r\nNext=1\r\n");
        m.Load(in);
        ExpectVec(m.pos, 4, 0, 4);
        std::wstring next;
        // The key behind the blob must still be readable, so refusing the blob may not spoil the
        // stream for whatever is loaded next.
        EXPECT_TRUE(in.ReadValue(L"Next", next)) << std::wstring(sizes).size();
    }
}

TEST_F(CustomModelTest, ScaleRotateAndMoveLimits)
{
    CustomModel* m = MakeBox();
    struct ScaleCase
    {
        bool even;
        Vec3 delta;
        Vec3 expected;
    };
    // The delta is a fraction of the starting scale: 100 * (1 + 0.2) = 120 and 100 * (1 - 0.5) =
    // 50. With even scaling the 0.2 goes to all three axes. The last two cases reach the limits:
    // 100 * 0.0005 = 0.05 is raised to 0.1, and 100 * 6 = 600 is cut to 500.
    const ScaleCase scales[] = {
        {false, {0.2f, 0, -0.5f}, {120, 100, 50}},
        {true, {0.2f, 0, -0.5f}, {120, 120, 120}},
        {false, {-0.9995f, -0.9995f, -0.9995f}, {0.1f, 0.1f, 0.1f}},
        {false, {5, 5, 5}, {500, 500, 500}},
    };
    for (const ScaleCase& c : scales) {
        m->scaleEvenly = c.even;
        // The starting scale is passed in as 100 each time, so the result of one case does not
        // build up into the next.
        m->Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, {100, 100, 100}, c.delta);
        ExpectVec(m->scale, c.expected.x, c.expected.y, c.expected.z);
    }
    // Starting at 170 degrees, a turn of -30 gives 200, which is stored wrapped as 200 - 360 =
    // -160.
    m->Rotate(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, 170 * 0.017453292f, -30 * 0.017453292f);
    EXPECT_NEAR(m->angles.y, -160, 1e-3);
    // The start is 0 and the delta 3650, beyond the limit of 3600 either way. Snapping, the last
    // argument, is off here so that only the limit acts.
    m->Translate(kIdentityMatrix, {0, 0, 0}, {0, 3650, 0}, true, false);
    EXPECT_FLOAT_EQ(m->elevation, 3600);
    m->Translate(kIdentityMatrix, {0, 0, 0}, {0, -3650, 0}, true, false);
    EXPECT_FLOAT_EQ(m->elevation, -3600);
    // Within the snap tolerance of the resting elevation the model lands exactly on it.
    m->scale = {100, 100, 100};
    // The scale cases left the model at 500 percent. The transform is brought up to date with the
    // reset scale before groundElevation is read, as the resting height is taken from there.
    m->UpdateTransform();
    const float rest = m->groundElevation;
    // Half a unit above the resting elevation would give rest + 0.5; with snapping on it must come
    // out as rest itself.
    m->Translate(kIdentityMatrix, {0, rest, 0}, {0, 0.5f, 0}, true, true);
    EXPECT_FLOAT_EQ(m->elevation, rest);
}

TEST_F(CustomModelTest, RebuildLeavesNothingPendingAndDoesNothingWhileEdited)
{
    CustomModel* m = MakeBox();
    scene->AddObject(m);
    Settle();
    // Once the scene has settled no change bit may remain, otherwise the object would go on asking
    // for rebuilds.
    EXPECT_EQ(m->GetChangeMask(), 0u);
    const Mat4 before = m->GetTransform();
    // Between BeginEdit and EndEdit a Rebuild must leave the transform as it was, even though pos
    // has moved by 50 in x and z. The two calls have to be paired, so the edit is closed before
    // the fixture removes the model.
    m->BeginEdit();
    m->pos = {50, 0, 50};
    m->Rebuild();
    EXPECT_TRUE(Mat4NearlyEqual(before, m->GetTransform(), 1e-6f));
    m->EndEdit();
}

TEST_F(CustomModelTest, EditableMeshSkipsEffectPartsAndReadsMaterials)
{
    owned.push_back(std::make_unique<CustomModel>());
    // The part tree is put together by hand here instead of through SetMeshes, because the test
    // needs its own part names and a material type of its choice.
    CustomModel* m = owned.back().get();
    Model* model = m->GetModel();
    ASSERT_NE(model, nullptr);
    auto* root = new Part(L"CustomModel", model);
    // "body": two triangles sharing one edge.
    std::vector<MeshVertex> quad = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                    {{1, 0, 0}, {0, 1, 0}, 1, 0},
                                    {{1, 0, 1}, {0, 1, 0}, 1, 1},
                                    {{0, 0, 1}, {0, 1, 0}, 0, 1}};
    Material rough = PlainMaterial(1, 1, 1);
    rough.type = kMaterialRoughFace;
    auto* body = new Part(L"body", model);
    // The triangles 0-2-1 and 0-3-2 meet along the edge from 0 to 2, so the four corners should
    // become four points and not six.
    body->AddMeshes({CreateModelMesh(rough, {0, 2, 1, 0, 3, 2}, quad, true)});
    auto* smoke = new Part(L"fx_smoke", model);
    smoke->AddMeshes({BoxMesh({0, 0, 0, 1, 1, 1}, PlainMaterial(1, 1, 1))});
    root->AddChild(body);
    root->AddChild(smoke);
    model->SetRoot(root);
    m->BuildTris();
    // The box under fx_smoke would add twelve triangles; two in all shows that the part was left
    // out. This has to be an ASSERT because tris[0] is read below.
    ASSERT_EQ(m->tris.size(), 2u);
    EXPECT_EQ(m->vertices.size(), 4u);
    // Both rough flags are masked out together, so the check also fails if RoughCut is set beside
    // RoughFace.
    EXPECT_EQ(m->tris[0]->flags & (CustomModelTri::RoughCut | CustomModelTri::RoughFace), uint32_t(CustomModelTri::RoughFace));
}

TEST_F(CustomModelTest, GroupsBuildInBatchesOfEightFourTwoAndOne)
{
    struct Case
    {
        int groups;
        std::vector<int> batches;
    };
    // The number of groups is split greedily into the largest batch that still fits: 9 is 8 + 1, 7
    // is 4 + 2 + 1 and 3 is 2 + 1.
    const Case cases[] = {{1, {1}}, {9, {8, 1}}, {7, {4, 2, 1}}, {3, {2, 1}}};
    for (const Case& c : cases) {
        CustomModel* m = MakeBox();
        // The rows differ only in metallic, i % groups times 10. With nine groups, triangles 0, 9
        // share the value 0, 1, 10 share 10 and 2, 11 share 20, while the other six values have
        // one triangle each.
        m->BuildTris();
        // The box's twelve triangles spread over the groups by their metallic value.
        for (size_t i = 0; i < m->tris.size(); ++i)
            m->tris[i]->metallic = float(int(i) % c.groups) * 10;
        m->RebuildMeshes();
        EXPECT_EQ(m->lastBatches, c.batches) << c.groups;
        // Each group becomes one mesh, however the groups were batched, and twelve triangles could
        // not fill more than twelve groups.
        EXPECT_EQ(m->GetModel()->Root()->CountMeshes(), std::min(c.groups, 12)) << c.groups;
        EXPECT_EQ(CountTriangles(*m), 12);
    }
}

TEST_F(CustomModelTest, KeysThatNeverSplitAndBothSides)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    // Selection and custom mapping are editing state and no part of the material key, and 5e-6 of
    // metallic is inside the 1e-5 tolerance. None of them may split the box into a second mesh.
    m->tris[0]->flags |= CustomModelTri::Selected | CustomModelTri::CustomMapping;
    m->tris[1]->metallic += 5e-6f;
    m->tris[2]->flags |= CustomModelTri::BothSides;
    m->RebuildMeshes();
    EXPECT_EQ(m->GetModel()->Root()->CountMeshes(), 1);
    // The triangle with BothSides is emitted a second time for its back: 12 + 1 = 13, still within
    // the one mesh.
    EXPECT_EQ(CountTriangles(*m), 13);
    // Parallel and serial builds give the same triangles.
    const int parallel = CountTriangles(*m);
    m->RebuildMeshes(1);
    EXPECT_EQ(CountTriangles(*m), parallel);
}

TEST(CustomModelGroups, ARunIsMeasuredAgainstTheTriangleThatStartedIt)
{
    // Sorted triangles: metallic 0, 0.6e-5 and 1.2e-5 (each within 1e-5 of the one before,
    // the third not of the first), then one of another shader slot.
    CustomModelTri t[4];
    t[1].metallic = 6e-6f;
    t[2].metallic = 12e-6f;
    t[3].metallic = 12e-6f;
    t[3].shaderSlot = 15;
    const std::vector<const CustomModelTri*> order = {&t[0], &t[1], &t[2], &t[3]};
    // The list must come in sorted, since a run ends at the first triangle that differs from its
    // start. The third lies 1.2e-5 from the first and opens a new run at index 2; the fourth has
    // the same metallic but another slot.
    const std::vector<CustomModel::MaterialGroup> groups = CustomModel::GroupTrisByMaterial(order);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].start, 0);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[1].start, 2);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].start, 3);
    EXPECT_EQ(groups[2].count, 1);
    // Equal keys compare equal both ways; the first differing field decides.
    EXPECT_FALSE(CustomModel::CompareMaterialKey(t[2], t[2]));
    // Exactly one of the two calls is true, so the sort order tells apart values 6e-6 from each
    // other, although the grouping above puts them in one run. Sorting with the tolerance would
    // not give a consistent order.
    EXPECT_NE(CustomModel::CompareMaterialKey(t[0], t[1]), CustomModel::CompareMaterialKey(t[1], t[0]));
}

TEST_F(CustomModelTest, RenderMaterialOfATriangle)
{
    struct Case
    {
        float transparency;
        int slot;
        uint32_t flags;
        int shader;
        float alpha;
    };
    // Alpha is 1 - transparency / 100. Slot 8 turns into shader 112 at 10 percent but stays 8 at 4
    // percent. DefaultRender keeps the shader choice yet forces alpha to 1, slot 15 passes
    // through, and a slot of -1 falls back to 8.
    const Case cases[] = {
        {10, 8, 0, 112, 0.9f},
        {4, 8, 0, 8, 0.96f},
        {10, 8, CustomModelTri::DefaultRender, 112, 1.0f},
        {0, 15, 0, 15, 1.0f},
        {0, -1, 0, 8, 1.0f},
    };
    for (const Case& c : cases) {
        CustomModelTri t;
        t.transparency = c.transparency;
        t.shaderSlot = c.slot;
        t.flags = c.flags;
        const Material m = CustomModel::MakeRenderMaterial(t);
        EXPECT_EQ(m.GetShader(), c.shader) << c.transparency;
        EXPECT_NEAR(m.GetColor()[3], c.alpha, 1e-5) << c.transparency;
    }
}

TEST_F(CustomModelTest, InsertOnASharedEdgeAndUndoExactly)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    ASSERT_EQ(m->tris.size(), 12u);
    ASSERT_EQ(m->vertices.size(), 8u);
    // Mode 1 edits points, so sub-object ids are plain point indices.
    m->editMode = 1;
    const std::vector<uint8_t> before = m->WriteSnapshot();
    // A snapshot holds 12 + 12 per point + 128 per triangle + the names.
    EXPECT_EQ(before.size() % 2, 0u);
    // For eight points and twelve triangles that is 12 + 96 + 1536 = 1644 bytes, plus at least the
    // two bytes that end one name.
    EXPECT_GE(before.size(), 12u + 12 * 8 + 128 * 12 + 2);
    // The edge of triangle 0 from corner 0 to corner 1 is shared with a neighbour.
    const Vec3 a = m->WorldPoint(m->tris[0]->corners[0]), b = m->WorldPoint(m->tris[0]->corners[1]);
    PointInsertRecord record;
    const int index = m->InsertShapePoint((a + b) * 0.5f, 0, record);
    // The new point is appended behind points 0 to 7, which keeps the existing indices valid. Both
    // triangles at the edge are split in two: 12 - 2 + 4 = 14.
    EXPECT_EQ(index, 8);
    EXPECT_EQ(m->tris.size(), 14u);
    EXPECT_EQ(m->vertices.size(), 9u);
    EXPECT_TRUE(m->IsSubObjectSelected(8));
    ExpectVec(m->WorldPoint(8), (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    m->UndoInsertShapePoint(record);
    // Comparing whole snapshots demands that the undo bring back the order of points and triangles
    // too, not just their number.
    EXPECT_EQ(m->WriteSnapshot(), before);
}

TEST_F(CustomModelTest, DeleteRefusesWhatLeavesNoTriangleAndUndoKeepsTheSelection)
{
    owned.push_back(std::make_unique<CustomModel>());
    CustomModel* q = owned.back().get();
    std::vector<MeshVertex> quad = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                    {{1, 0, 0}, {0, 1, 0}, 1, 0},
                                    {{1, 0, 1}, {0, 1, 0}, 1, 1},
                                    {{0, 0, 1}, {0, 1, 0}, 0, 1}};
    q->SetMeshes({CreateModelMesh(PlainMaterial(1, 1, 1), {0, 2, 1, 0, 3, 2}, quad, true)});
    q->BuildTris();
    q->editMode = 1;
    // Point 0 is shared by both triangles: deleting it leaves none.
    int shared = -1;
    // The point is found by counting uses rather than by a fixed index, as nothing here promises
    // that BuildTris keeps the order of the source vertices. Two of the four corners are used
    // twice, and the last one found is taken.
    for (int v = 0; v < 4; ++v) {
        int uses = 0;
        for (const auto& t : q->tris)
            for (int k = 0; k < 3; ++k)
                uses += t->corners[k] == v;
        if (uses == 2)
            shared = v;
    }
    ASSERT_GE(shared, 0);
    EXPECT_FALSE(q->CanDeletePoints({shared}));

    CustomModel* m = MakeBox();
    m->BuildTris();
    m->editMode = 2;
    // The flag is set directly on a triangle that is not deleted, to show that its selection
    // survives both the delete and the undo.
    m->tris[5]->flags |= CustomModelTri::Selected;
    // In mode 2 an id is 0x40000000 with the triangle's index in the low bits. Removing one
    // triangle of twelve is allowed, unlike the quad's shared point above.
    EXPECT_TRUE(m->CanDeletePoints({0x40000000 | 0}));
    const std::vector<uint8_t> before = m->WriteSnapshot();
    std::vector<PointDeleteRecord> records;
    m->DeleteShapePoints({0x40000000 | 0, 0x40000000 | 1}, records);
    EXPECT_EQ(m->tris.size(), 10u);
    // The records must put triangles 0 and 1 back at their old places, or the snapshot would
    // differ and tris[5] would be another triangle.
    m->ReinsertShapePoints(records);
    EXPECT_EQ(m->WriteSnapshot(), before);
    EXPECT_TRUE(m->tris[5]->flags & CustomModelTri::Selected);
    for (const CustomModelVertex& v : m->vertices)
        EXPECT_EQ(v.selected, 0);
}

TEST_F(CustomModelTest, MirrorWindingAndTwiceRestores)
{
    CustomModel* m = MakeBox({0, 0, 0, 2, 1, 3});
    m->BuildTris();
    const std::vector<uint8_t> start = m->WriteSnapshot();
    const int first = m->tris[0]->corners[0];
    m->Mirror(true, false, false);
    // Mirroring on one axis turns the triangles inside out, so the winding is reversed: the first
    // corner moves to third place.
    EXPECT_EQ(m->tris[0]->corners[2], first);
    m->Mirror(true, false, false);
    EXPECT_EQ(m->WriteSnapshot(), start);
    m->Mirror(true, true, false);
    // Two axes reverse the winding twice, which cancels out, so the first corner stays first.
    EXPECT_EQ(m->tris[0]->corners[0], first);
    // The design-wide mirror toggles the z bit.
    m->TransformShape(kIdentityMatrix);
    EXPECT_EQ(m->mirror & 4u, 4u);
}

TEST_F(CustomModelTest, FlipTwiceIsExactAndSmoothingFollowsTheAngle)
{
    // The commands find their objects by handle: this one is made as the program makes it.
    auto* m = static_cast<CustomModel*>(App::CreateControl(CustomModel::kClassId));
    m->SetMeshes({BoxMesh({-0.5f, 0, -0.5f, 0.5f, 1, 0.5f}, PlainMaterial(0.5f, 0.5f, 0.5f))});
    m->BuildTris();
    const std::vector<uint8_t> start = m->WriteSnapshot();
    // The command is given the model, but finds it again by its handle in Do and Undo; a model
    // made with make_unique would not do here.
    CustomModelFlipCmd flip(scene, {m});
    flip.Do();
    EXPECT_NE(m->WriteSnapshot(), start);
    flip.Undo();
    EXPECT_EQ(m->WriteSnapshot(), start);

    // A box's faces meet at 90 degrees: 30 (54 degrees) keeps them sharp, 100 (120 degrees)
    // smooths them.
    std::vector<float> sharp, smooth;
    ComputeSmoothNormals(*m, m->GetActiveTris(), SmoothnessAngle(30), sharp);
    ComputeSmoothNormals(*m, m->GetActiveTris(), SmoothnessAngle(100), smooth);
    // 2.0943952 radians are 120 degrees. Settings of 100 and 150 give the same angle, so it is
    // capped there.
    EXPECT_NEAR(SmoothnessAngle(100), 2.0943952f, 1e-6);
    EXPECT_NEAR(SmoothnessAngle(150), 2.0943952f, 1e-6);
    const CustomModelTri& t = *m->tris[0];
    // The flat normal of triangle 0 is the cross product of its two edges from corner 0. The first
    // three floats of each result are the normal at that same corner, so their dot product with it
    // is the cosine of the angle between them.
    const Vec3 f = Cross(m->vertices[size_t(t.corners[1])].position - m->vertices[size_t(t.corners[0])].position,
                         m->vertices[size_t(t.corners[2])].position - m->vertices[size_t(t.corners[0])].position);
    Vec3 face = f;
    Vec3Normalize(face);
    EXPECT_NEAR(sharp[0] * face.x + sharp[1] * face.y + sharp[2] * face.z, 1.0f, 1e-5);
    // A smoothed normal leans towards the neighbouring sides. An even mean of three sides of a
    // cube, for example, gives 1 / sqrt(3) = 0.577, well below 0.99.
    EXPECT_LT(smooth[0] * face.x + smooth[1] * face.y + smooth[2] * face.z, 0.99f);
    App::DestroyControl(m);
}

TEST_F(CustomModelTest, FailedBlobFailsTheSave)
{
    CustomModel m;
    // Without a model there is nothing to write as a blob, and Save reports that through the
    // stream's failure flag. The second half saves a model that has one, to show that the flag is
    // not simply set every time.
    m.model.Reset();
    PersistStream out;
    m.Save(out);
    EXPECT_TRUE(out.Stream().WriteFailed());
    CustomModel* good = MakeBox();
    PersistStream ok;
    good->Save(ok);
    EXPECT_FALSE(ok.Stream().WriteFailed());
}

namespace {

// The pick callback receives only the query, so its hits are gathered in a global. It must be
// emptied before each pick that counts them.
std::vector<int> g_hits;
void CollectHit(PickQuery& query)
{
    g_hits.push_back(query.HitItem);
    // As the selection tool does: every hit of the region arrives.
    query.HitDist = 9999999.0f;
}

// One texture a name, kept for the run, as the texture manager would hand them out.
Texture* KeptTexture(const std::wstring& path, uint32_t flags)
{
    // The key is the path alone, so the flags of the first request hold for later ones with the
    // same path. Entries are not removed, which keeps the plain pointers handed out valid to the
    // end of the run.
    static std::map<std::wstring, std::unique_ptr<Texture>> kept;
    std::unique_ptr<Texture>& t = kept[path];
    if (!t)
        t = std::make_unique<Texture>(path, flags);
    return t.get();
}

// Reads a row back as a number. An empty text, the answer when the selected items disagree,
// becomes 9999999, which a test can compare with.
float RowNumber(const CustomModel& m, int id)
{
    std::wstring text;
    m.GetProperty(id, text);
    return text.empty() ? 9999999.0f : std::wcstof(text.c_str(), nullptr);
}

} // namespace

TEST_F(CustomModelTest, ScaleRowsAndScaleEvenly)
{
    CustomModel* m = MakeBox();
    PropList rows;
    m->ListProperties(rows);
    const Prop::NumberParams p = rows.Find(14)->ParseNumberParams();
    EXPECT_EQ(p.label, L"Scale about X");
    // The limits offered by the row are the same 0.1 and 500 to which a drag is held.
    EXPECT_FLOAT_EQ(p.min, 0.1f);
    EXPECT_FLOAT_EQ(p.max, 500);
    EXPECT_EQ(p.decimals, 1);
    const Prop::NumberParams w = rows.Find(32)->ParseNumberParams();
    EXPECT_EQ(w.label, L"Width");
    EXPECT_FLOAT_EQ(w.min, 1);
    EXPECT_FLOAT_EQ(w.max, 36000);
    EXPECT_FLOAT_EQ(w.softMin, 6);
    EXPECT_FLOAT_EQ(w.softMax, 360);
    EXPECT_EQ(rows.Find(24)->params, L"Shader,Normal,Plant foliage");
    // Even scaling is still on here, so one axis sets all three. Row 21 then switches it off, and
    // the 80 reaches only y.
    m->SetProperty(15, L"150");
    ExpectVec(m->scale, 150, 150, 150);
    m->SetProperty(21, L"0");
    m->SetProperty(15, L"80");
    ExpectVec(m->scale, 150, 80, 150);
    // Undo values put the three scales back.
    PropUndoData before;
    std::wstring text;
    // The row's text holds just the switch; the undo data also records the scales 150, 80, 150.
    // Switching even scaling on overwrites the 80, and setting the row back to 0 could not recover
    // it without that data.
    m->GetProperty(21, text, &before);
    m->SetProperty(21, L"1");
    ExpectVec(m->scale, 150, 150, 150);
    m->SetProperty(21, L"0", &before);
    ExpectVec(m->scale, 150, 80, 150);
}

TEST_F(CustomModelTest, TriangleRowsMergeAndSet)
{
    TextureLoadingDesignHost textures(&KeptTexture);
    // The guard is declared after the host it installs, so it is destroyed first and the host
    // outlives its use.
    ScopedHost<DesignHost> guard(textures);
    CustomModel* m = MakeBox();
    m->BuildTris();
    // Alternating 10 and 20 leaves no common value to show. Setting the row then writes 30 to each
    // triangle, and the row has a value again.
    for (size_t i = 0; i < m->tris.size(); ++i)
        m->tris[i]->metallic = i % 2 ? 20.0f : 10.0f;
    EXPECT_EQ(RowNumber(*m, 26), 9999999.0f);
    m->SetProperty(26, L"30");
    EXPECT_FLOAT_EQ(RowNumber(*m, 26), 30);
    struct Slot
    {
        std::vector<int> slots;
        int shown;
    };
    // Slots 8 and 112 count as the same choice, Normal, since 112 is what 8 becomes when
    // transparent; 15 is the second choice. For the checks below, -2 stands for a mixture and -1
    // for a slot the list does not know.
    const Slot slots[] = {{{8, 112}, 0}, {{15}, 1}, {{8, 15}, -2}, {{9}, -1}};
    for (const Slot& s : slots) {
        for (size_t i = 0; i < m->tris.size(); ++i)
            m->tris[i]->shaderSlot = s.slots[i % s.slots.size()];
        PropList rows;
        m->ListProperties(rows);
        // The list row shows no common choice as an empty value, an unknown slot as no choice.
        EXPECT_EQ(rows.Find(24)->value, s.shown == -2 ? L"" : s.shown == -1 ? L"(NOSEL)" : std::to_wstring(s.shown));
    }
    m->SetProperty(24, L"0");
    // Choosing Normal writes slot 8 and not 112; the transparent shader is picked later, when the
    // render material is made.
    for (const auto& t : m->tris)
        EXPECT_EQ(t->shaderSlot, 8);
    // Point editing off: every triangle is active, and the material row retextures all.
    PropUndoData undo;
    std::wstring old;
    // The old value is fetched together with undo data before the change, and both are handed back
    // to restore it.
    m->GetProperty(23, old, &undo);
    m->SetProperty(23, L"data\\default\\default.dds");
    for (const auto& t : m->tris)
        EXPECT_TRUE(EqualNoCase(t->TextureName(), L"data\\default\\default.dds")) << WideToUtf8(t->TextureName());
    m->SetProperty(23, old, &undo);
    EXPECT_TRUE(EqualNoCase(m->tris[0]->TextureName(), old));
}

TEST_F(CustomModelTest, PointElevationRow)
{
    CustomModel* m = MakeBox({0, 0, 0, 10, 10, 10});
    m->BuildTris();
    scene->editPointsMode = true;
    m->editMode = 1;
    std::vector<int> three;
    // The first two heights differ by about a millionth, the third by 2, so it is the 12 that
    // leaves the row without a common value.
    const float heights[] = {10, 10.000001f, 12};
    for (size_t v = 0; v < m->vertices.size() && three.size() < 3; ++v)
        three.push_back(int(v));
    for (int k = 0; k < 3; ++k) {
        Vec3 w = m->WorldPoint(three[size_t(k)]);
        w.y = heights[k];
        ShapeSubObjectInfo info;
        info.id = three[size_t(k)];
        info.point.position = w;
        // Each point is lifted to its height through its world position, then added to the
        // selection; the row works on the selected points only.
        m->SetSubObjectInfo(info);
        m->ToggleSubObjectSelected(three[size_t(k)], true);
    }
    EXPECT_EQ(RowNumber(*m, 47), 9999999.0f);
    m->SetProperty(47, L"5");
    for (int v : three)
        EXPECT_NEAR(m->WorldPoint(v).y, 5, 1e-4);
    scene->editPointsMode = false;
}

TEST_F(CustomModelTest, SetMappingKeepsMappedTrianglesAndWidthRemaps)
{
    CustomModel* m = MakeBox({0, 0, 0, 36, 36, 36});
    m->BuildTris();
    m->SetProperty(31, L"1");
    const float u = m->tris[0]->cornerUV[1][0];
    // The value 77 serves as a marker: mapping again must skip triangles that are already mapped
    // and leave it in place.
    m->tris[0]->cornerUV[1][0] = 77;
    m->SetProperty(31, L"1");
    EXPECT_FLOAT_EQ(m->tris[0]->cornerUV[1][0], 77);
    // A new width, in contrast, maps again even the triangles already mapped. Corner 1 then has
    // neither the marker nor its u from the earlier width.
    m->SetProperty(32, L"72");
    EXPECT_NE(m->tris[0]->cornerUV[1][0], 77);
    EXPECT_NE(m->tris[0]->cornerUV[1][0], u);
}

TEST_F(CustomModelTest, FaceClickPicksTheFlatFaceAndBackFacesOnlyWithBothSides)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    // The model is rebuilt and its change mask cleared, so the pick meets a finished transform and
    // no pending change.
    m->Rebuild();
    m->ClearChangeMask();
    scene->editPointsMode = true;
    m->editMode = 2;
    struct Case
    {
        Vec3 start, end;
        uint32_t flags;
        size_t hits;
    };
    // The rays run at x = 0.1 and z = 0.2, away from the edges of the unit box. The third starts
    // at y = 0.5 inside it and meets the top at y = 1 from below.
    const Case cases[] = {
        {{0.1f, 5, 0.2f}, {0.1f, -5, 0.2f}, 0, 2},                       // the top face: both triangles
        {{0.1f, 5, 0.2f}, {0.1f, -5, 0.2f}, PickQuery::StopAtFirstHit, 1}, // the clicked one alone
        {{0.1f, 0.5f, 0.2f}, {0.1f, 5, 0.2f}, 0, 0},                    // from inside: the back of the top
    };
    for (const Case& c : cases) {
        g_hits.clear();
        PickQuery q;
        // With a flag the query has no callback and the answer is read from q.Hit; without one the
        // hits are counted in g_hits.
        PickQuery::Init(q, c.start, c.end, c.flags, nullptr, c.flags ? nullptr : &CollectHit, nullptr, 0);
        m->PickPoint(q);
        EXPECT_EQ(c.flags ? (q.Hit ? 1u : 0u) : g_hits.size(), c.hits);
    }
    for (auto& t : m->tris)
        t->flags |= CustomModelTri::BothSides;
    g_hits.clear();
    PickQuery q;
    PickQuery::Init(q, {0.1f, 0.5f, 0.2f}, {0.1f, 5, 0.2f}, 0, nullptr, &CollectHit, nullptr, 0);
    m->PickPoint(q);
    EXPECT_FALSE(g_hits.empty());
    scene->editPointsMode = false;
}

TEST_F(CustomModelTest, NeighboursTiltedOneDegreeJoinTheRegion)
{
    struct Case
    {
        float degrees;
        size_t region;
    };
    for (const Case& c : {Case{1.0f, 2}, Case{1.5f, 1}}) {
        owned.push_back(std::make_unique<CustomModel>());
        CustomModel* m = owned.back().get();
        const float r = c.degrees * 0.017453292f;
        // Two triangles on the edge x = 0, the second turned down about it by the angle.
        std::vector<MeshVertex> v = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                     {{0, 0, 10}, {0, 1, 0}, 0, 1},
                                     {{-10, 0, 5}, {0, 1, 0}, 1, 0},
                                     {{10 * std::cos(r), -10 * std::sin(r), 5}, {0, 1, 0}, 1, 1}};
        // The indices 0-1-2 and 0-3-1 run along the shared edge in opposite directions, so both
        // triangles face the same way and only the tilt sets them apart.
        m->SetMeshes({CreateModelMesh(PlainMaterial(1, 1, 1), {0, 1, 2, 0, 3, 1}, v, true)});
        m->BuildTris();
        m->Rebuild();
        // The region includes the triangle it starts from, so 1 means that the neighbour stayed
        // out. The tolerance thus lies between 1 and 1.5 degrees.
        EXPECT_EQ(m->FlatRegion(0, false).size(), c.region) << c.degrees;
    }
}

TEST_F(CustomModelTest, SnapshotSizeCountsTheTextureNames)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    const std::wstring name = m->tris[0]->TextureName();
    // 12 + 12 per point + 128 per triangle + 2 per name character and its terminator.
    EXPECT_EQ(m->WriteSnapshot().size(), 12 + 12 * 8 + 128 * 12 + 2 * (name.size() + 1));
    // That name has 30 characters: 1644 + 2 * 31 = 1706. It is counted once, although twelve
    // triangles use it.
    if (EqualNoCase(name, L"data\\default\\default_white.dds")) {
        EXPECT_EQ(m->WriteSnapshot().size(), 1706u);
    }
}

TEST_F(CustomModelTest, PointDragVerticalKeepsXZAndStopsAtTheLimit)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    m->editMode = 1;
    std::unique_ptr<ShapeSubObjectInfo> start = m->NewSubObjectInfo(0);
    const Vec3 was = start->point.position;
    ShapeSubObjectInfo out;
    Mat4 up = kIdentityMatrix;
    Mat4Translate(up, 0, 5000, 0);
    // The matrix is applied to the position held in start, taken before the drag, and the point
    // ends at the 3600 limit instead of some 5000 up.
    m->MoveSubObject(up, *start, out, false);
    ExpectVec(m->WorldPoint(0), was.x, 3600, was.z);
}

// The answers of the sub-object table per edit mode, the anchor and heading, and the count the
// model wizards and "Convert to Custom Model" take a custom model for.
TEST_F(CustomModelTest, SubObjectAnswersPerEditModeAndPlacementQueries)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    struct Case
    {
        int mode;
        int count, fewest;
        bool movesY, pointInfo;
    };
    // Modes 0 and 1 count the eight points, of which three must remain for a triangle; mode 2
    // counts the twelve triangles, of which one must remain. Heights can be dragged in mode 1
    // alone.
    for (const Case& c : {Case{0, 8, 3, false, true}, Case{1, 8, 3, true, true}, Case{2, 12, 1, false, false}}) {
        SCOPED_TRACE(c.mode);
        m->editMode = c.mode;
        EXPECT_EQ(m->CountSubObjects(), c.count);
        EXPECT_EQ(m->MinSubObjects(), c.fewest);
        EXPECT_EQ(m->CanMoveSubObjectsY(), c.movesY);
        EXPECT_EQ(m->CanDragPointHeights(), c.movesY);
        const std::unique_ptr<ShapeSubObjectInfo> info = m->MakeSubObjectInfo(c.pointInfo ? 0 : 0x40000000);
        EXPECT_EQ(dynamic_cast<CustomModelPointSubObjectInfo*>(info.get()) != nullptr, c.pointInfo);
        EXPECT_EQ(dynamic_cast<CustomModelTriSubObjectInfo*>(info.get()) != nullptr, !c.pointInfo);
    }
    // A custom model counts as one model (it answered 0, so the commands stayed disabled).
    EXPECT_EQ(m->GetItemCount(), 1u);
    EXPECT_FALSE(m->CanOffsetShape());

    m->pos = {10, 3, -4};
    m->elevation = 20;
    m->angles = {0, 90, 0};
    // The anchor takes x and z from pos but its height from elevation, so the 3 in pos.y does not
    // show. The heading is angles.y in radians.
    ExpectVec(m->GetAnchor(), 10, 20, -4);
    EXPECT_NEAR(m->GetHeading(), 1.5707963f, 1e-5f);
}

// The selection overlay holds the world corners of the selected triangles: the points through
// the model matrix, three per triangle in triangle order.
TEST_F(CustomModelTest, SelectionOverlayHoldsTheWorldCornersOfTheSelectedTriangles)
{
    CustomModel* m = MakeBox();
    m->BuildTris();
    m->editMode = 2;
    m->pos = {100, 0, -50};
    m->UpdateTransform();
    // Triangle 7 is selected before 3 on purpose: the overlay has to follow the order of the
    // triangles, not that of the clicks.
    m->SelectSubObject(0x40000000 | 7, true);
    m->SelectSubObject(0x40000000 | 3, true);
    m->BuildSelectionOverlay(m->GetSelectedTris());
    ASSERT_EQ(m->selectionOverlay.size(), 6u);
    int at = 0;
    for (int tri : {3, 7})
        for (int k = 0; k < 3; ++k, ++at) {
            const Vec3 p = m->vertices[size_t(m->tris[size_t(tri)]->corners[k])].position;
            // With no rotation and the scale at 100 percent, the model matrix is a plain shift by
            // pos.
            ExpectVec(m->selectionOverlay[size_t(at)], p.x + 100, p.y, p.z - 50);
        }
}

// A rubber band asks for the screen rectangle between frames, when the last render activated is
// another (the device's own small perspective one): it is the rectangle in the view the tools
// work in, where the band was drawn.
TEST_F(CustomModelTest, TheScreenRectangleIsInTheViewTheToolsWorkIn)
{
    // A 40 x 20 in box seen from straight above its middle at two inches a pixel: 20 x 10 pixels
    // about the viewport's middle (400, 400).
    CustomModel* m = MakeBox({-20, 0, -10, 20, 30, 10});
    RenderContext plan = PlanViewFromAbove({0, 0, 0}, 2.0f);
    const Rect2 r = ViewRectBetweenFrames(*m, plan);
    // Half the box is 20 by 10 inches, or 10 by 5 pixels, which gives 400 - 10 and 400 - 5 for the
    // left and top. Its height of 30 must not widen the rectangle, as it would in a perspective
    // view.
    const float seen[4] = {r.minX, r.minY, r.maxX, r.maxY}, wanted[4] = {390, 395, 410, 405};
    for (int side = 0; side < 4; ++side)
        EXPECT_NEAR(seen[side], wanted[side], 0.5f) << "side " << side << " (left, top, right, bottom)";
}
