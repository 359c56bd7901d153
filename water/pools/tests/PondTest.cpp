// The pond: its class defaults and rows, its keys, its water over the dug basin, its picks, its
// material-list rows and the pond wizard.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "core/Box3.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "document/Cmd.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Slope.h"
#include "terrain/Terrain.h"
#include "water/features/WaterPool.h"
#include "water/pools/Pond.h"
#include "water/pools/PondWizard.h"
#include "water/pools/WaterEffectChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks ponds at two levels. PondRows works on Pond objects outside a design: property rows,
// saved keys, bounds on stored values and which picks are accepted. PondScene adds ponds to a
// design and lets Settle run the scene's updates, so that water, rocks and terrain are built
// together before anything is measured. Both fill the class defaults first, because InitFromTool
// takes its values from them. Small design hosts stand in where a test has to keep commands,
// supply textures or collect material-list rows.
std::string PondNarrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A 120 x 120 inch square of straight edges.
const std::vector<Vec3> kPondSquare{{600, 0, 600}, {720, 0, 600}, {720, 0, 720}, {600, 0, 720}};

// Text that doesn't start with a number reads as 0.
float PondRowNumber(const PropList& rows, int id) { return std::wcstof(rows.ValueOf(id).c_str(), nullptr); }

class PondRows : public ::testing::Test
{
protected:
    void SetUp() override { Pond::InitDefaultProps(); }
    static std::unique_ptr<Pond> Square()
    {
        auto pond = std::make_unique<Pond>();
        pond->InitFromTool(kPondSquare, {0, 0, 0, 0}, Pond::DefaultProps());
        // The area, perimeter and volume rows are derived values, so the outline is rebuilt before
        // a test reads them.
        pond->Rebuild();
        return pond;
    }
};

// A design with ponds on its level lot, built by the design's own update.
class PondScene : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // AddPond reads this table, so it is filled before a test body runs.
        Pond::InitDefaultProps();
    }
    Pond* AddPond(const std::vector<Vec3>& points, float level, bool rocks = false)
    {
        auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
        pond->InitFromTool(points, std::vector<int>(points.size(), 0), Pond::DefaultProps());
        // Level and rocks replace the defaults that InitFromTool has just applied. Rocks are off
        // unless asked for, unlike in the class table, where row 80 is 1. Nothing is built until
        // the test calls Settle.
        pond->waterLevel = level;
        pond->rockBorder = rocks;
        scene->AddObject(pond);
        return pond;
    }
};

// Runs the commands as the program does, keeping them for an undo.
struct PondCommandHost : FakeDesignHost
{
    explicit PondCommandHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        // Done first and kept afterwards, so a test can call Undo on it later.
        command->Do();
        done.push_back(std::move(command));
    }
    Scene* open;
    // Oldest first: back() is the latest command, and the size tells how many steps a user would
    // have to undo.
    std::vector<std::unique_ptr<Cmd>> done;
};

} // namespace

TEST_F(PondRows, ClassTableHoldsThePondRowsInOrder)
{
    const PropList& table = Pond::DefaultProps();
    ASSERT_GT(table.size(), 0u);
    EXPECT_EQ(table[0].id, 78);
    EXPECT_EQ(table.ValueOf(78), L"Add Pond");
    const struct
    {
        int id;
        const wchar_t* value;
    } rows[] = {{36, L"24"}, {37, L"0"}, {94, L"90"}, {95, L"1"}, {38, L"1"}, {97, L"1"}, {96, L"0"},
                {41, L"1"}, {80, L"1"}, {92, L"1"}, {91, L"18"}, {79, L"0"}, {35, L"1"}};
    for (const auto& r : rows) {
        const Prop* row = table.Find(r.id);
        ASSERT_TRUE(row) << r.id;
        // Rows 79 and 35 carry their state in params, so they are read from there and not through
        // ValueOf.
        const std::wstring value = r.id == 79 || r.id == 35 ? row->params : table.ValueOf(r.id);
        // Compared as numbers, so the table may write 24 with or without decimals.
        EXPECT_NEAR(std::wcstof(value.c_str(), nullptr), std::wcstof(r.value, nullptr), 1e-4f) << r.id;
    }
    EXPECT_EQ(table.ValueOf(81), L"data\\rock\\rock36.jpg");
    EXPECT_NE(table.ValueOf(15).find(L"solid78.jpg"), std::wstring::npos) << PondNarrow(table.ValueOf(15));
    for (int id : {12, 39, 40, 90})
        EXPECT_TRUE(table.Find(id)) << id;
    // These rows belong to a pond that exists. Among them are the measured ones, 76, 77 and 98,
    // which the class table has no outline to fill.
    for (int id : {75, 76, 77, 93, 98})
        EXPECT_FALSE(table.Find(id)) << "object rows only: " << id;
    for (int id = 43; id <= 69; ++id)
        EXPECT_FALSE(table.Find(id)) << id;
    // The order of the rows after the fill: the order the panel shows them in.
    std::vector<int> order;
    // Leaves out the title row, 78, and ids below 35, so the list below holds the pond's own
    // sequence only.
    for (const Prop& row : table)
        if (row.id >= 35 && row.id != 78)
            order.push_back(row.id);
    const std::vector<int> expected{35, 36, 37, 94, 95, 38, 97, 96, 39, 40, 41, 79, 80, 81, 90, 92, 91};
    EXPECT_EQ(order, expected);
}

TEST(PondWaterEffect, TheChoicesLeaveNoWaterOut)
{
    // The first entry is the title, so Calm is choice 0. With "No water" left out, the choice is
    // always one less than the stored effect: Small ripples is choice 1 and effect 2.
    EXPECT_EQ(BuildWaterEffectChoices(), L"Water effect,Calm,Small ripples,Medium ripples,Large ripples,Spa water");
}

TEST_F(PondRows, RowsOfAPond)
{
    auto pond = Square();
    PropList rows;
    pond->ListProperties(rows);
    EXPECT_EQ(rows.ValueOf(78), L"Pond");
    EXPECT_NEAR(PondRowNumber(rows, 36), 24.0f, 1e-4f);
    EXPECT_NEAR(PondRowNumber(rows, 94), 90.0f, 1e-4f);
    EXPECT_EQ(rows.ValueOf(95), L"1") << "small ripples, the second choice of the list without \"No water\"";
    ASSERT_TRUE(rows.Find(79));
    // The class table has row 79 at 0, so a new pond's panel starts with it closed.
    EXPECT_EQ(rows.Find(79)->params, L"1") << "open in an object's rows";
    for (int id : {75, 76, 77, 93, 98})
        EXPECT_TRUE(rows.Find(id)) << id;
    for (int id : {42, 44, 70, 72})
        EXPECT_FALSE(rows.Find(id)) << "no border, grass or corner rows: " << id;
    // 14400 sq in, 480 in and 24 x 14400 x 0.75 cu in, in the user's units.
    EXPECT_EQ(rows.ValueOf(76), FormatValue(kValueArea, 14400, 1));
    EXPECT_EQ(rows.ValueOf(77), FormatValue(kValueLength, 480, 0));
    EXPECT_EQ(rows.ValueOf(98), FormatValue(kValueVolume, 259200, 1));

    // A pond without a water effect shows no choice; choice n stores n + 1.
    pond->waterEffect = 0;
    PropList none;
    pond->ListProperties(none);
    // Effect 0 has no place in the list; it would be choice -1, so the row reports that nothing is
    // selected.
    EXPECT_EQ(none.ValueOf(95), L"(NOSEL)");
    for (int n = 0; n < 5; ++n) {
        pond->SetProperty(95, std::to_wstring(n));
        EXPECT_EQ(pond->waterEffect, n + 1);
        std::wstring value;
        // Reading back must undo the shift by one, or each edit of the panel would move the effect
        // on.
        pond->GetProperty(95, value);
        EXPECT_EQ(value, std::to_wstring(n));
    }
}

TEST_F(PondRows, DepthRowMarksOnlyAChange)
{
    auto pond = Square();
    // Making and rebuilding the pond may leave bits set; they are cleared so that what follows
    // comes from the row alone.
    pond->ClearChangeMask();
    // A difference of a millionth counts as the same depth, so retyping the shown value doesn't
    // mark the pond as changed.
    pond->SetProperty(36, L"24.000001");
    EXPECT_EQ(pond->GetChangeMask(), 0u) << "the depth it has";
    // The row shows depth as a positive number, while the field holds the basin's height relative
    // to the ground: 24 is stored as -24.
    EXPECT_FLOAT_EQ(pond->TopologyHeight, -24.0f);
    pond->SetProperty(36, L"30");
    EXPECT_NE(pond->GetChangeMask(), 0u);
    EXPECT_FLOAT_EQ(pond->TopologyHeight, -30.0f);
    // Each value differs from the class default, so a row that was ignored would show up below.
    const struct
    {
        int id;
        const wchar_t* text;
    } sets[] = {{80, L"0"}, {91, L"25"}, {92, L"0"}, {94, L"50"}, {96, L"1"}, {97, L"0"}};
    for (const auto& s : sets)
        pond->SetProperty(s.id, s.text);
    EXPECT_FALSE(pond->rockBorder);
    EXPECT_FLOAT_EQ(pond->rockSize, 25.0f);
    EXPECT_FALSE(pond->rockSmooth);
    EXPECT_FLOAT_EQ(pond->waterLevel, 50.0f);
    EXPECT_TRUE(pond->addSteam);
    EXPECT_FALSE(pond->addFish);
}

namespace {
struct PondPictures : FakeDesignHost
{
    Texture* LoadTexture(const std::wstring& name, uint32_t) override
    {
        // Static, so the textures outlast the materials that point at them. Asking for the same
        // name twice gives the same texture.
        static std::map<std::wstring, std::unique_ptr<Texture>> pictures;
        auto& picture = pictures[name];
        if (!picture)
            picture = std::make_unique<Texture>(name, 0);
        return picture.get();
    }
};

ModelMesh* PondTriangleMesh(uint32_t kind)
{
    const std::vector<MeshVertex> vertices{{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                           {{1, 0, 0}, {0, 1, 0}, 1, 0},
                                           {{0, 0, 1}, {0, 1, 0}, 0, 1}};
    const float white[4] = {1, 1, 1, 1};
    // kind ends up as the material's type, which is what the retexturing goes by.
    return CreateModelMesh(Material(white, nullptr, int32_t(kind), -1, false), {0, 1, 2}, vertices, true);
}
} // namespace

TEST_F(PondRows, ARockMaterialChangeRetexturesTheRocksAtOnce)
{
    PondPictures pictures;
    // In place before the pond is made, so texture requests from its first moment on go to the
    // pictures above.
    ScopedHost<DesignHost> named(pictures);
    Pond pond;
    Model* rocks = pond.GetRockModel();
    ASSERT_TRUE(rocks && rocks->Root());
    // Two meshes of the rocks' kind and one other, to show that the change picks by material type.
    rocks->Root()->AddMeshes({PondTriangleMesh(44), PondTriangleMesh(44), PondTriangleMesh(1)});
    const std::wstring other = L"data\\rock\\rock15.jpg";
    // No Rebuild follows: the new texture must be on the meshes when SetProperty returns.
    pond.SetProperty(Pond::kRockBase, other);
    std::vector<ModelMesh*> meshes;
    rocks->Root()->CollectMeshes(meshes, true, 0);
    // Still three: the meshes are retextured in place, not added to or replaced.
    ASSERT_EQ(meshes.size(), 3u);
    for (const ModelMesh* m : meshes)
        if (m->material.type == 44)
            EXPECT_EQ(m->material.GetColorTexturePath(), other);
        else
            EXPECT_NE(m->material.GetColorTexturePath(), other) << "only the rocks' kind";

    // Without rocks the meshes wait for the rebuild.
    pond.rockBorder = false;
    pond.SetProperty(Pond::kRockBase, L"data\\rock\\rock48.jpg");
    meshes.clear();
    rocks->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* m : meshes)
        EXPECT_NE(m->material.GetColorTexturePath(), L"data\\rock\\rock48.jpg");
}

TEST_F(PondRows, KeysComeInOrderAndReadBackTheSame)
{
    auto pond = Square();
    // Four values away from their defaults, so a key that was lost on the way back would be
    // noticed. Choice 3 of row 95 is saved as WaterEffect=4.
    pond->SetProperty(94, L"50");
    pond->SetProperty(91, L"20");
    pond->SetProperty(96, L"1");
    pond->SetProperty(95, L"3");
    PersistStream out;
    pond->Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    for (const wchar_t* key : {L"PondFileVersion=103", L"Material=data\\rock\\rock36.jpg", L"Pbr=", L"RockSize=20",
                               L"RockSmooth=1", L"WaterLevel=50", L"RockBorder=1", L"WaterEffect=4", L"AddFish=1",
                               L"AddSteam=1", L"Version=305", L"TopologyHeight=-24", L"NumCurves=1", L"AddGrass=0"}) {
        // Each search starts where the key before was found, so a key that is present but out of
        // order fails too. The pond's own keys come first, then those of the region from Version
        // on.
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << PondNarrow(key);
        at = found;
    }
    EXPECT_EQ(text.find(L"AdvRefl"), std::wstring::npos) << "never written";
    Pond loaded;
    // Set against the saved value, so false afterwards can only come from Load.
    loaded.AddGrass = true;
    PersistStream in{std::wstring_view(text)};
    loaded.Load(in);
    EXPECT_FLOAT_EQ(loaded.waterLevel, 50.0f);
    EXPECT_FLOAT_EQ(loaded.rockSize, 20.0f);
    EXPECT_EQ(loaded.waterEffect, 4);
    EXPECT_TRUE(loaded.addSteam);
    EXPECT_EQ(loaded.UpdatePriority, 0x05000000u);
    EXPECT_FALSE(loaded.AddGrass);
    PersistStream again;
    loaded.Save(again);
    // Comparing the whole text also covers keys that have no check of their own above.
    EXPECT_EQ(again.Text(), text) << "a round trip is identical";
}

TEST_F(PondRows, MissingKeysOlderKeysAndTaggedLines)
{
    Pond pond;
    // Each field starts with a value that a reset would change, which tells fields that Load keeps
    // from those it clears. Level and smooth stay as they were when their keys are missing;
    // effect, steam, grass and priority do not.
    pond.waterLevel = 55;
    pond.rockSmooth = true;
    pond.addSteam = true;
    pond.waterEffect = 3;
    pond.AddGrass = true;
    pond.UpdatePriority = 7;
    // No "WaterEffect"; a line of a later version in front of "AddFish"; no "AddSteam" but the
    // older "AdvRefl"; then the region's keys.
    PersistStream in{std::wstring_view(L"PondFileVersion=103\r\nRockSize=20\r\n#103#FishKind=2\r\nAddFish=0\r\n"
                                       L"AdvRefl=1\r\nIndex=4\r\nVersion=305\r\nTopologyHeight=-30\r\n")};
    pond.Load(in);
    EXPECT_EQ(pond.waterEffect, 0) << "no water without the key";
    // AdvRefl=1 is accepted in the place of AddSteam but doesn't switch steam on.
    EXPECT_FALSE(pond.addSteam);
    EXPECT_FALSE(pond.addFish) << "the tagged line skipped, AddFish read";
    EXPECT_FLOAT_EQ(pond.waterLevel, 55.0f) << "kept";
    EXPECT_TRUE(pond.rockSmooth) << "kept";
    EXPECT_FLOAT_EQ(pond.rockSize, 20.0f);
    EXPECT_FLOAT_EQ(pond.TopologyHeight, -30.0f) << "the region's keys after AdvRefl";
    EXPECT_EQ(pond.UpdatePriority, 0x05000000u);
    EXPECT_FALSE(pond.AddGrass);
}

TEST_F(PondRows, StoredValuesOutOfRangeAreKeptAndBoundedAtUse)
{
    Pond pond;
    PersistStream in{std::wstring_view(L"PondFileVersion=103\r\nRockSize=0.001\r\nWaterLevel=1e9\r\n"
                                       L"WaterEffect=9\r\nVersion=305\r\nTopologyHeight=nan\r\n")};
    pond.Load(in);
    // Load keeps the numbers as they stand in the file. The bounds are applied by the InUse
    // getters, so building code must read those and not the fields.
    EXPECT_FLOAT_EQ(pond.rockSize, 0.001f);
    EXPECT_FLOAT_EQ(pond.waterLevel, 1e9f);
    EXPECT_EQ(pond.waterEffect, 9);
    // Bounds seen here: rock size 3 to 60, level at most 100, effect 0 to 5. So 0.001 is used as
    // 3, and effect 9 as 5.
    EXPECT_FLOAT_EQ(pond.RockSizeInUse(), 3.0f);
    EXPECT_FLOAT_EQ(pond.WaterLevelInUse(), 100.0f);
    EXPECT_EQ(pond.WaterEffectInUse(), 5);
    pond.rockSize = 1e9f;
    EXPECT_FLOAT_EQ(pond.RockSizeInUse(), 60.0f);
    pond.waterEffect = -4;
    EXPECT_EQ(pond.WaterEffectInUse(), 0);
    // Not a number can't be held to a range by plain comparisons, so it is turned away on loading
    // and the default stays.
    PersistStream nan{std::wstring_view(L"PondFileVersion=103\r\nRockSize=nan\r\nWaterLevel=nan\r\n")};
    Pond defaults;
    defaults.Load(nan);
    EXPECT_FLOAT_EQ(defaults.rockSize, 18.0f) << "not a number keeps the default";
    EXPECT_FLOAT_EQ(defaults.waterLevel, 90.0f);
}

TEST_F(PondRows, OutlinesHandedOverTakeRocksUnlessFromAPond)
{
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, kPondSquare, {0, 0, 0, 0}, true);
    // data[0] of a point tells whether rocks stand on its edge. A mixed pattern shows whether it
    // was kept or overwritten.
    const float flags[4] = {1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i)
        drawn.curves[0]->points[i].data[0] = flags[i];
    Pond fromRegion, fromPond;
    // The second argument names the class the outline comes from. From a Region the four flags all
    // become 1; from a Pond they stay 1, 0, 1, 0.
    fromRegion.AssignShape(drawn, Region::kClassId, nullptr);
    fromPond.AssignShape(drawn, Pond::kClassId, nullptr);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fromRegion.GetShape()->curves[0]->points[i].data[0], 1.0f) << i;
        EXPECT_EQ(fromPond.GetShape()->curves[0]->points[i].data[0], flags[i]) << i;
    }
    EXPECT_TRUE(fromRegion.GetShape()->curves[0]->closed);
    // A drawn pond has rocks on every edge.
    auto square = Square();
    for (const CurvePoint& p : square->GetShape()->curves[0]->points)
        EXPECT_EQ(p.data[0], 1.0f);
    EXPECT_EQ(square->UpdatePriority, 0x05000000u);
}

TEST_F(PondRows, PicksTheWaterKindsAndTheRocksOnlyWithRocks)
{
    Pond pond;
    // Flag 8 with mode 3 is accepted, and so are modes 1 and 5 without rocks. Mode 8 depends on
    // the rock border, while 2 and 4 are refused even with it.
    const struct
    {
        uint32_t flags;
        int mode;
        bool rocks, accepted;
    } cases[] = {{8, 3, false, true},  {0, 1, false, true},  {0, 5, false, true}, {0, 8, true, true},
                 {0, 8, false, false}, {0, 2, true, false}, {0, 4, true, false}};
    for (const auto& c : cases) {
        pond.rockBorder = c.rocks;
        PickQuery query;
        PickQuery::Init(query, {0, 10, 0}, {0, -10, 0}, c.flags, nullptr, nullptr, nullptr, c.mode);
        EXPECT_EQ(pond.AcceptsPick(query), c.accepted) << c.flags << " " << c.mode << " " << c.rocks;
    }
}

TEST_F(PondRows, MaterialListRowsOfTheSquare)
{
    auto pond = Square();
    MaterialRowsDesignHost rows;
    ScopedHost<DesignHost> guard(rows);
    // A zero rock length leaves out both rock rows; the area, perimeter and volume rows come
    // regardless.
    pond->rockLength = 0;
    pond->AddToMaterialList();
    ASSERT_EQ(rows.rows.size(), 3u) << "no rock rows without a rock length";
    const struct
    {
        float quantity;
        int kind, unit;
    } expected[] = {{14400, kValueArea, 6072}, {480, kValueLength, 6093}, {259200, kValueVolume, 6107}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.rows[i].category, 6069);
        EXPECT_EQ(rows.rows[i].item, 6096);
        // The tolerance grows with the quantity: about 0.14 for the area of 14400 and 2.6 for the
        // volume of 259200.
        EXPECT_NEAR(rows.rows[i].quantity, expected[i].quantity, expected[i].quantity * 1e-5f);
        EXPECT_EQ(rows.rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows.rows[i].unit, expected[i].unit);
    }
    rows.rows.clear();
    // Written by hand, so the two rock rows can be checked without rock models.
    pond->rockLength = 480;
    pond->rockVolume = 1000;
    pond->AddToMaterialList();
    ASSERT_EQ(rows.rows.size(), 5u);
    EXPECT_EQ(rows.rows[3].category, 6066);
    EXPECT_EQ(rows.rows[3].item, 6102);
    EXPECT_FLOAT_EQ(rows.rows[3].quantity, 480.0f);
    EXPECT_EQ(rows.rows[4].kind, kValueVolume);
}

// ---- In a design ----

TEST_F(PondScene, TheWaterStandsAtItsShareOfTheDepthBelowTheRim)
{
    // Depth 24 on level ground: 2 - 24 x (1 - level / 100) from the rim at 0.
    const struct
    {
        // Level 90 gives 2 - 24 x 0.1 = -0.4, and 50 gives 2 - 24 x 0.5 = -10. A level of 1e9 is
        // held to 100 first, so it ends at 2 and not far above the rim.
        float level, height;
    } cases[] = {{90, -0.4f}, {100, 2.0f}, {50, -10.0f}, {1e9f, 2.0f}};
    for (const auto& c : cases) {
        Pond* pond = AddPond(kPondSquare, c.level);
        Settle();
        ASSERT_EQ(pond->water.elements.size(), 1u) << c.level;
        EXPECT_NEAR(pond->waterHeight, c.height, 1e-3f) << c.level;
        auto* surface = dynamic_cast<WaterPool*>(pond->water.elements[0].get());
        ASSERT_NE(surface, nullptr);
        ASSERT_GE(surface->vertices.size(), 4u);
        const float centreX = (pond->bounds.minX + pond->bounds.maxX) / 2;
        EXPECT_NEAR(centreX, 660.0f, 0.01f);
        for (const WaterPoolVertex& v : surface->vertices) {
            EXPECT_FLOAT_EQ(v.y, pond->waterHeight);
            // At the corner x = 600 this is (600 - 660) / 36, about -1.67. Measuring from the
            // middle of the bounds ties the texture to the pond and not to the lot's origin.
            EXPECT_NEAR(v.s, (v.x - centreX) / 36.0f, 1e-4f) << "one repeat per 36 in from the middle";
        }
        EXPECT_EQ(surface->indices.size(), 6u) << "two triangles for the square";
        EXPECT_FLOAT_EQ(surface->bounds.minY, pond->waterHeight);
        EXPECT_FLOAT_EQ(surface->bounds.maxY, pond->waterHeight);
        // Taken out of the scene before it is destroyed, so the next pond on the same square finds
        // neither a neighbour nor its basin.
        scene->RemoveObject(pond);
        App::DestroyControl(pond);
    }
}

TEST_F(PondScene, TheWaterFollowsTheGroundAlongTheRim)
{
    // A plateau 10 in high under the whole pond, shaped before it: the rim lies on it.
    auto* plateau = static_cast<Region*>(App::CreateControl(Region::kClassId));
    // The plateau reaches 120 in past the pond on all four sides, which keeps its eased edges away
    // from the rim.
    plateau->InitFromOutline({{480, 0, 480}, {840, 0, 480}, {840, 0, 840}, {480, 0, 840}}, {0, 0, 0, 0}, nullptr);
    plateau->TopologyHeight = 10;
    scene->AddObject(plateau);
    Settle();
    // The ground along the rim before the pond digs in: the plateau's edge eases it below 10.
    float lowest = 3.4e38f;
    // All pairs of corners are tried, and the test below keeps those that share exactly one
    // coordinate: the sides. A corner paired with itself shares both and a diagonal shares none.
    // Each side is sampled from both ends, at quarter steps.
    for (const Vec3& corner : kPondSquare)
        for (const Vec3& next : kPondSquare)
            for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
                const float x = corner.x + (next.x - corner.x) * t, z = corner.z + (next.z - corner.z) * t;
                // GetHeightInCell wants the cell and the position in grid units, so inches are
                // scaled first. Cutting off the fraction gives the right cell because the
                // coordinates are positive.
                const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
                if ((corner.x == next.x) != (corner.z == next.z))
                    lowest = std::min(lowest, scene->GetTerrain()->GetHeightInCell(int(gx), int(gz), gx, gz));
            }
    ASSERT_GT(lowest, 5.0f) << "the rim on the plateau";
    Pond* pond = AddPond(kPondSquare, 90);
    Settle();
    ASSERT_EQ(pond->water.elements.size(), 1u);
    // The same 2 - 24 x 0.1 as on level ground, now taken from the lowest rim point instead of
    // from 0.
    EXPECT_NEAR(pond->waterHeight, lowest - 0.4f, 0.02f);
}

TEST_F(PondScene, ABasinOfNoDepthStillGetsItsWater)
{
    Pond* pond = AddPond(kPondSquare, 90);
    // Nothing has been built yet, so the pond's first update already sees the depth of 0. The
    // level's share of no depth is 0, which leaves just the 2 in.
    pond->TopologyHeight = 0;
    Settle();
    ASSERT_EQ(pond->water.elements.size(), 1u);
    EXPECT_NEAR(pond->waterHeight, 2.0f, 1e-3f) << "2 above the rim, nothing to take off";
}

TEST_F(PondScene, NoWaterAtLevelZeroOrOnFlatTerrain)
{
    Pond* dry = AddPond(kPondSquare, 0);
    // Steam is asked for to show that it gives no splashes when there is no water.
    dry->addSteam = true;
    Settle();
    EXPECT_TRUE(dry->water.elements.empty());
    EXPECT_TRUE(dry->splashes.splashes.empty());
    EXPECT_FALSE(dry->splashPending) << "the frame update ran after the rebuild";
    EXPECT_NEAR(dry->PlanArea(), 14400.0f, 0.5f) << "the basin's region part is built";

    // Set before the second pond is added, which stands clear of the first. Its level of 90 would
    // otherwise give it water.
    settings->TerrainResIndex = 1;
    Pond* flat = AddPond({{300, 0, 300}, {420, 0, 300}, {420, 0, 420}, {300, 0, 420}}, 90);
    Settle();
    EXPECT_TRUE(flat->water.elements.empty());
}

TEST_F(PondScene, TheWaterPickFromAboveInsideTheOutline)
{
    // A triangle: its box holds points outside it.
    Pond* pond = AddPond({{600, 0, 600}, {720, 0, 600}, {600, 0, 720}}, 90);
    Settle();
    ASSERT_EQ(pond->water.elements.size(), 1u);
    const auto pick = [&](Vec3 from, Vec3 to) {
        PickQuery query;
        // Flag 8 and mode 3 form a combination that AcceptsPick takes, so the result depends on
        // the geometry alone.
        PickQuery::Init(query, from, to, 8, nullptr, nullptr, nullptr, 3);
        pond->IntersectRay(query);
        return query;
    };
    const PickQuery down = pick({630, 100, 630}, {630, -100, 630});
    ASSERT_TRUE(down.Hit);
    EXPECT_EQ(down.HitObject, pond);
    EXPECT_NEAR(down.HitPoint.y, -0.4f, 1e-3f);
    EXPECT_EQ(down.HitNormal.x, 0.0f);
    EXPECT_EQ(down.HitNormal.y, 1.0f);
    EXPECT_EQ(down.HitNormal.z, 0.0f);
    EXPECT_EQ(down.HitSub, 5);
    EXPECT_EQ(down.HitWater, pond->water.elements[0].get());
    // The water lies at -0.4, so a ray that starts at -0.5 and goes down has already passed it.
    EXPECT_FALSE(pick({630, -0.5f, 630}, {630, -100, 630}).Hit) << "from under the water";
    EXPECT_TRUE(pick({630, -0.4f + 5e-6f, 630}, {630, -100, 630}).Hit) << "within 1e-5 of it";
    // Measured from the right-angled corner, (700, 700) lies 100 + 100 = 200 along the two legs,
    // past the 120 of the long side. (630, 630) gives 60 and lies inside.
    EXPECT_FALSE(pick({700, 100, 700}, {700, -100, 700}).Hit) << "in the box, outside the outline";
}

TEST_F(PondScene, TheExportTakesTheRocksTheGroundAndACutOut)
{
    Pond* pond = AddPond(kPondSquare, 90, true);
    Settle();
    std::vector<Model*> models;
    std::vector<std::unique_ptr<OutlineBsp>> cutOuts;
    pond->CollectExportItems(models, cutOuts);
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.front(), pond->GetRockModel()) << "the rocks first";
    ASSERT_EQ(cutOuts.size(), 1u);
    const Box3& cut = cutOuts[0]->Bounds();
    // The cut-out has the outline's plan and reaches from the rim's height, 0, down to -3600, far
    // below the basin's 24.
    EXPECT_FLOAT_EQ(cut.minY, -3600.0f);
    EXPECT_FLOAT_EQ(cut.maxY, 0.0f);
    EXPECT_NEAR(cut.minX, 600.0f, 0.5f);
    EXPECT_NEAR(cut.maxZ, 720.0f, 0.5f);

    pond->rockBorder = false;
    // Both lists are emptied, so what they hold afterwards comes from the second call alone.
    models.clear();
    cutOuts.clear();
    pond->CollectExportItems(models, cutOuts);
    for (Model* m : models)
        EXPECT_NE(m, pond->GetRockModel()) << "no rocks without the border";
}

TEST_F(PondScene, TheWizardCentresTheFirstStyleOnTheLotInOneUndoableStep)
{
    DataFolders folders;
    // The style file is copied from the source tree into the test's program folder, so the test
    // needs this variable and stops here without it.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream shipped(std::string(source) + "/data/pond/Pond Style1.sty", std::ios::binary);
    folders.WriteProgramFile("data/pond/Pond Style1.sty", std::string(std::istreambuf_iterator<char>(shipped), {}));
    PondCommandHost design(scene);
    ScopedHost<DesignHost> guard(design);
    // Sides of different length, so the centre is (1200, 900) and swapping the two axes would be
    // noticed.
    scene->GetTerrain()->SetLotSize(2400, 1800);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    // Must exist before AddStyle, or the line it logs is missed.
    LogCapture capture;
    PondWizPage3::AddStyle(PondWizPage2::kFirstStyle, nullptr);
    const std::wstring log = capture.Text();
    // The log names the style, its path shown the native way.
    const size_t line = log.rfind(L"Pond wizard: ");
    ASSERT_NE(line, std::wstring::npos) << PondNarrow(log);
    // The search is cut to the one log line, so the path can't be matched in some other message.
    EXPECT_NE(log.substr(line, log.find(L'\n', line) - line).find(L"pond/Pond Style1.sty"), std::wstring::npos)
        << PondNarrow(log);
    ASSERT_EQ(design.done.size(), 1u) << "one command";
    EXPECT_EQ(design.done.back()->Name(), L"Pond Wizard");
    // The pond's bounds and water come from the updates, so they are read only after this.
    Settle();
    Pond* pond = nullptr;
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o && o->IsKindOf(Pond::kClassId))
            pond = static_cast<Pond*>(o);
    ASSERT_NE(pond, nullptr) << "the style's pond in the design";
    const Vec3 centre = Box3Center(pond->bounds);
    EXPECT_NEAR(centre.x, 1200.0f, 1.0f);
    EXPECT_NEAR(centre.z, 900.0f, 1.0f);
    EXPECT_FLOAT_EQ(pond->TopologyHeight, -24.0f);
    EXPECT_FLOAT_EQ(pond->waterLevel, 90.0f);
    EXPECT_EQ(pond->water.elements.size(), 1u) << "its water built";
    design.done.back()->Undo();
    // Counts all objects and not just ponds, so anything else the style brought must be gone too.
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before) << "undone in one step";

    PondWizPage3::AddStyle(L"data\\pond\\No Such Style.sty", nullptr);
    // The count stays at the one command from before: a style that can't be found leaves no empty
    // step to undo.
    EXPECT_EQ(design.done.size(), 1u) << "a missing style adds nothing";
}

TEST_F(PondScene, OnASlopesPlateauTheWaterAndTheRocksStandOnTheRaisedBank)
{
    // A slope of the tool's defaults (Rise 120) climbing along +x from x = 500 across a run of 60:
    // beyond x = 560 the ground is raised by the whole Rise, under the whole pond. The rocks come
    // from the program's own rock border models.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The program folder has to be known before the file manager is created, and both before
    // Settle builds the rocks.
    SetProgramFolder(FromNativePath(source));
    SuperFileMgr::Create();
    Slope::InitDefaultProps();
    Pond* pond = AddPond(kPondSquare, 90, true);
    Settle();
    Model* rocks = pond->GetRockModel();
    ASSERT_NE(rocks, nullptr);
    // Without rocks here, the heights kept below would mean nothing and the comparison at the end
    // would prove nothing.
    ASSERT_FALSE(Box3IsEmpty(rocks->GetBounds())) << "rocks along the bank on level ground";
    // The rim is at 0 at this point, so these are the rocks' lowest and highest reach relative to
    // the bank.
    const float levelLow = rocks->GetBounds().minY, levelHigh = rocks->GetBounds().maxY;
    auto* slope = static_cast<Slope*>(App::CreateControl(Slope::kClassId));
    slope->InitFromDrag({500, 0, 660}, {560, 0, 660});
    // Added after the pond has been built, so the second Settle has to renew its water and rocks
    // on the changed ground.
    scene->AddObject(slope);
    Settle();
    // The rim lies on the plateau, a little below 120 where the slope's smoothing eases its top.
    float lowest = 3.4e38f;
    // Only the plan position of a rim point is used; its height is asked of the terrain as it
    // stands after both updates.
    for (const Vec3& p : pond->GetShape()->poly.points) {
        const float gx = p.x * Terrain::CellsPerUnitX, gz = p.z * Terrain::CellsPerUnitZ;
        lowest = std::min(lowest, scene->GetTerrain()->GetHeightInCell(int(gx), int(gz), gx, gz));
    }
    ASSERT_GT(lowest, 110.0f);
    ASSERT_LE(lowest, 120.0f);
    // The water 0.4 below the lowest rim point as the ground stood before the pond dug in: the
    // plateau's 120, 40 in and more past the top of the climb.
    EXPECT_NEAR(pond->waterHeight, 120.0f - 0.4f, 0.5f);
    // The rocks stand on the raised bank as they stood on the level one, not buried at height 0.
    const Box3 raised = rocks->GetBounds();
    ASSERT_FALSE(Box3IsEmpty(raised));
    // The reach noted on level ground is moved up to the new bank, from its lowest point to the
    // full 120, with 3 in of slack at both ends. Rocks left at the old height would fall short by
    // more than 100.
    EXPECT_GT(raised.minY, lowest + levelLow - 3.0f);
    EXPECT_LT(raised.maxY, 120.0f + levelHigh + 3.0f);
}
