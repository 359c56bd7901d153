// Shared design objects as the photo program builds them: plan materials, folders, pools,
// seats and overlays.
#include "catalog/Accessory.h"
#include "catalog/ResourceInfoDb.h"
#include "core/Host.h"
#include "document/PersistStream.h"
#include "document/tests/DataFolders.h"
#include "hardscape/regions/AccentShape.h"
#include "import/Overlay.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plants/Plant.h"
#include "shape/Curve.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds shared design objects under a fake host and checks them from three sides: the property
// rows they list, the keys they write to a stream, and their public fields. The small helpers ask
// whether a key starts a line of saved text, whether a range of row ids is empty and which id
// follows another. Class-wide default tables are filled by InitDefaultProps or RegisterDefaults
// before a test reads them. Load tests save one object, sometimes edit the text, and read it into
// a second object, so a field that keeps its value has passed through the stream.
bool PhotoHasLine(const std::wstring& text, const wchar_t* key)
{
    // A key counts only at the start of the text or right after a line feed, with "=" directly
    // behind it. So "N" does not match "NumLayers=1", and "Depth" does not match inside a longer
    // key.
    return text.rfind(std::wstring(key) + L"=", 0) == 0 || text.find(std::wstring(L"\n") + key + L"=") != std::wstring::npos;
}

std::vector<int> PhotoRowIds(const PropList& rows)
{
    std::vector<int> ids;
    for (const Prop& p : rows)
        ids.push_back(p.id);
    return ids;
}

void PhotoExpectNoRowsIn(const PropList& rows, int first, int last)
{
    // Both ends belong to the range. An empty table passes as well, which is why callers also
    // check a neighbouring row.
    for (const Prop& p : rows)
        EXPECT_FALSE(p.id >= first && p.id <= last) << "row " << p.id;
}

// The id that follows `id` in the table.
int PhotoRowAfter(const PropList& rows, int id)
{
    // Follows the order of the table, not the size of the ids: 82 followed directly by 102 gives
    // 102. An id that is absent or last gives -1, and i + 1 < size() keeps an empty table from
    // wrapping below zero.
    const std::vector<int> ids = PhotoRowIds(rows);
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == id)
            return ids[i + 1];
    return -1;
}

} // namespace

TEST(PhotoObjects, PlanMaterialsKeepTheTextureThoughTheCatalogueNamesAPlanVariant)
{
    DataFolders folders;
    // The description must be on disk before Load reads it. Its _Plan column offers
    // paver140_Plan.jpg, the name the checks below must not meet.
    folders.WriteProgramFile("data/region/region.inf", "Filename\tDisplayName\tNote\t_Plan\n"
                                                       "paver140.jpg\tPaver\tgrey\tpaver140_Plan.jpg\n");
    ResourceInfoDb db;
    db.Load();
    ResourceInfoDb::SetInstance(&db);
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    {
        AccentShape accent(kNoHandle);
        EXPECT_EQ(accent.material.material3D.texture, L"data\\region\\paver140.jpg");
        EXPECT_EQ(accent.material.planMaterial.texture, L"data\\region\\paver140.jpg");
    }
    ViewMaterial view;
    // Rows count from the base id, so with base 100 the texture goes in as row 102.
    view.SetBaseId(100);
    view.SetProp(100, L"0", nullptr);
    view.SetProp(102, L"data\\region\\paver140.jpg", nullptr);
    EXPECT_EQ(view.planMaterial.texture, L"data\\region\\paver140.jpg");
    {
        Pool pool;
        EXPECT_EQ(pool.finishMaterial.planMaterial.texture, L"data\\washes\\solid78.jpg");
        EXPECT_EQ(pool.copingMaterial.planMaterial.texture, L"data\\pool\\coping\\Rust.jpg");
    }
    // The instance points at the local db, so it is cleared before db goes out of scope; otherwise
    // later tests would hold a dangling pointer.
    ResourceInfoDb::SetInstance(nullptr);
}

TEST(PhotoObjects, AccessoryModelsComeFromBothFoldersAndPlantsFallBackToTheirSymbol)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Accessory::RegisterDefaults();
    // The row is checked twice, in the class's default table and in the list of a single
    // accessory, because each could carry its own folder text.
    const Prop* model = Accessory::DefaultProps().Find(13);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->extra1, L"data\\accessory\\,data\\road\\accessory\\");
    Accessory accessory(kNoHandle);
    PropList rows;
    accessory.ListProperties(rows);
    ASSERT_NE(rows.Find(13), nullptr);
    EXPECT_EQ(rows.Find(13)->extra1, L"data\\accessory\\,data\\road\\accessory\\");

    Plant::InitDefaultProps();
    EXPECT_EQ(Plant::DefaultProps().ValueOf(38), L"data\\symbol\\plant\\PlantSymbol61_C.tga");
}

TEST(PhotoPools, NoInfinityEdgeRowsAndAbsentRowsKeepTheirFields)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Pool::InitDefaultProps();
    const PropList& defaults = Pool::DefaultProps();
    PhotoExpectNoRowsIn(defaults, 84, 100);
    // In the class table 102 comes straight after 82, while a pool's own list has 83 just before
    // 102. That is why the second range check runs to 101.
    EXPECT_EQ(PhotoRowAfter(defaults, 82), 102);

    Pool pool;
    PropList rows;
    pool.GetProps(rows);
    PhotoExpectNoRowsIn(rows, 84, 101);
    EXPECT_EQ(PhotoRowAfter(rows, 83), 102);

    // The constructor's values stand where the table has no row: one tier, 36 in of glass.
    pool.ApplyDefaults(defaults);
    EXPECT_EQ(pool.NumTiers, 1);
    EXPECT_FLOAT_EQ(pool.GlassHeight, 36.0f);
    EXPECT_FLOAT_EQ(pool.GlassThickness, 3.0f);
    PersistStream out;
    pool.Save(out);
    // NumTiers is still written although no row shows it, so a design keeps the value when it is
    // saved.
    EXPECT_NE(out.Text().find(L"\nNumTiers=1"), std::wstring::npos);
}

TEST(PhotoPools, LoadingKeepsChannelOneOfTheOutlineAtMostOne)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Pool pool;
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0}, true);
    pool.AssignShape(drawn, Pool::kClassId, nullptr);
    ASSERT_FALSE(pool.Outline().curves.empty());
    // This is a reference into the pool's own outline, so the values set below are what Save
    // writes.
    std::vector<CurvePoint>& points = pool.Outline().curves[0]->points;
    ASSERT_GE(points.size(), 3u);
    // One value above the limit, one below and one exactly on it: 2.5 comes back as 1, while 0.4
    // and 1 stay. Channel 0 holds 7 throughout, to show that the limit touches channel 1 alone.
    const float channel1[3] = {2.5f, 0.4f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        points[i].data[0] = 7.0f;
        points[i].data[1] = channel1[i];
    }
    pool.NumTiers = 4;
    pool.GlassHeight = 48;
    PersistStream out;
    pool.Save(out);
    Pool back;
    PersistStream in(out.Text());
    back.Load(in);
    const std::vector<CurvePoint>& loaded = back.Outline().curves.at(0)->points;
    ASSERT_GE(loaded.size(), 3u);
    const float expected[3] = {1.0f, 0.4f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(loaded[i].data[1], expected[i]) << i;
        EXPECT_FLOAT_EQ(loaded[i].data[0], 7.0f) << i;
    }
    // The stored edge values come back and are written again.
    EXPECT_EQ(back.NumTiers, 4);
    EXPECT_FLOAT_EQ(back.GlassHeight, 48);
}

TEST(PhotoPools, SeatsHaveNoNosingOrTileStoredShownOrApplied)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolSeat seat;
    EXPECT_FALSE(seat.AddNosing);
    EXPECT_FALSE(seat.AddTile);
    PropList rows;
    seat.GetProps(rows);
    PhotoExpectNoRowsIn(rows, 41, 81);
    PoolSeat::InitDefaultProps();
    // The reference is to the class table itself, so the Set calls below change what InitFromTool
    // reads: Depth becomes 15 from row 37, while the two choices set to 1 have no effect.
    PropList& defaults = PoolSeat::DefaultProps();
    PhotoExpectNoRowsIn(defaults, 41, 81);

    // A drawn seat takes "Depth" from row 37; defaults asking for nosing and tile do not give them.
    defaults.Set(Prop::MakeFloat(37, 0, 15, 0, 0, 60, L"Depth"));
    defaults.Set(Prop::MakeChoice(42, 1, L"Add nosing tile"));
    defaults.Set(Prop::MakeChoice(69, 1, L"Add tile"));
    seat.InitFromTool({{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}}, {0, 0, 0, 0});
    EXPECT_FALSE(seat.AddNosing);
    EXPECT_FALSE(seat.AddTile);
    EXPECT_FLOAT_EQ(seat.Depth, 15);

    seat.Depth = 18;
    seat.UsePoolMaterial = false;
    PersistStream out;
    seat.Save(out);
    const std::wstring text = out.Text();
    // The key is narrowed character by character for the failure message, since a wide pointer
    // would print as an address in a narrow stream. This works because the keys are plain ASCII.
    for (const wchar_t* key : {L"NosingSize", L"AddNosing", L"AddTile", L"TileSize", L"SingleTile", L"SingleNosingTile"})
        EXPECT_FALSE(PhotoHasLine(text, key)) << std::string(key, key + wcslen(key));
    for (const wchar_t* key : {L"Version", L"UsePoolMaterial", L"Depth"})
        EXPECT_TRUE(PhotoHasLine(text, key));
}

TEST(PhotoPools, ASeatOfThe3DProgramLoadsWithoutItsNosing)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolSeat seat;
    seat.Depth = 18;
    seat.UsePoolMaterial = false;
    PersistStream out;
    seat.Save(out);
    std::wstring text = out.Text();
    const size_t use = text.find(L"UsePoolMaterial=");
    ASSERT_NE(use, std::wstring::npos);
    // What the 3D program writes between the finish and "UsePoolMaterial".
    std::wstring threeD = text;
    // The six lines go in directly before "UsePoolMaterial", so the reader has to pass over them
    // to find the 0 that follows.
    threeD.insert(use, L"NosingSize=8\r\nAddNosing=1\r\nAddTile=1\r\nTileSize=4\r\nSingleTile=0\r\nSingleNosingTile=0\r\n");
    PoolSeat back;
    PersistStream in(threeD);
    back.Load(in);
    EXPECT_FALSE(back.AddNosing);
    EXPECT_FALSE(back.AddTile);
    EXPECT_FALSE(back.UsePoolMaterial);
    EXPECT_FLOAT_EQ(back.Depth, 18);

    // Without the key the search stops at the next record and the stream goes back.
    std::wstring missing = text.substr(0, use) + text.substr(text.find(L'\n', use) + 1) + L"[Class]=Pool\r\nUsePoolMaterial=0\r\n";
    // The text now lacks the seat's own "UsePoolMaterial" line, but a following Pool record has
    // one set to 0. Taking that value would make the flag false, so true shows that the search did
    // not cross into the next record.
    PoolSeat bare;
    PersistStream none(missing);
    bare.Load(none);
    EXPECT_TRUE(bare.UsePoolMaterial);
    EXPECT_FLOAT_EQ(bare.Depth, 18);
}

TEST(PhotoOverlays, NoDrawingKeysRowsOrSizeState)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Overlay overlay(kNoHandle);
    PersistStream out;
    overlay.Save(out);
    std::wstring text = out.Text();
    // Trailing line ends are removed first, or the search for the last line feed would find an
    // empty line. If only one line is left, npos + 1 wraps to 0 and the comparison starts at the
    // beginning.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    const size_t last = text.rfind(L'\n');
    EXPECT_EQ(text.substr(last + 1, 8), L"EncPoly=");

    // A block of the 3D program with its drawing keys after "EncPoly" saves without them.
    const std::wstring withDrawing = text + L"\r\nUseDwgDrawingSize=1\r\nNumLayers=1\r\nN=Walls\r\nV=1\r\nSrcVisible=1\r\n"
                                            L"DestExisting=0\r\nJoinLines=1\r\nContourLines=0\r\n";
    Overlay back(kNoHandle);
    PersistStream in(withDrawing);
    back.Load(in);
    PersistStream again;
    back.Save(again);
    for (const wchar_t* key : {L"UseDwgDrawingSize", L"NumLayers", L"N", L"V", L"SrcVisible", L"DestExisting",
                               L"JoinLines", L"ContourLines"})
        EXPECT_FALSE(PhotoHasLine(again.Text(), key)) << std::string(key, key + wcslen(key));

    PropList rows;
    back.ListProperties(rows);
    for (int id : {87, 88, 89})
        EXPECT_EQ(rows.Find(id), nullptr) << id;
    // The rows just below the absent ones must remain, so a list cut off too early fails here.
    for (int id : {79, 80, 81, 82, 83, 84, 85, 86})
        EXPECT_NE(rows.Find(id), nullptr) << id;
}
