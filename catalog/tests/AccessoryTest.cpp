// Placed models: the class defaults, the rows and keys, sizes and their limits, the ground
// under them, turning, scaling and mirroring, guide parts, the model parts and the placing tools.
#include "animation/AnimObj.h"
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "animation/FireEffect.h"
#include "animation/ParticleEmitter.h"
#include "app/App.h"
#include "objects/ObjectTable.h"
#include "settings/Settings.h"
#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/AddAccessoryTool.h"
#include "catalog/PartObj.h"
#include "catalog/ResourceInfoDb.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/FakeModelStore.h"
#include "objects/TransformObj.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Mesh.h"
#include "render/MeshMath.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/tests/ForwardView.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"
#include "water/features/WaterPool.h"
#include "tools/ToolHost.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

Material Plain(float r, float g, float b) { return PlainMaterial(r, g, b); }

// A named child of a made model. With an empty box the part carries just its name and matrix,
// which is all that marker parts such as fx_snapsurf or fx_snapmodel_left need in these tests.
struct ChildPart
{
    const wchar_t* name;
    Box3 box; // empty: no mesh
    Mat4 local = kIdentityMatrix;
};

// A model file of one box (x from -w/2, y from 0, z from -d/2) and named children, written into
// the folder; its path.
std::wstring WriteBoxModel(const TempFolder& folder, const std::string& file, float w, float h, float d,
                           const std::vector<ChildPart>& children = {})
{
    // The model is built on the stack and lives on only as the written file. Tests hand the
    // returned path to Setup, so each accessory goes through loading and not through a model
    // shared in memory.
    Model model(L"made");
    model.ResetParts();
    // A height of zero or less gives a box whose top and bottom both lie at y = 0. The sizes test
    // uses this for its flat model, which must still report a height of 0.01.
    if (h > 0)
        AddBoxMesh(*model.Root(), {-w / 2, 0, -d / 2, w / 2, h, d / 2}, Plain(0.8f, 0.2f, 0.2f));
    else
        AddBoxMesh(*model.Root(), {-w / 2, 0, -d / 2, w / 2, 0, d / 2}, Plain(0.8f, 0.2f, 0.2f));
    for (const ChildPart& c : children) {
        auto* part = new Part(c.name, &model);
        part->local = c.local;
        if (!Box3IsEmpty(c.box))
            AddBoxMesh(*part, c.box, Plain(0.2f, 0.2f, 0.8f));
        model.Root()->AddChild(part);
    }
    const std::wstring path = (folder / file).wstring();
    EXPECT_TRUE(model.WriteFile(path, nullptr));
    return path;
}

// A model of one 20 in box with a child part holding one square at the height, its corners at
// +-half in x and z, facing up or down; its path.
std::wstring WriteBasinModel(const TempFolder& folder, const std::string& file, const wchar_t* name, float height,
                             float half, bool up)
{
    Model model(L"made");
    model.ResetParts();
    AddBoxMesh(*model.Root(), {-10, 0, -10, 10, 20, 10}, Plain(0.8f, 0.2f, 0.2f));
    auto* part = new Part(name, &model);
    Mesh mesh;
    // Listed this way the corners wind so that the cross product of the first two edges points to
    // +y. For a face that looks down the list is reversed together with the normal passed below,
    // so that winding and normal agree.
    std::vector<Vec3> square = {{-half, height, -half}, {-half, height, half}, {half, height, half}, {half, height, -half}};
    if (!up)
        std::reverse(square.begin(), square.end());
    mesh.AddFanWithNormal(square, {0, up ? 1.0f : -1.0f, 0}, kIdentityMatrix);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, Plain(0.2f, 0.4f, 0.9f), true, true);
    part->AddMeshes(made);
    model.Root()->AddChild(part);
    const std::wstring path = (folder / file).wstring();
    EXPECT_TRUE(model.WriteFile(path, nullptr));
    return path;
}

// A design object whose surface is the plane y = a + b * z everywhere, offering a surface to
// models (state 0x800).
class SlopeGround : public Object
{
public:
    // The plane is given by its height at z = 0 and its rise per unit of z. With a = 10 and b =
    // 0.1 the ground stands at 14 where z = 40.
    SlopeGround(float a, float b) : a(a), b(b) { SetStateBits(StateGroundLike, true); }
    // Bounds of 5000 each way, for culling as well, keep box tests from dropping the plane at the
    // places these tests probe, whatever its height there.
    Box3 GetBounds3D() const override { return {-5000, -5000, -5000, 5000, 5000, 5000}; }
    Box3 GetCullBounds() const override { return GetBounds3D(); }
    void IntersectRay(PickQuery& q) override
    {
        // Vertical probes only: the ray's plan point.
        const Vec3 hit{q.Start.x, a + b * q.Start.z, q.Start.z};
        // The recorded distance is the drop from the ray's start to the plane, which is right for
        // a ray going straight down: a start at y = 100 over a plane at 10 gives 90. The ray's
        // direction is not looked at.
        PickQuery::RecordHit(q, this, hit, {0, 1, 0}, q.Start.y - hit.y, -1, 0);
    }
    float a, b;
};

// The fixture owns the models and grounds that its tests make, while the scene holds them by raw
// pointer. Make leaves a model outside the scene, so a test that needs it listed adds it itself;
// AddGround lists its plane at once.
class AccessoryTest : public DesignFixture
{
protected:
    void TearDown() override
    {
        // The scene must let go of an object before its owner destroys it, or its list would keep
        // a dangling pointer. The state check covers models that were never added and those a test
        // has already removed.
        for (auto& g : grounds)
            if (g->HasState(Object::StateInList))
                scene->RemoveObject(g.get());
        for (auto& a : owned)
            if (a->HasState(Object::StateInList))
                scene->RemoveObject(a.get());
        // The models are destroyed here, before the base fixture is torn down. The grounds are
        // merely unlisted at this point and die later, with the fixture's members.
        owned.clear();
        DesignFixture::TearDown();
    }
    Accessory* Make(const std::wstring& path, float elevation = 0, bool even = true)
    {
        // Held by unique_ptr, a model stays at its address when the vector grows, so pointers from
        // earlier Make calls remain good until TearDown.
        owned.push_back(std::make_unique<Accessory>());
        // A zero size asks for the model's natural extents: a file 40 x 30 x 20 gives that size.
        // The last argument keeps the proportions, so a later edit of one side carries the other
        // two along.
        owned.back()->Setup(path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, elevation, false, false, even);
        return owned.back().get();
    }
    SlopeGround* AddGround(float a, float b)
    {
        grounds.push_back(std::make_unique<SlopeGround>(a, b));
        scene->AddObject(grounds.back().get());
        return grounds.back().get();
    }
    TempFolder folder;
    std::vector<std::unique_ptr<Accessory>> owned;
    std::vector<std::unique_ptr<SlopeGround>> grounds;
};

void ExpectVec(const Vec3& v, float x, float y, float z, float tolerance = 1e-3f)
{
    // The tolerance holds for each component by itself, not for the distance between the points.
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

} // namespace

TEST(AccessoryDefaults, TablesOfAccessoryAndPart)
{
    // Both classes fill their tables here, before the references below are read.
    Accessory::RegisterDefaults();
    PartObj::InitDefaultProps();
    const PropList& a = Accessory::DefaultProps();
    const PropList& p = PartObj::DefaultProps();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a[0].id, 11);
    EXPECT_EQ(a[0].value, L"Add Accessory");
    EXPECT_EQ(p[0].id, 26);
    EXPECT_EQ(p[0].value, L"Add Part");
    // A null params or extra1 means that the column is not compared for that row, and int1 counts
    // only for rows of type 6.
    struct Row
    {
        const PropList* table;
        int id, type;
        const wchar_t *value, *params, *extra1;
        int int1;
    };
    const Row rows[] = {
        {&a, 12, 1, L"Options", L"1", L"Accessory", 0},
        {&a, 13, 6, L"data\\accessory\\Patio Set8.bfm", L"Model", L"data\\accessory\\", 4},
        {&a, 15, 12, L"0", nullptr, nullptr, 0},
        {&p, 13, 6, L"data\\part\\Smooth Sphere2.bfm", L"Model", L"data\\part\\", 71},
        {&p, 12, 1, L"Options", L"1", L"Accessory", 0},
    };
    for (const Row& r : rows) {
        const Prop* row = r.table->Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_EQ(row->type, r.type) << r.id;
        EXPECT_EQ(row->value, r.value) << r.id;
        if (r.params) {
            EXPECT_EQ(row->params, r.params) << r.id;
        }
        if (r.extra1) {
            EXPECT_EQ(row->extra1, r.extra1) << r.id;
        }
        // In a model row of the class tables int1 is the class id, 4 or 71, and int2 is 0. A
        // placed object's own list has 25 in int2.
        if (r.type == 6) {
            EXPECT_EQ(row->int1, r.int1);
            EXPECT_EQ(row->int2, 0);
        }
    }
    EXPECT_EQ(a.Find(13)->extra2, L"Accessories");
    EXPECT_EQ(p.Find(13)->extra2, L"");
    // The hard limits of +-3600 are the ones a loaded elevation is held to as well; the soft range
    // of 0 to 360 is narrower and does not bound the stored value.
    const Prop::NumberParams e = a.Find(16)->ParseNumberParams();
    EXPECT_EQ(e.min, -3600);
    EXPECT_EQ(e.max, 3600);
    EXPECT_EQ(e.softMin, 0);
    EXPECT_EQ(e.softMax, 360);
    EXPECT_EQ(e.label, L"Elevation");
    EXPECT_EQ(a.Find(15)->params, L"Align to terrain");
    // The rows order: title, Object's rows, then 12, 13, 16, 15.
    std::vector<int> tail;
    // The subtraction is unsigned and needs four rows or more. Rows 12, 13, 15 and 16 have each
    // been found above, so it cannot wrap.
    for (size_t i = a.size() - 4; i < a.size(); ++i)
        tail.push_back(a[i].id);
    EXPECT_EQ(tail, (std::vector<int>{12, 13, 16, 15}));
    int found = 0;
    // An entry counts only if class id and table address match together, so a class registered
    // with the other's table adds nothing. One entry for each class gives 2.
    for (const DefaultPropsEntry& e : GetDefaultPropsRegistry())
        found += (e.classId == 4 && e.table == &a) + (e.classId == 71 && e.table == &p);
    EXPECT_EQ(found, 2);
}

TEST_F(AccessoryTest, ClassStatesAndIdentity)
{
    std::unique_ptr<Object> a(static_cast<Object*>(App::CreateControl(ClassIds::Accessory)));
    std::unique_ptr<Object> p(static_cast<Object*>(App::CreateControl(ClassIds::PartObj)));
    ASSERT_TRUE(a && p);
    // The whole state word is compared, so a changed default bit shows up here. 0xBF4016 includes
    // 0x20000, the bit the next line wants clear for a part.
    EXPECT_EQ(a->GetState(), 0xBF4016u);
    EXPECT_EQ(p->GetState() & 0x20000u, 0u);
    EXPECT_EQ(a->ClassId(), 4);
    EXPECT_EQ(std::wstring(a->ClassName()), L"Accessory");
    EXPECT_EQ(p->ClassId(), 71);
    // A part answers to the accessory's class id too, which makes the cast below valid. Code that
    // looks for kind 4 therefore meets parts as well.
    EXPECT_TRUE(p->IsKindOf(4));
    // This limit comes out as the soft maximum of a part's size rows, 360 against the 600 of an
    // accessory.
    EXPECT_EQ(static_cast<Accessory*>(p.get())->softMaxSize, 360.0f);
    EXPECT_EQ(static_cast<Accessory*>(a.get())->GetUpdatePriority(), 0x15000000u);
}

TEST_F(AccessoryTest, RowsOfAnObjectAndOfAPart)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    Accessory* a = Make(path);
    PropList rows;
    a->ListProperties(rows);
    std::vector<int> ids;
    for (const Prop& r : rows)
        ids.push_back(r.id);
    // The order is part of the contract: depth (20) stands before height (19), and the align row
    // (15) follows the three angles. Unlike the class table, this list goes from the title
    // straight to row 12.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 16, 17, 18, 20, 19, 21, 22, 23, 15, 14, 24}));
    EXPECT_EQ(rows.Find(13)->int1, 4);
    EXPECT_EQ(rows.Find(13)->int2, 25);
    EXPECT_EQ(rows.Find(17)->params, L"1");
    struct Number
    {
        int id;
        const wchar_t* label;
        int decimals;
        float min, max, softMax;
    };
    // The 9999999 of the angle rows is a mark meaning that the soft maximum is not compared; it is
    // not a value expected from the panel.
    const Number numbers[] = {{18, L"Width", 0, 0.25f, 6000, 600},  {20, L"Depth", 0, 0.25f, 6000, 600},
                              {19, L"Height", 0, 0.25f, 6000, 600}, {21, L"Rotate about X", 0, -359, 359, 9999999},
                              {22, L"Rotate about Y", 0, -359, 359, 9999999}};
    for (const Number& n : numbers) {
        const Prop::NumberParams p = rows.Find(n.id)->ParseNumberParams();
        EXPECT_EQ(p.label, n.label);
        EXPECT_EQ(p.decimals, n.decimals) << n.id;
        EXPECT_FLOAT_EQ(p.min, n.min) << n.id;
        EXPECT_FLOAT_EQ(p.max, n.max) << n.id;
        if (n.softMax < 9999999) {
            EXPECT_FLOAT_EQ(p.softMax, n.softMax) << n.id;
        }
    }
    PartObj part;
    // The part shows the same box file as the accessory, so the differences below come from the
    // class: the title row, the folder and class id of the model row, two decimals and the lower
    // soft maximum.
    part.Setup(path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    PropList partRows;
    part.ListProperties(partRows);
    EXPECT_EQ(partRows[0].id, 26);
    EXPECT_EQ(partRows.Find(13)->extra1, L"data\\part\\");
    EXPECT_EQ(partRows.Find(13)->int1, 71);
    EXPECT_EQ(partRows.Find(13)->int2, 25);
    EXPECT_EQ(partRows.Find(19)->ParseNumberParams().decimals, 2);
    EXPECT_FLOAT_EQ(partRows.Find(19)->ParseNumberParams().softMax, 360);
}

TEST_F(AccessoryTest, KeysAfterTheObjectKeysAndBackAgain)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    Accessory* a = Make(path);
    // The second Setup names the same path, so the loaded model stays while position, size and
    // angles are replaced by values that are easy to find in the text.
    a->Setup(path, {12.5f, 0, -3}, {40, 30, 20}, {0, 90, 0}, 0, false, false, true);
    PersistStream out;
    a->Save(out);
    const std::wstring text = out.Text();
    const size_t shadow = text.find(L"PlanShadowOffset");
    // The search below starts at this key. Without it the start would be npos and each later key
    // would be reported missing too, so the test stops here.
    ASSERT_NE(shadow, std::wstring::npos);
    const wchar_t* keys[] = {L"Path", L"Elevation", L"Pos=12.5,0,-3", L"Size=40,30,20", L"Angles=0,90,0",
                             L"AlignToTerrain", L"SnapToSurf", L"Aspect", L"Mirror", L"Version=103"};
    size_t at = shadow;
    for (const wchar_t* key : keys) {
        // Each search begins where the previous key was found, which checks the order as well as
        // the presence. After a miss the start stays put, so one missing key does not hide the
        // result for those behind it.
        const size_t next = text.find(key, at);
        EXPECT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        if (next != std::wstring::npos)
            at = next;
    }
    // An object without substitutions writes no material key at all; the slots test finds
    // CustMats=1 once a single pair has changed.
    EXPECT_EQ(text.find(L"CustMats"), std::wstring::npos);

    // The reading object has had no Setup, so its model name, placement and proportions flag must
    // come from the text alone.
    Accessory back;
    PersistStream in(text);
    back.Load(in);
    ExpectVec(back.pos, 12.5f, 0, -3);
    ExpectVec(back.size, 40, 30, 20);
    ExpectVec(back.angles, 0, 90, 0);
    EXPECT_TRUE(back.scaleEvenly);
    EXPECT_EQ(back.GetResourceName(), a->GetResourceName());
}

TEST_F(AccessoryTest, StoredValuesOutOfRangeOrNotFinite)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    struct Case
    {
        const wchar_t* keys;
        Vec3 pos, size, angles;
        float elevation;
    };
    // Each number is judged by itself: with Pos=nan,1,inf the 1 survives and the others become 0.
    // Finite sizes are held to 0.25 and 6000. An infinite width ends at 0.25, not 6000, and an
    // infinite elevation at 0, not at a limit. A size of all zeros is no size: it takes the
    // model's 40, 30, 20.
    const Case cases[] = {
        {L"Elevation=5\nPos=nan,1,inf\nSize=40,30,20\nAngles=0,0,0\n", {0, 1, 0}, {40, 30, 20}, {0, 0, 0}, 5},
        {L"Elevation=99999\nPos=1,2,3\nSize=0.001,9000,20\nAngles=nan,10,0\n", {1, 2, 3}, {0.25f, 6000, 20}, {0, 10, 0}, 3600},
        {L"Elevation=-inf\nPos=1,2,3\nSize=0,0,0\nAngles=0,0,0\n", {1, 2, 3}, {40, 30, 20}, {0, 0, 0}, 0},
        {L"Elevation=-5000\nPos=1,2,3\nSize=inf,30,20\nAngles=0,0,0\n", {1, 2, 3}, {0.25f, 30, 20}, {0, 0, 0}, -3600},
    };
    for (const Case& c : cases) {
        std::wstring text = L"Path=" + path + L"\n" + c.keys + L"Aspect=0\nMirror=0\nVersion=103\n";
        PersistStream in(text);
        Accessory a;
        a.Load(in);
        ExpectVec(a.size, c.size.x, c.size.y, c.size.z);
        ExpectVec(a.angles, c.angles.x, c.angles.y, c.angles.z);
        EXPECT_FLOAT_EQ(a.elevation, c.elevation);
        EXPECT_TRUE(std::isfinite(a.pos.x) && std::isfinite(a.pos.z));
        ExpectVec(a.pos, c.pos.x, c.pos.y, c.pos.z);
    }
}

TEST_F(AccessoryTest, OldDesignsSnapWhenTheModelHasASnapSurfacePart)
{
    const std::wstring plain = WriteBoxModel(folder, "plain.bfm", 20, 20, 20);
    const std::wstring snapping = WriteBoxModel(folder, "snap.bfm", 20, 20, 20, {{L"fx_snapsurf", kEmptyBox3}});
    struct Case
    {
        const std::wstring* path;
        const wchar_t* version;
        const wchar_t* stored;
        bool snaps;
    };
    // Stored flag and model part disagree in each row, so the result shows which one decided. At
    // version 102 the part wins and the stored flag is ignored; at 103 the stored flag wins, so a
    // user's choice against the model's part is kept.
    const Case cases[] = {{&plain, L"102", L"1", false},
                          {&snapping, L"102", L"0", true},
                          {&plain, L"103", L"1", true},
                          {&snapping, L"103", L"0", false}};
    for (const Case& c : cases) {
        PersistStream in(L"Path=" + *c.path + L"\nSnapToSurf=" + c.stored + L"\nVersion=" + c.version + L"\nEnableBump=1\n");
        Accessory a;
        a.Load(in);
        EXPECT_EQ(a.snapToSurf, c.snaps) << c.version << " " << c.stored;
    }
}

TEST_F(AccessoryTest, SizesFromTheExtentsAndTheScaleEvenlyRule)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    struct Case
    {
        int row;
        const wchar_t* value;
        bool even;
        Vec3 size;
    };
    // With proportions kept, the edited side sets one factor for all three. Height 120 on a model
    // 30 high is a factor of 4, hence 160, 120, 80. The limit acts on the edited side before the
    // factor is taken: width 8000 becomes 6000, a factor of 150. Width -5 becomes 0.25, a factor
    // of 1/160, and the other sides follow to 0.1875 and 0.125, below the limit themselves.
    const Case cases[] = {
        {0, L"", true, {40, 30, 20}},
        {19, L"120", true, {160, 120, 80}},
        {18, L"8000", true, {6000, 4500, 3000}},
        {19, L"120", false, {40, 120, 20}},
        {20, L"40", true, {80, 60, 40}},
        {19, L"0", false, {40, 0.25f, 20}},
        // A width edit keeps the proportions only while they are kept.
        {18, L"-5", true, {0.25f, 0.1875f, 0.125f}},
        {18, L"-5", false, {0.25f, 30, 20}},
        {18, L"100", false, {100, 30, 20}},
    };
    for (const Case& c : cases) {
        Accessory* a = Make(path, 0, c.even);
        // Row 0 stands for no edit, so the first case shows the size straight from Setup.
        if (c.row)
            a->SetProperty(c.row, c.value);
        ExpectVec(a->size, c.size.x, c.size.y, c.size.z);
    }
    // Switching the proportions on brings height and depth back to the width's.
    Accessory* free = Make(path, 0, false);
    // With the proportions free this changes the height alone, to 40, 120, 20. The width still
    // equals the model's, so switching them on gives a factor of 1 and the natural size.
    free->SetProperty(19, L"120");
    free->SetProperty(24, L"1");
    ExpectVec(free->size, 40, 30, 20);
    const std::wstring flat = WriteBoxModel(folder, "flat.bfm", 40, 0, 20);
    Accessory* f = Make(flat);
    // A model without height counts as 0.01 high, so a ratio of size to extents has no zero
    // divisor. The natural size takes the 0.01 as it is; the 0.25 limit on edits does not raise
    // it.
    EXPECT_FLOAT_EQ(f->modelExtents.y, 0.01f);
    ExpectVec(f->size, 40, 0.01f, 20);
}

TEST_F(AccessoryTest, SetupWithTheSamePathKeepsTheModel)
{
    const std::wstring path = WriteBoxModel(folder, "Box.bfm", 40, 30, 20);
    Accessory* a = Make(path);
    // Height 60 doubles the 30 in model to 80, 60, 40. This size differs from the natural one, so
    // the checks below can tell a kept size from a fresh load.
    a->SetProperty(19, L"60");
    Model* before = a->GetModel();
    std::wstring other = path;
    const size_t at = other.rfind(L"Box.bfm");
    other.replace(at, 7, L"box.BFM");
    // The path differs only in letter case and the size is zero, which for a model already shown
    // means keeping the current size, not returning to the extents. The last argument frees the
    // proportions, and this does not touch the size either.
    a->Setup(other, {5, 0, 5}, {0, 0, 0}, {0, 0, 0}, 0, false, false, false);
    EXPECT_EQ(a->GetModel(), before);
    ExpectVec(a->size, 80, 60, 40);
    // A size that is not zero is taken even though the model stays the same one.
    a->Setup(path, {5, 0, 5}, {10, 10, 10}, {0, 0, 0}, 0, false, false, false);
    EXPECT_EQ(a->GetModel(), before);
    ExpectVec(a->size, 10, 10, 10);
}

TEST_F(AccessoryTest, UndoOfAModelChangeAndOfTheAlignFlag)
{
    const std::wstring first = WriteBoxModel(folder, "first.bfm", 40, 30, 20);
    const std::wstring second = WriteBoxModel(folder, "second.bfm", 10, 10, 10);
    Accessory* a = Make(first);
    // The size, the snap flag and a material pair are all moved away from what a fresh load gives,
    // so that each proves its own way through the undo data.
    a->SetProperty(19, L"60");
    a->snapToSurf = true;
    a->materials.pairs.push_back({Plain(0.8f, 0.2f, 0.2f), Plain(0.1f, 0.9f, 0.1f)});
    std::wstring old;
    PropUndoData undo;
    // The undo data must be taken before the change. Besides the path text it brings back the
    // size, the snap flag and the materials, which a new model replaces.
    a->GetProperty(13, old, &undo);
    // Without undo data the new model comes in at its natural size of 10, 10, 10.
    a->SetProperty(13, second, nullptr);
    ExpectVec(a->size, 10, 10, 10);
    a->SetProperty(13, old, &undo);
    EXPECT_EQ(a->GetResourceName(), old);
    ExpectVec(a->size, 80, 60, 40);
    EXPECT_TRUE(a->snapToSurf);
    EXPECT_EQ(a->materials.CountChanged(), 1);

    // Undo values cut short give what they hold and keep the rest.
    struct Cut
    {
        size_t bytes;
        Vec3 size;
    };
    // Four bytes make one float, so 8 bytes replace width and height and leave the depth at 40.
    // With no bytes at all the size stays 80, 60, 40: once undo data is passed, even if empty, the
    // text "5" is not used.
    const Cut cuts[] = {{0, {80, 60, 40}}, {4, {7, 60, 40}}, {8, {7, 8, 40}}, {12, {7, 8, 9}}};
    for (const Cut& c : cuts) {
        a->size = {80, 60, 40};
        const float stored[3] = {7, 8, 9};
        PropUndoData cut{std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(stored),
                                              reinterpret_cast<const uint8_t*>(stored) + c.bytes)};
        a->SetProperty(18, L"5", &cut);
        ExpectVec(a->size, c.size.x, c.size.y, c.size.z);
    }

    // Switching the alignment either way clears the tilt about X and Z and keeps the turn about Y,
    // so no tilt taken from a slope is left behind.
    a->angles = {10, 45, -7};
    a->SetProperty(15, L"1");
    ExpectVec(a->angles, 0, 45, 0);
    a->angles = {10, 45, -7};
    a->SetProperty(15, L"0");
    ExpectVec(a->angles, 0, 45, 0);
}

TEST_F(AccessoryTest, GroundUnderTheModel)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    AddGround(10, 0);
    // The box stands inside the ground plane's reach: at (120, 120) both answer, the plane with 10
    // and the box top with 30, and the higher one wins. The state bit marks it as something that
    // models stand on.
    boxes.push_back(std::make_unique<TestBox>(Box3{100, 0, 100, 140, 30, 140}));
    boxes.back()->SetStateBits(Object::StateModelsStandOn, true);
    scene->AddObject(boxes.back().get());
    Settle();
    Accessory* a = Make(path);
    struct Case
    {
        Vec3 at;
        bool absolute;
        float height;
    };
    // With absolute elevation the surfaces do not count, so the same spot that gave 30 gives 0.
    const Case cases[] = {{{0, 0, 0}, false, 10}, {{120, 0, 120}, false, 30}, {{120, 0, 120}, true, 0}};
    for (const Case& c : cases) {
        a->AdvFlags = c.absolute ? (a->AdvFlags | Object::AdvAbsoluteElevation) : (a->AdvFlags & ~Object::AdvAbsoluteElevation);
        EXPECT_FLOAT_EQ(a->GroundHeightAt(c.at, nullptr, 2), c.height);
    }
    a->AdvFlags &= ~Object::AdvAbsoluteElevation;
    // A dragged model never sinks below where the drag began.
    a->pos = {120, 30, 120};
    // BeginEdit takes the current height of 30 as the floor of the drag. At the origin the ground
    // is 10, but 30 is returned until EndEdit lifts the floor.
    a->BeginEdit();
    EXPECT_FLOAT_EQ(a->GroundHeightAt({0, 0, 0}, nullptr, 2), 30);
    a->EndEdit();
    EXPECT_FLOAT_EQ(a->GroundHeightAt({0, 0, 0}, nullptr, 2), 10);
}

TEST_F(AccessoryTest, TiltToATerrainPlane)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    // Well above the lot's flat ground, so that only the plane answers.
    AddGround(50, 0.1f);
    Settle();
    Accessory* a = Make(path);
    // The sixth argument turns the alignment on. The angles passed are zero, so the tilt read
    // after the rebuilds comes from the plane.
    a->Setup(path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, true, false, true);
    a->Rebuild();
    a->Rebuild();
    // The slope rises 1 in 10 along +z: atan(0.1) = 5.71 degrees.
    EXPECT_NEAR(a->angles.x, -std::atan(0.1f) * 180 / kPi, 0.01f);
    EXPECT_NEAR(a->angles.x, -5.71f, 0.01f);
    // The plane does not change with x, so there is no tilt about Z.
    EXPECT_NEAR(a->angles.z, 0, 1e-3f);
}

TEST_F(AccessoryTest, VerticalMovesSnapToTheRestingElevation)
{
    struct Case
    {
        float height;
        float off;
        bool lands;
    };
    // The reach of the snap grows with the model's height: 1.5 off lands and 2.5 does not for a
    // model 15 high, while one 100 high still lands from 5.5 and no longer from 6.5.
    const Case cases[] = {{15, 1.5f, true}, {15, 2.5f, false}, {100, 5.5f, true}, {100, 6.5f, false}};
    for (const Case& c : cases) {
        const std::wstring path = WriteBoxModel(folder, "m" + std::to_string(int(c.height)) + ".bfm", 10, c.height, 10);
        Accessory* a = Make(path);
        a->Rebuild();
        const float rest = a->restingElevation;
        EXPECT_NEAR(rest, 0, 1e-4f);
        // The first switch makes the move vertical and the second turns snapping on. The offset is
        // measured from the resting elevation, so a landing gives exactly that value and a miss
        // keeps the full offset.
        a->Translate(a->GetTransform(), {0, 0, 0}, {0, rest + c.off, 0}, true, true);
        EXPECT_NEAR(a->elevation, c.lands ? rest : rest + c.off, 1e-4f) << c.height << " " << c.off;
    }
    const std::wstring path = WriteBoxModel(folder, "snap.bfm", 10, 10, 10);
    Accessory* a = Make(path);
    // Mode 5 becomes 15 only while the model snaps to surfaces and its elevation is not absolute.
    // Mode 4 passes through unchanged even with the snap flag set.
    EXPECT_EQ(a->MapMoveMode(5), 5);
    a->snapToSurf = true;
    EXPECT_EQ(a->MapMoveMode(5), 15);
    EXPECT_EQ(a->MapMoveMode(4), 4);
    a->AdvFlags |= Object::AdvAbsoluteElevation;
    EXPECT_EQ(a->MapMoveMode(5), 5);
    EXPECT_EQ(a->NewTranslateObj()->CommandId(), 1701);
}

TEST_F(AccessoryTest, TurnsScalesAndMirrors)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    Accessory* a = Make(path);
    // Twelve turns of 30 degrees make a full circle, so the angle must come back to 20. On the way
    // it passes half a circle in whichever direction it runs, and has to be wrapped to stay from
    // -180 up to but not including 180.
    a->angles.y = 20;
    const float start = a->angles.y;
    for (int i = 0; i < 12; ++i)
        a->Rotate(kIdentityMatrix, {0, 0, 0}, {a->pos.x, 0, a->pos.z}, a->GetRotation(), 30 * kPi / 180);
    EXPECT_NEAR(a->angles.y, start, 1e-3f);
    EXPECT_GE(a->angles.y, -180.0f);
    EXPECT_LT(a->angles.y, 180.0f);
    // Turning about a pivot carries the position round it.
    a->Rotate(kIdentityMatrix, {10, 0, 0}, {0, 0, 0}, 0, kPi / 2);
    // The second argument is the pivot and the third the starting position. The origin lies 10
    // from the pivot at x = 10, so a quarter turn carries it to x = 10 and z = 10 or -10; the
    // absolute value leaves the direction open.
    EXPECT_NEAR(a->pos.x, 10, 1e-3f);
    EXPECT_NEAR(std::fabs(a->pos.z), 10, 1e-3f);

    a->pos = {0, 0, 0};
    // With even scaling the larger change, 0.5, serves for the three sides: a factor of 1.5 on 40,
    // 30, 20. The 0.1 is dropped.
    a->Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.1f, 0});
    ExpectVec(a->size, 60, 45, 30);
    a->scaleEvenly = false;
    // The size is worked out from the starting scale and the model's extents, not from the 60, 45,
    // 30 now in place: 40 * 1.5 = 60, 30 * (1 - 2) is negative and ends at 0.25, and 20 * 1 = 20.
    a->Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0.5f, -2, 0});
    ExpectVec(a->size, 60, 0.25f, 20);

    a->size = {40, 30, 20};
    // A reflection cannot be held in angles or in sizes, which stay positive, so it goes into the
    // mirror flag. A second reflection clears the flag and leaves the sizes as they were.
    Mat4 flip = kIdentityMatrix;
    Mat4Scale(flip, -1, 1, 1);
    a->TransformShape(flip);
    EXPECT_TRUE(a->mirror);
    a->TransformShape(flip);
    EXPECT_FALSE(a->mirror);
    ExpectVec(a->size, 40, 30, 20, 1e-2f);
    // The flag must toggle in the same way for a model that snaps to surfaces.
    a->snapToSurf = true;
    a->TransformShape(flip);
    EXPECT_TRUE(a->mirror);
    a->TransformShape(flip);
    EXPECT_FALSE(a->mirror);
    // A matrix that flattens the model keeps a usable size.
    a->snapToSurf = false;
    Mat4 squash = kIdentityMatrix;
    Mat4Scale(squash, 1, 0, 1);
    a->TransformShape(squash);
    EXPECT_GE(a->size.y, 0.25f);
}

TEST_F(AccessoryTest, AnAnimatedCarrierPlacesTheModel)
{
    const std::wstring path = WriteBoxModel(folder, "box.bfm", 40, 30, 20);
    Accessory* a = Make(path);
    a->pos = {5, 0, 6};
    a->angles = {0, 30, 0};
    a->Rebuild();
    Mat4 A = kIdentityMatrix, B = kIdentityMatrix;
    Mat4RotateY(A, 0.5f);
    Mat4Translate(B, 100, 20, -50);
    Object& carried = *a;
    // While carried, the model is drawn with the two matrices multiplied, A first and then B. Its
    // own position and angles do not enter the result and are not overwritten, so the placement is
    // still there when the carrier lets go.
    carried.SetAnimTransform(A, B);
    Mat4 expected = A;
    Mat4Multiply(expected, B);
    EXPECT_TRUE(Mat4NearlyEqual(a->GetTransform(), expected, 1e-5f));
    ExpectVec(a->pos, 5, 0, 6);
    ExpectVec(a->angles, 0, 30, 0);
}

TEST_F(AccessoryTest, GuidePartsShowOnlyWhileDesigning)
{
    const std::wstring path = WriteBoxModel(folder, "guides.bfm", 40, 30, 20,
                                            {{L"placement_area", {-20, 0, -20, 20, 1, 20}},
                                             {L"preview_mark", {-2, 0, -2, 2, 1, 2}},
                                             {L"fx_snapmodel1", kEmptyBox3, kIdentityMatrix},
                                             {L"fx_ripple", {-1, 0, -1, 1, 1, 1}},
                                             {L"fx_atst", {-1, 0, -1, 1, 1, 1}},
                                             {L"fx_lt_a", {-1, 0, -1, 1, 1, 1}},
                                             {L"fx_light_b", {-1, 0, -1, 1, 1, 1}}});
    Accessory* a = Make(path);
    ASSERT_EQ(a->guideParts.size(), 2u);
    ASSERT_EQ(a->previewParts.size(), 1u);
    Part* preview = a->previewParts[0].part;
    Part* placement = a->guideParts[1].part;
    EXPECT_EQ(placement->name, L"placement_area");
    // Guides are aids for placing and must not leave shadows in the design.
    for (const auto& g : a->guideParts)
        EXPECT_EQ(g.part->flags & Part::CastsShadow, 0u);
    struct Case
    {
        int viewKind;
        uint32_t purpose;
        bool placementShown, previewShown;
    };
    // The placement area shows for purpose 1 in both kinds of view. The preview mark needs view
    // kind 0 as well. For purposes 2 and 4 neither is shown.
    const Case cases[] = {{0, 1, true, true}, {2, 1, true, false}, {2, 4, false, false}, {0, 2, false, false}};
    for (const Case& c : cases) {
        const int32_t size[2] = {64, 64};
        RenderContext view(c.viewKind, size);
        view.purpose = c.purpose;
        // Draw reads the active context to decide what is visible, so the view is activated first.
        // It is a local object and must be deactivated before it goes out of scope. The visibility
        // stays on the parts after the draw and can be read then.
        RenderContext::Activate(&view);
        a->Draw();
        RenderContext::Activate(nullptr);
        EXPECT_EQ(placement->IsVisible(), c.placementShown) << c.viewKind << " " << c.purpose;
        EXPECT_EQ(preview->IsVisible(), c.previewShown) << c.viewKind << " " << c.purpose;
    }
    // The snap frame is the part's world matrix turned a quarter about X.
    ASSERT_EQ(a->snapPoints.size(), 1u);
    Mat4 frame = kIdentityMatrix;
    // The part's matrix and the object's placement are both the identity here, so what remains is
    // the quarter turn itself.
    Mat4RotateX(frame, kPi / 2);
    EXPECT_TRUE(Mat4NearlyEqual(a->snapPoints[0].matrix, frame, 1e-5f));
    EXPECT_TRUE(a->effects.empty());
}

TEST_F(AccessoryTest, TheToolsOfTheModels)
{
    struct Case
    {
        int index;
        int prompt;
        int classId;
        int defaultsTopic, selectionTopic;
    };
    const Case cases[] = {{40, 1500, 4, 679, 680}, {127, 1563, 71, 709, 710}, {88, 1572, ClassIds::RoadAccessory, 783, 784}};
    for (const Case& c : cases) {
        std::unique_ptr<Tool> tool(MakeTool(c.index));
        auto* placing = dynamic_cast<AddAccessoryTool*>(tool.get());
        ASSERT_NE(placing, nullptr) << c.index;
        EXPECT_EQ(placing->GetPromptId(), c.prompt);
        EXPECT_EQ(placing->GetClassId(), c.classId);
        // A tool's command id and its prompt id are one number, so the two tables have to be
        // changed together.
        EXPECT_EQ(ToolCommandId(c.index), c.prompt);
    }
    AccessoryPropDlg a;
    PartPropDlg p;
    RoadAccessoryPropDlg r;
    // Set up for class defaults the panel gives topic 679; the same panel opened on placed models
    // gives 680.
    a.InitForDefaults(&Accessory::DefaultProps(), 4);
    EXPECT_EQ(a.HelpTopic(), 679);
    p.InitForDefaults(&PartObj::DefaultProps(), 71);
    EXPECT_EQ(p.HelpTopic(), 709);
    // The road panel gets the accessory's own table and still answers 783, so the topic does not
    // come from the table.
    r.InitForDefaults(&Accessory::DefaultProps(), ClassIds::RoadAccessory);
    EXPECT_EQ(r.HelpTopic(), 783);
}

TEST_F(AccessoryTest, MaterialSlotsAndPairs)
{
    const std::wstring path = WriteBoxModel(folder, "two.bfm", 10, 10, 10, {{L"second", {0, 0, 0, 1, 1, 1}}});
    Accessory* a = Make(path);
    Object& object = *a;
    EXPECT_EQ(Object().GetMaterialSlots(), nullptr) << "objects without substitutions";
    std::unique_ptr<MaterialSlotList> slots = object.GetMaterialSlots();
    // Callers have to check for null, since a plain Object returns no list at all.
    ASSERT_NE(slots, nullptr);
    EXPECT_TRUE(slots->ownsSlots);
    // Root box and child box differ in colour, so each material gets a slot of its own.
    ASSERT_EQ(slots->slots.size(), 2u);
    std::vector<MaterialPair> pairs;
    // The pairs start from the replacements in force. Only the one edited below then differs, and
    // the count of changed pairs is 1 although two are handed in.
    for (const MaterialSlot& s : slots->slots)
        pairs.push_back({s.source, s.replacement});
    pairs[1].replacement = Plain(0.0f, 1.0f, 0.0f);
    object.SetMaterialPairs(pairs);
    EXPECT_EQ(a->materials.CountChanged(), 1);
    const Model* m = a->GetModel();
    ASSERT_TRUE(m && m->Root() && m->Root()->children.Count() == 1);
    // The second slot belongs to the child part, so the green must arrive on that part's mesh. It
    // shows that setting the pairs also repaints the model in use.
    EXPECT_FLOAT_EQ(m->Root()->children[0]->meshes[0]->material.GetColor()[1], 1.0f);
    PersistStream out;
    a->Save(out);
    EXPECT_NE(out.Text().find(L"CustMats=1"), std::wstring::npos);
}

namespace {

// The library's shared model in memory: every object gets a copy of it, as the program's store
// hands out.
struct SharedModelHost : FakeDesignHost
{
    ::Model* LoadModelCopy(const std::wstring&) override
    {
        ::Model* copy = FakeModelStore::Get().Create(L"copy");
        // The path is ignored, so any name loads the same content. The shared model has to be set
        // before the first load, since it is dereferenced here.
        copy->CopyFrom(*shared);
        return copy;
    }
    ::Model* shared = nullptr;
};

} // namespace

TEST_F(AccessoryTest, NewPairsKeepEveryMeshsOwnBumpScale)
{
    // Three meshes of one material, two of their bump scales alike.
    ::Model* shared = FakeModelStore::Get().Create(L"data\\three");
    // The reference keeps the shared model in being while copies are made and dropped. Declared
    // before the host, it is also released after it.
    const ResourceRef hold(shared);
    const float scales[] = {0.5f, 2.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        Material m = Plain(0.8f, 0.6f, 0.2f);
        m.BumpScale = scales[i];
        AddBoxMesh(*shared->Root(), {i * 20.0f, 0, 0, i * 20.0f + 10, 10, 10}, m);
    }
    SharedModelHost host;
    host.shared = shared;
    ScopedHost<DesignHost> guard(host);
    Accessory* a = Make(L"data\\three.bfm");
    ASSERT_NE(a->GetModel(), nullptr);

    Object& object = *a;
    std::unique_ptr<MaterialSlotList> slots = object.GetMaterialSlots();
    ASSERT_NE(slots, nullptr);
    // Materials that differ only in bump scale fall into one slot. The slot lists one scale per
    // mesh, not per distinct value: three entries, although 0.5 occurs twice.
    ASSERT_EQ(slots->slots.size(), 1u);
    ASSERT_EQ(slots->slots[0].bumpScales.size(), 3u);
    std::vector<MaterialPair> pairs{{slots->slots[0].source, Plain(0.1f, 0.2f, 0.9f)}};
    // A bump scale of 7 matches none of the meshes, so it would show at once if the replacement's
    // own scale were copied along with its colour.
    pairs[0].replacement.BumpScale = 7.0f;
    object.SetMaterialPairs(pairs);
    const ::Model* shown = a->GetModel();
    ASSERT_TRUE(shown && shown->Root() && shown->Root()->meshes.Count() == 3);
    const std::unique_ptr<MaterialSlotList> after = object.GetMaterialSlots();
    ASSERT_TRUE(after && after->slots.size() == 1u && after->slots[0].bumpScales.size() == 3u);
    for (int i = 0; i < 3; ++i) {
        const Material& m = shown->Root()->meshes[i]->material;
        EXPECT_FLOAT_EQ(m.GetColor()[2], 0.9f) << i;
        EXPECT_FLOAT_EQ(m.BumpScale, scales[i]) << i;
        EXPECT_FLOAT_EQ(after->slots[0].bumpScales[size_t(i)], scales[i]) << i;
    }
    // The accessory belongs to the fixture and outlives this function, while the host and the
    // shared model end with it. Its copy is therefore released while both still exist.
    a->model.Reset();
}

TEST_F(AccessoryTest, AChangedModelFileIsPlacedAgainByTheObjectsShowingIt)
{
    const std::wstring path = WriteBoxModel(folder, "changing.bfm", 40, 30, 20);
    const std::wstring other = WriteBoxModel(folder, "other.bfm", 10, 10, 10);
    Accessory* a = Make(path);
    // The size is moved away from the natural 40, 30, 20, which makes a reload visible in the size
    // as well as in the model.
    a->size = {80, 60, 40};
    const ::Model* before = a->GetModel();
    ASSERT_NE(before, nullptr);
    Object& object = *a;
    // Another file changing leaves the object alone.
    object.OnModelFileChanged(other);
    EXPECT_EQ(a->GetModel(), before);
    ExpectVec(a->size, 80, 60, 40);
    // Its own file, named in another case: a new copy at the model's natural size.
    std::wstring shouted = path;
    for (wchar_t& c : shouted)
        c = wchar_t(std::towupper(c));
    // Paths are compared without regard to case. The reload also gives up the size set above: 80,
    // 60, 40 goes back to the extents of the file.
    object.OnModelFileChanged(shouted);
    ASSERT_NE(a->GetModel(), nullptr);
    ExpectVec(a->size, 40, 30, 20);
}

TEST_F(AccessoryTest, MirrorPartsBecomeTheObjectsMirrorSurfaces)
{
    // A model with a mirror-glass pane 20 up; the pane is the one reflecting surface.
    Model made(L"made");
    made.ResetParts();
    AddBoxMesh(*made.Root(), {-20, 0, -10, 20, 20, 10}, Plain(0.8f, 0.2f, 0.2f));
    auto* pane = new Part(L"pane", &made);
    Material glass = Plain(1, 1, 1);
    // The shader on the material is what makes this pane a mirror; neither the part's name nor its
    // shape says so.
    glass.SetShader(AlphaMirrorShader);
    AddBoxMesh(*pane, {-10, 20, 0, 10, 40, 1}, glass);
    made.Root()->AddChild(pane);
    const std::wstring path = (folder / "mirror.bfm").wstring();
    ASSERT_TRUE(made.WriteFile(path, nullptr));
    const std::wstring plainPath = WriteBoxModel(folder, "plain.bfm", 40, 20, 20);

    Accessory* plain = Make(plainPath);
    plain->Rebuild();
    // A model without such a material must have no surfaces and report no masks.
    EXPECT_TRUE(plain->mirrorItems.empty());
    EXPECT_FALSE(plain->HasMasks());

    Accessory* a = Make(path);
    a->pos = {100, 0, 50};
    a->Rebuild();
    ASSERT_EQ(a->mirrorItems.size(), 1u);
    EXPECT_TRUE(a->HasMasks());
    const MirrorSurface& s = *a->mirrorItems[0];
    // The bounds are in the design's space, not the model's: the pane's x of -10 to 10 and z of 0
    // to 1, moved by 100 and 50, give 90 to 110 and 50 to 51.
    ExpectVec(s.boundsMin, 90, 20, 50);
    ExpectVec(s.boundsMax, 110, 40, 51);
    // Moved, the surface follows.
    a->pos = {0, 0, 0};
    a->Rebuild();
    // The list is made afresh by each rebuild. A second entry here would mean that the surface at
    // the old place had been left in it.
    ASSERT_EQ(a->mirrorItems.size(), 1u);
    ExpectVec(a->mirrorItems[0]->boundsMin, -10, 20, 0);
}

namespace {

// Rows 0 to 2 of a matrix are the model's axes and row 3 is its position. The axes carry the
// scale, so a direction taken from them has to be normalized before it is compared.
Vec3 RowOf(const Mat4& m, int row) { return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]}; }

// The design's surface under the cursor: a deck top rising one in ten towards +z.
struct DeckUnderCursor : FakeDesignHost
{
    bool PickModelSurface(const int*, const Object* ignore, Vec3& hit, Vec3& normal) override
    {
        // The ignored object is noted before the early return, so it can be checked whether or not
        // a deck was found. Without one, hit and normal stay untouched.
        ignored = ignore;
        if (!deck)
            return false;
        // The hit lies at (30, 14, 40), on the same plane y = 10 + z / 10 that the test adds as
        // ground. The two ways of finding the height therefore agree.
        hit = {30, 10 + 0.1f * 40, 40};
        normal = {0, 1, -0.1f};
        Vec3Normalize(normal);
        return true;
    }
    bool deck = true;
    const Object* ignored = nullptr;
};

} // namespace

TEST_F(AccessoryTest, ASurfaceModelSitsOnTheSurfaceUnderTheCursorTurnedToIt)
{
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard(tools);
    // A planter of the catalog: its folder's information file says it sits on surfaces.
    DataFolders data;
    // The columns are parted by tabs. The folder and the row must match the path used below, or
    // the lookup would not find the planter's entry.
    data.WriteProgramFile("data/snapping/snapping.inf",
                          "Filename\tCategory\tName\t_SnapToSurface\nPlanter.bfm\tPatio\tPlanter\tH\n");
    const std::wstring made =
        WriteBoxModel(folder, "planter.bfm", 20, 10, 20, {{L"fx_snapsurf", {-10, 0, -10, 10, 0.1f, 10}}});
    std::filesystem::copy_file(std::filesystem::path(made), data.Root() / "prog/data/snapping/Planter.bfm");
    ResourceInfoDb db;
    db.Load();
    // The database is a local installed as the shared instance, so it has to be taken out again
    // before the function ends.
    ResourceInfoDb::SetInstance(&db);
    const std::wstring path = L"data\\snapping\\Planter.bfm";
    AddGround(10, 0.1f); // the deck top, y = 10 + z / 10
    Settle();
    Accessory::RegisterDefaults();
    Prop* modelRow = Accessory::DefaultProps().Find(13);
    ASSERT_NE(modelRow, nullptr);
    const std::wstring kept = modelRow->value;
    // The preview takes its model from the class defaults. That table is shared with other tests,
    // one of which reads this very row, so the old value is kept and put back at the end.
    modelRow->value = path;
    DeckUnderCursor host;
    ScopedHost<DesignHost> guard(host);

    AddAccessoryTool tool;
    tool.CreatePreview({0, 0, 0});
    ASSERT_NE(tool.preview, nullptr);
    Accessory* p = tool.preview;
    EXPECT_TRUE(p->snapToSurf);
    EXPECT_EQ(host.ignored, p) << "the preview never finds itself";
    p->Rebuild();
    // The surface point lifted 0.1 along the normal in plan, standing on the deck there.
    const float n = 1.0f / std::sqrt(1.01f);
    // The normal's z is -0.1 * n with n about 0.995, so a lift of 0.1 moves the point by about
    // -0.01 in z, to 39.99.
    const float z = 40 - 0.1f * 0.1f * n;
    // While it follows the cursor the preview keeps its stored height; it is drawn on the deck.
    EXPECT_NEAR(p->pos.x, 30, 1e-3f);
    EXPECT_NEAR(p->pos.z, z, 1e-3f);
    EXPECT_NEAR(p->angles.y, 0, 1e-3f);
    // The model's up axis is the deck's normal.
    Vec3 up = RowOf(p->GetTransform(), 1);
    Vec3Normalize(up);
    ExpectVec(up, 0, n, -0.1f * n, 1e-3f);
    const Vec3 at = RowOf(p->GetTransform(), 3);
    // The drawn height is the plane's at the shifted z: 10 + 3.999 = 13.999.
    ExpectVec(at, 30, 10 + 0.1f * z, z, 1e-3f);

    // Over no surface the model stays at the ground point.
    host.deck = false;
    // The ground plane still answers here, 10 + 20 / 10 = 12, so the height is right. The tilt
    // from the deck must be gone, since it came from the picked surface.
    tool.PlacePreview({-50, 0, 20});
    p->Rebuild();
    ExpectVec(RowOf(p->GetTransform(), 3), -50, 12, 20, 1e-3f);
    ExpectVec(p->angles, 0, 0, 0, 1e-3f);

    // The preview is removed while the hosts, the default row and the database are still in place;
    // after that the shared state is restored.
    tool.RemovePreviewObjects();
    modelRow->value = kept;
    ResourceInfoDb::SetInstance(nullptr);
}

TEST_F(AccessoryTest, TheWalkthroughsEffectsOfAModelEndWithIt)
{
    scene->GetEffectLibrary().AddDefinition(L"sparks", L"Particle");
    const std::wstring path = WriteBoxModel(folder, "perch.bfm", 10, 10, 10);
    Accessory* a = Make(path);
    Effect* mine = scene->AddEffect(L"sparks", {1, 2, 3}, {0, 1, 0}, a);
    Effect* other = scene->AddEffect(L"sparks", {4, 5, 6}, {0, 1, 0}, nullptr);
    ASSERT_TRUE(mine && other);
    ASSERT_EQ(scene->GetEffectList().size(), 2u);
    // The second handle is made up and belongs to no effect of this test. The list may hold such
    // stale entries, and stopping must pass over them and still clear it.
    a->walkthroughEffects = {mine->Handle(), ObjectHandle{12345, 678}};
    Object& object = *a;
    // Ownership decides what goes: the effect made for the model is ended, while the one without
    // an owner stays, as its handle below shows.
    object.StopWalkthrough();
    EXPECT_TRUE(a->walkthroughEffects.empty());
    ASSERT_EQ(scene->GetEffectList().size(), 1u);
    EXPECT_EQ(scene->GetEffectList()[0], other->Handle());
    App::DeletePendingControls();
}

TEST_F(AccessoryTest, APoolPartHoldsStillWaterThatGoesWithTheObject)
{
    // A square 60 in across at 12 in, wider than the 20 in box under it.
    Accessory* a = Make(WriteBasinModel(folder, "basin.bfm", L"fx_Pool_basin", 12, 30, true));
    a->pos = {100, 0, 50};
    scene->AddObject(a);
    a->Rebuild();
    ASSERT_EQ(a->water.elements.size(), 1u);
    const auto* pool = dynamic_cast<const WaterPool*>(a->water.elements[0].get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->effect, 2);
    EXPECT_FALSE(pool->HasMask());
    EXPECT_EQ(a->water.owner, a->Handle());
    const Box3& b = pool->bounds;
    // The square keeps its full 60 in width although the box under it is 20: 100 - 30 = 70 to 130
    // in x and 20 to 80 in z. Still water is flat, so both heights are 12.
    ExpectVec({b.minX, b.minY, b.minZ}, 70, 12, 20);
    ExpectVec({b.maxX, b.maxY, b.maxZ}, 130, 12, 80);
    // The water widens what the object covers; the model's own box stays the box's.
    const Box3 full = a->GetCullBounds();
    // This box joins the two: the sides come from the water, while bottom and top, 0 and 20, come
    // from the box.
    ExpectVec({full.minX, full.minY, full.minZ}, 70, 0, 20);
    ExpectVec({full.maxX, full.maxY, full.maxZ}, 130, 20, 80);
    EXPECT_NEAR(a->GetBounds3D().minX, 90, 1e-3);
    Object& object = *a;
    EXPECT_EQ(object.GetWaterList(), &a->water);
    // A rebuild makes the water anew, once.
    a->Rebuild();
    // Water from the rebuild before must be dropped first, or the elements would pile up with each
    // rebuild.
    EXPECT_EQ(a->water.elements.size(), 1u);
    // No effect is asked for the pool part.
    EXPECT_TRUE(scene->GetEffectList().empty());

    // The view rectangle reaches as far as the water: seen from the origin along +z, its front
    // corners 170 in away reach 30 * 50 / 170 pixels either side of the middle.
    RenderContext view = ForwardView();
    a->pos = {0, 0, 200};
    a->Rebuild();
    // The view state is shared, and the view put into it is a local. It is copied here and put
    // back after the rectangle has been read, so that nothing keeps a pointer to the view.
    const ShapeViewState saved = ShapeViewState::Current();
    RenderContext::Activate(&view);
    ShapeViewState::Current().view = &view;
    const Rect2 seen = a->GetViewRect();
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = saved;
    // The front edge of the water lies at z = 200 - 30 = 170. There 30 in span 30 * 50 / 170,
    // about 8.8 pixels, so the rectangle runs from 41.2 to 58.8.
    EXPECT_NEAR(seen.minX, 50 - 30 * 50 / 170.0f, 0.05f);
    EXPECT_NEAR(seen.maxX, 50 + 30 * 50 / 170.0f, 0.05f);
    // Removing the object drops its water together with it. The object itself still belongs to the
    // fixture, whose TearDown finds it unlisted.
    scene->RemoveObject(a);
    EXPECT_TRUE(a->water.elements.empty());

    // A pool part that faces down holds no water.
    Accessory* down = Make(WriteBasinModel(folder, "under.bfm", L"fx_pool", 12, 30, false));
    down->Rebuild();
    EXPECT_TRUE(down->water.elements.empty());
    // Without water the covered box shrinks back to the model's own 10 in on each side.
    ExpectVec({down->GetCullBounds().minX, 0, 0}, -10, 0, 0);
}

// A rubber band asks for the screen rectangle between frames, when the last render activated is
// any render's (the device's own small perspective one): the rectangle is the one in the view
// the tools work in, where the band was drawn.
TEST_F(AccessoryTest, TheScreenRectangleIsInTheViewTheToolsWorkIn)
{
    Accessory* a = Make(WriteBoxModel(folder, "box.bfm", 40, 30, 20));
    a->Rebuild();
    // Two inches a pixel, straight above the origin: the 40 x 20 in box covers 20 x 10 pixels
    // about the viewport's middle (400, 400).
    RenderContext plan = PlanViewFromAbove({0, 0, 0}, 2.0f);
    const Rect2 r = ViewRectBetweenFrames(*a, plan);
    EXPECT_NEAR(r.minX, 390, 0.5f);
    EXPECT_NEAR(r.maxX, 410, 0.5f);
    // The 20 in depth covers 10 pixels at two inches a pixel, 5 on either side of 400. The model's
    // height of 30 does not show from straight above.
    EXPECT_NEAR(r.minY, 395, 0.5f);
    EXPECT_NEAR(r.maxY, 405, 0.5f);
}

TEST_F(AccessoryTest, ACarriedModelKeepsItsSmokeThroughRebuilds)
{
    settings->FireEnabled = true;
    // The definitions carry the part names without their fx_ prefix and are added before the model
    // settles. The kind decides the class of effect: Particle gives an emitter, Fire a fire
    // effect.
    scene->GetEffectLibrary().AddDefinition(L"smoke", L"Particle");
    scene->GetEffectLibrary().AddDefinition(L"flame", L"Fire");
    const std::wstring path = WriteBoxModel(folder, "brazier.bfm", 20, 20, 20,
                                            {{L"fx_smoke", {-1, 20, -1, 1, 21, 1}}, {L"fx_flame", {-1, 10, -1, 1, 11, 1}}});
    Accessory* a = Make(path);
    a->pos = {100, 0, 100};
    scene->AddObject(a);
    Settle();
    // Looks through the model's current list at each call, so after a rebuild it yields the new
    // handle. With no effect of the class it gives kNoHandle.
    const auto kindOf = [&](int classId) {
        for (const ObjectHandle& h : a->effects)
            if (ObjectTable::ResolveHandle(h, classId))
                return h;
        return kNoHandle;
    };
    ASSERT_EQ(a->effects.size(), 2u);
    // Handles are kept and not pointers, because an effect may be destroyed by a rebuild. A dead
    // handle then resolves to null, where a pointer would dangle.
    const ObjectHandle smoke = kindOf(ParticleEmitter::kClassId), flame = kindOf(FireEffect::kClassId);
    ASSERT_NE(ObjectTable::ResolveHandle(smoke, ParticleEmitter::kClassId), nullptr);
    ASSERT_NE(ObjectTable::ResolveHandle(flame, FireEffect::kClassId), nullptr);

    auto* anim = static_cast<AnimObj*>(App::CreateControl(AnimObj::kClassId));
    // The animation's box starts at the brazier's place, (100, 0, 100), so starting it picks the
    // model up. The driver check below makes sure of that before the rebuild is judged.
    anim->InitFromBox({100, 0, 100}, {200, 0, 200});
    anim->RotateSpeed = {0, 90, 0};
    scene->AddObject(anim);
    Settle();
    ASSERT_TRUE(anim->Start());
    ASSERT_EQ(AnimObj::DriverOf(a), anim);
    a->Rebuild();
    // The smoke goes on; the flame is made again; the design holds each once.
    ASSERT_EQ(a->effects.size(), 2u);
    EXPECT_EQ(kindOf(ParticleEmitter::kClassId), smoke);
    // The old flame's handle no longer resolves, while another fire effect is there. With the
    // total still 2, nothing has been left behind or doubled.
    EXPECT_EQ(ObjectTable::ResolveHandle(flame, FireEffect::kClassId), nullptr);
    EXPECT_NE(ObjectTable::ResolveHandle(kindOf(FireEffect::kClassId), FireEffect::kClassId), nullptr);
    EXPECT_EQ(scene->GetEffectList().size(), 2u);

    // Set down again, the model makes all its effects anew.
    anim->Stop();
    // The same rebuild now has no carrier, and the smoke that lasted through the first one is
    // replaced too.
    a->Rebuild();
    ASSERT_EQ(a->effects.size(), 2u);
    EXPECT_EQ(ObjectTable::ResolveHandle(smoke, ParticleEmitter::kClassId), nullptr);
    EXPECT_NE(ObjectTable::ResolveHandle(kindOf(ParticleEmitter::kClassId), ParticleEmitter::kClassId), nullptr);
    EXPECT_EQ(scene->GetEffectList().size(), 2u);
    scene->RemoveObject(anim);
    App::DeletePendingControls();
}

TEST(TransformPointForms, InPlaceAndToAnother)
{
    Mat4 m = kIdentityMatrix;
    // The scale acts first and the translation after it: (1, 1, 1) becomes (2, 3, 4) and then (3,
    // 5, 7). The other order would give (4, 9, 16).
    Mat4Scale(m, 2, 3, 4);
    Mat4Translate(m, 1, 2, 3);
    Vec3 p{1, 1, 1};
    Vec3 out{0, 0, 0};
    TransformPointTo(p, out, m);
    ExpectVec(p, 1, 1, 1);
    ExpectVec(out, 3, 5, 7);
    // The in-place form overwrites its argument and returns a reference to it, so calls can be
    // chained. TransformPointTo leaves its input alone.
    Vec3& same = TransformPoint(p, m);
    EXPECT_EQ(&same, &p);
    ExpectVec(p, 3, 5, 7);
}

TEST_F(AccessoryTest, ThePreviewComesWithTheToolAndGoesWithIt)
{
    TableToolHost tools;
    ScopedHost<ToolHost> guard(tools);
    // Counts by kind and not by exact class, so previews of parts, which are accessories too, are
    // included. The walk stops at the first null entry of the update order.
    auto placed = [this] {
        int n = 0;
        for (Object* o : scene->GetObjectList().UpdateOrder()) {
            if (!o)
                break;
            n += o->IsKindOf(Accessory::kClassId) ? 1 : 0;
        }
        return n;
    };
    // The count is compared with this starting value, so the checks hold whatever the fixture has
    // put in the scene.
    const int before = placed();
    AddAccessoryTool tool;
    tool.CreatePreview({100, 0, 100});
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_EQ(tool.preview->ClassId(), 4);
    EXPECT_TRUE(tool.preview->HasState(Object::StateInList));
    EXPECT_TRUE(tool.preview->IsEditing());
    // The preview is a listed object of the scene and under edit, so it is drawn and moved like
    // any other, but it lacks the bit that marks objects to be saved.
    EXPECT_FALSE(tool.preview->HasState(Object::StateSaved));
    EXPECT_EQ(placed(), before + 1);
    // A second call while one is shown makes none.
    Accessory* shown = tool.preview;
    // A second preview would leave the first one in the scene without a tool to remove it. The
    // count after removal confirms that there was just one.
    tool.CreatePreview({200, 0, 200});
    EXPECT_EQ(tool.preview, shown);
    tool.RemovePreviewObjects();
    EXPECT_EQ(tool.preview, nullptr);
    EXPECT_EQ(placed(), before);

    AddPartTool parts;
    parts.CreatePreview({0, 0, 0});
    ASSERT_NE(parts.preview, nullptr);
    EXPECT_EQ(parts.preview->ClassId(), 71);
    EXPECT_FALSE(parts.preview->snapToSurf);
    parts.RemovePreviewObjects();
    EXPECT_EQ(placed(), before);
}

namespace {

// The design's other model with snap points, as the program's host visits it.
struct OneSnapModelHost : FakeDesignHost
{
    void ForEachSnapModel(const Box3&, const Object* self, SnapModelVisit visit, void* context) override
    {
        // The asking model is passed over, so it cannot join its own ends. The frames go out in
        // the model's space along with the matrix that places them.
        if (other && other != self)
            visit(context, other->SnapFrames(), other->GetTransform());
    }
    Accessory* other = nullptr;
};

Mat4 Rows(Vec3 x, Vec3 y, Vec3 z, Vec3 t)
{
    // The translation sits in the last row and the fourth column is 0, 0, 0, 1, the layout the
    // other matrix helpers work with.
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1}};
}

} // namespace

TEST_F(AccessoryTest, AMovedBenchJoinsTheFacingEndOfAnother)
{
    // Benches 60 wide with a snap point at each end whose y axis faces out, as the catalog's.
    const std::wstring path =
        WriteBoxModel(folder, "bench.bfm", 60, 18, 20,
                      {{L"fx_snapmodel_right", kEmptyBox3, Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {30, 9, 0})},
                       {L"fx_snapmodel_left", kEmptyBox3, Rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {-30, 9, 0})}});
    Accessory* fixed = Make(path);
    fixed->Rebuild();
    Accessory* moved = Make(path);
    moved->Rebuild();
    // The moved bench is in the scene and selected, as in a drag. The fixed one is known through
    // the host alone, so the join can come from nowhere else.
    scene->AddObject(moved);
    moved->Select(true);
    OneSnapModelHost host;
    host.other = fixed;
    ScopedHost<DesignHost> guard(host);
    struct Case
    {
        Vec3 offset;
        bool joins;
    };
    // Near the right end (the moved bench's left end 5.8 from it) it joins; 60 off it does not.
    const Case cases[] = {{{65, 0, 3}, true}, {{125, 0, 3}, false}};
    for (const Case& c : cases) {
        // A join changes the position and can change the angles, so each case starts again from
        // the origin, and the saved matrix is taken after the rebuild.
        moved->pos = {0, 0, 0};
        moved->angles = {0, 0, 0};
        moved->Rebuild();
        const Mat4 saved = moved->GetTransform();
        moved->Translate(saved, moved->GetBasePosition(), c.offset, false, true);
        if (c.joins) {
            // The offset brings the left end to (35, 9, 3) and the fixed right end is at (30, 9,
            // 0). Joining takes away the 5 in x and the 3 in z, which leaves the bench at exactly
            // 60.
            ExpectVec(moved->pos, 60, 0, 0, 1e-3f);
            ExpectVec(moved->angles, 0, 0, 0, 1e-2f);
            EXPECT_NEAR(moved->elevation, 0, 1e-3f);
            EXPECT_FALSE(moved->mirror);
        } else {
            // The left end is now 65 from the other in x, out of reach, so the move stays as given
            // with its z of 3.
            EXPECT_NEAR(moved->pos.x, c.offset.x, 1e-4f);
            EXPECT_NEAR(moved->pos.z, c.offset.z, 1e-4f);
        }
        // Without the snap switch the move is the offset alone.
        moved->Translate(saved, moved->GetBasePosition() * 0.0f, c.offset, false, false);
        // The base passed is zero, so the result is the offset itself, 65 or 125, even where the
        // join had just put the bench at 60.
        EXPECT_NEAR(moved->pos.x, c.offset.x, 1e-4f);
    }
}
