// The landscape and house wizards: lot sides and design areas, the fence round the back of the
// lot, the placement window's conversions and drags, and the house centred on the terrain.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/walls/Fence.h"
#include "import/BuildWizardFence.h"
#include "import/HouseWizard.h"
#include "import/LandscapeWizard.h"
#include "import/PlacementWin.h"
#include "objects/properties/PropList.h"
#include "import/tests/KeptCommands.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {


// A style file of scene objects: one closed outline of four points per building, as the
// wizards' style files hold them.
std::string StyleFile(const std::vector<std::vector<std::pair<float, float>>>& buildings)
{
    std::wstring text = L"CustomDataOffset=0000000000000000\r\nFileVersion=512\r\n[SceneObjects]=0\r\n";
    int index = 1;
    for (const auto& outline : buildings) {
        wchar_t line[160];
        std::swprintf(line, 160, L"[Class]=Building\r\nIndex=%d\r\nMagic=%d\r\nLayer=0\r\n", index, index + 1);
        text += line;
        text += L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\r\nNumCurves=1\r\nClosed=1\r\nNumData=16\r\n";
        std::swprintf(line, 160, L"NumPoints=%zu\r\nNumData2=%zu\r\n", outline.size(), outline.size());
        text += line;
        for (size_t i = 0; i < outline.size(); ++i) {
            std::swprintf(line, 160, L"P%zu=%g,0,%g,0,%zu\r\n", i, outline[i].first, outline[i].second, 500 + i);
            text += line;
        }
        for (size_t i = 0; i < outline.size(); ++i) {
            std::swprintf(line, 160, L"I%zu=0,%g,0,%g,%g,0,%g\r\n", i, outline[i].first, outline[i].second,
                          outline[i].first, outline[i].second);
            text += line;
        }
        ++index;
    }
    text += L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n";
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text)
        bytes += char(c & 0xFF), bytes += char((c >> 8) & 0xFF);
    return bytes;
}

std::vector<Vec3> Rectangle(float x0, float x1, float z0, float z1)
{
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

void ExpectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << "point " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 0.01f) << "point " << i;
    }
}

class LandscapeWizardTest : public DesignFixture
{
protected:
    void TearDown() override
    {
        if (Settings* s = Settings::Current())
            s->Metric = false;
        DesignFixture::TearDown();
    }
};

} // namespace

TEST_F(LandscapeWizardTest, LotSidesAndDesignAreaFollowTheChosenButtons)
{
    // Feet times twelve; the design area keeps 50 inches of 3000 free on both sides, else 6000.
    struct Case
    {
        int width, length;
        float side0, side1, drawing;
    } cases[] = {{1, 1, 1200, 1200, 3000}, {4, 1, 3600, 1200, 6000}, {3, 3, 2400, 2400, 3000}};
    for (const Case& c : cases) {
        LsWizPage2 lot;
        lot.widthIndex = c.width;
        lot.lengthIndex = c.length;
        EXPECT_FLOAT_EQ(lot.LotWidth(), c.side0);
        EXPECT_FLOAT_EQ(lot.LotLength(), c.side1);
        EXPECT_FLOAT_EQ(lot.GetDrawingSize(), c.drawing);
    }
    EXPECT_EQ(LsWizPage2::SideLabel(0, false), L"50'");
    EXPECT_EQ(LsWizPage2::SideLabel(6, false), L"500'");
}

TEST_F(LandscapeWizardTest, MetricSidesAreWholeFiveMetresAndTheFenceLotWholeMetres)
{
    const wchar_t* labels[] = {L"15m", L"30m", L"45m", L"60m", L"90m", L"120m", L"150m"};
    for (int i = 0; i < LsWizPage2::kSideCount; ++i)
        EXPECT_EQ(LsWizPage2::SideLabel(i, true), labels[i]);
    // 30 m is 1181.1023622 inches, not 100 feet's 1200.
    EXPECT_NEAR(LsWizPage2::LotSideLength(1, true), 1181.1023622f, 1e-3f);

    LsWizPage2 lot;
    lot.widthIndex = lot.lengthIndex = 6;
    LsWizPage6 places(&lot, nullptr, nullptr, nullptr);
    // 500 feet is fenced 5856 inches a side at most.
    const Vec2 imperial = places.GetFenceLotSize();
    EXPECT_FLOAT_EQ(imperial.x, 5856.0f);
    EXPECT_FLOAT_EQ(imperial.y, 5856.0f);
    Settings::Current()->Metric = true;
    // 150 m (5905.5 in) held to 5856 in = 148.74 m, cut down to 148 m.
    const Vec2 metric = places.GetFenceLotSize();
    EXPECT_NEAR(metric.x, 148.0f * 39.37007874f, 1e-2f);
}

TEST_F(LandscapeWizardTest, TheFenceRunsRoundTheBackFromWallToWall)
{
    // The lot 1200 x 1200 about (1500, 0, 1500); the house across its front edge z = 2100.
    const std::vector<std::vector<Vec3>> house = {Rectangle(1300, 1700, 1900, 2300)};
    ExpectPoints(WizardFencePoints(house, {1200, 1200}, {1500, 0, 1500}),
                 {{1296, 0, 2100}, {900, 0, 2100}, {900, 0, 900}, {2100, 0, 900}, {2100, 0, 2100}, {1704, 0, 2100}});

    // A house off the lot: the whole rectangle, closed, from the first corner.
    const std::vector<std::vector<Vec3>> away = {Rectangle(5000, 5400, 5000, 5400)};
    ExpectPoints(WizardFencePoints(away, {1200, 1200}, {1500, 0, 1500}),
                 {{900, 0, 2100}, {2100, 0, 2100}, {2100, 0, 900}, {900, 0, 900}, {900, 0, 2100}});

    // A house over the whole lot: no fence.
    const std::vector<std::vector<Vec3>> over = {Rectangle(0, 3000, 0, 3000)};
    EXPECT_TRUE(WizardFencePoints(over, {1200, 1200}, {1500, 0, 1500}).empty());

    // The first corner inside a house at the lot's front left: the corners turn until one lies
    // outside, and the walk runs from the left edge's wall round to the front edge's.
    const std::vector<std::vector<Vec3>> corner = {Rectangle(800, 1000, 2000, 2200)};
    ExpectPoints(WizardFencePoints(corner, {1200, 1200}, {1500, 0, 1500}),
                 {{900, 0, 1996}, {900, 0, 900}, {2100, 0, 900}, {2100, 0, 2100}, {1004, 0, 2100}});
}

TEST_F(LandscapeWizardTest, TheWizardFenceTakesTheStyleAndSetsTheFenceDefaults)
{
    Fence::InitDefaultProps();
    PropList& defaults = Fence::DefaultProps();
    defaults.Find(14)->value = L"1";
    defaults.Find(16)->value = L"1";
    const std::wstring style = L"data\\deck_fence\\fence_style\\fence style2.sty";
    Fence* fence = BuildWizardFence(style, {}, {1500, 0, 1500}, {1200, 1200});
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(defaults.ValueOf(13), style);
    EXPECT_EQ(defaults.ValueOf(14), L"0");
    EXPECT_EQ(defaults.ValueOf(16), L"0");
    EXPECT_FLOAT_EQ(fence->Elevation, 0.0f);
    scene->AddObject(fence);
}

TEST_F(LandscapeWizardTest, PlacementWindowConvertsAndKeepsGroupsInside)
{
    PlacementWin win;
    win.SetTransform(300, 3000);
    win.ResetPositions();
    // The start places: house (150, 225), pond (150, 150).
    EXPECT_EQ(win.housePosition, (Point{150, 225}));
    const Vec3 house = win.WindowToWorld(win.housePosition), pond = win.WindowToWorld(win.pondPosition);
    EXPECT_FLOAT_EQ(house.x, 1500.0f);
    EXPECT_FLOAT_EQ(house.z, 750.0f);
    EXPECT_FLOAT_EQ(pond.x, 1500.0f);
    EXPECT_FLOAT_EQ(pond.z, 1500.0f);

    // A 1200-inch lot is 120 pixels; the far edge (z = +600) is up on the screen.
    win.fenceStyle = L"fence";
    win.BuildLotOutline(1200, 1200);
    ASSERT_EQ(win.lotOutline.size(), 5u);
    EXPECT_EQ(win.lotOutline[0], (Point{-60, -60}));
    EXPECT_EQ(win.lotOutline[2], (Point{60, 60}));

    // Dragged far right, the lot stops with its right edge on the window's edge.
    win.OnLButtonDown(0, {150, 150});
    ASSERT_EQ(win.dragging, PlacementWin::DragLot);
    win.OnMouseMove(0, {900, 150});
    EXPECT_EQ(win.lotPosition.x + win.lotBounds.right, 300);
    win.OnLButtonUp(0, {900, 150});
    EXPECT_EQ(win.dragging, PlacementWin::DragNone);

    // Without a pond style the pond is neither grabbed nor drawn.
    win.pondPolygons = {{{-10, -10}, {10, -10}, {10, 10}}};
    win.pondBounds = {-10, -10, 10, 10};
    win.pondStyle.clear();
    win.OnLButtonDown(0, win.pondPosition);
    EXPECT_NE(win.dragging, PlacementWin::DragPond);
}

TEST_F(LandscapeWizardTest, AMissingHouseStyleLeavesTheHouseGroupEmpty)
{
    DataFolders folders;
    KeptCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    PlacementWin win;
    win.SetTransform(300, 3000);
    LogCapture capture;
    win.LoadHouseOutlines(L"data\\building\\style\\missing.sty");
    EXPECT_TRUE(win.housePolygons.empty());
    // "Error opening %s" is string 6138.
    EXPECT_NE(capture.Text().find(L"Error box 6138"), std::wstring::npos);
}

TEST_F(LandscapeWizardTest, TheHouseLandsOnTheTerrainsCentreInOneStep)
{
    DataFolders folders;
    folders.WriteProgramFile("data/building/style/span.sty",
                             StyleFile({{{0, 100}, {600, 100}, {600, 500}, {0, 500}}}));
    KeptCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    scene->GetTerrain()->SetLotSize(3000, 3000);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    LogCapture capture;
    HouseWizPage3::AddHouse(L"data\\building\\style\\span.sty", nullptr);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_NE(capture.Text().find(L"House wizard: "), std::wstring::npos);
    std::vector<Object*> houses;
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o->ClassId() == Building::kClassId)
            houses.push_back(o);
    ASSERT_EQ(houses.size(), 1u);
    houses[0]->Rebuild();
    Vec3 low, high;
    HouseOutlineBox(houses, low, high);
    // Moved by (1200, 0, 1200): x 1200..1800, z 1300..1700.
    EXPECT_NEAR(low.x, 1200.0f, 0.01f);
    EXPECT_NEAR(high.x, 1800.0f, 0.01f);
    EXPECT_NEAR(low.z, 1300.0f, 0.01f);
    EXPECT_NEAR(high.z, 1700.0f, 0.01f);
    design.done[0]->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}

TEST_F(LandscapeWizardTest, FinishBuildsTheLotTheHouseAndTheFenceRoundIt)
{
    DataFolders folders;
    for (const char* shipped : {"data/building/style/house style1.sty", "data/deck_fence/fence_style/fence style1.sty"}) {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/" + shipped, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(bytes.empty()) << shipped;
        folders.WriteProgramFile(shipped, bytes);
    }
    KeptCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    LsWizPage2 lot;
    LsWizPage3 house;
    LsWizPage4 pond;
    pond.noPond = true;
    LsWizPage5 fence;
    LsWizPage6 places(&lot, &house, &pond, &fence);
    LsWizPage7 finish(&places);
    places.OnSetActive();
    EXPECT_FALSE(places.placement->housePolygons.empty());
    ASSERT_TRUE(finish.OnWizardFinish());
    // 100' x 100' is drawn on a 3000-inch design area.
    EXPECT_FLOAT_EQ(scene->GetTerrain()->GetExtent().x, 3000.0f);
    EXPECT_FLOAT_EQ(scene->GetTerrain()->GetExtent().z, 3000.0f);
    int buildings = 0, fences = 0;
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        buildings += o->ClassId() == Building::kClassId;
        fences += o->ClassId() == Fence::kClassId;
    }
    EXPECT_EQ(buildings, 1);
    EXPECT_EQ(fences, 1);
    EXPECT_TRUE(design.done.empty()) << "the build is no undoable step";
    EXPECT_EQ(Fence::DefaultProps().ValueOf(13), L"data\\deck_fence\\fence_style\\fence style1.sty");
}
