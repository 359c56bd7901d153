// The road's placed objects: curb ramps hosted by a road, the ramp's panel and tool, road
// decals and road accessories from their defaults and back from a design.
#include "app/App.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/AddCurbRampTool.h"
#include "hardscape/roads/AddRoadDecalTool.h"
#include "hardscape/roads/AddRoadStripeTool.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/CurbRampPropDlg.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadAccessory.h"
#include "hardscape/roads/RoadDecal.h"
#include "hardscape/roads/RoadDecalPropDlg.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/RoadStripePropDlg.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDesignFixture.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/Tool.h"
#include "tools/ToolTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for objects placed on or beside a road. It fills in the road class defaults before each
// test and offers a ready-made road and a search by class. Tests that read what was built add the
// object to the scene first and then call Settle, since the sidewalks, ramp cuts and models they
// look at are made by then.
class RoadPlacingTest : public RoadDesignFixture
{
protected:
    void SetUp() override
    {
        RoadDesignFixture::SetUp();
        // Comes after the base set-up and before the test body, so a test that calls NewRoad needs
        // no road set-up of its own.
        Road::InitDefaultProps();
    }

    // A straight road 600 long and 240 wide along +x, with sidewalks on both long sides.
    Road* NewRoad()
    {
        auto* road = static_cast<Road*>(App::CreateControl(Road::kClassId));
        // The corners go round the rectangle, out along z = -120 and back along z = 120, so the
        // outline does not cross itself. Edges 0 and 2 are the long sides, edges 1 and 3 the caps
        // at x = 600 and x = 0.
        const std::vector<Vec3> outline{{0, 0, -120}, {600, 0, -120}, {600, 0, 120}, {0, 0, 120}};
        road->CreateFromPoints(outline, std::vector<int>(outline.size(), CurvePoint::Line));
        scene->AddObject(road);
        Settle();
        return road;
    }

    // Compares the exact class id before the cast, so the cast matches the object found. An object
    // with another id is passed over, and null comes back when none matches, which callers check.
    template <class T> static T* First(const std::vector<Object*>& objects)
    {
        for (Object* o : objects)
            if (o->ClassId() == T::kClassId)
                return static_cast<T*>(o);
        return nullptr;
    }
};

// The ramp sections the children of the road build.
int RampSpansOf(const Road& road)
{
    // Each sidewalk gets an empty vector of its own, so the sum holds whether CollectRampSpans
    // appends to the vector or replaces what is in it.
    int count = 0;
    for (const Sidewalk* child : road.Sidewalks()) {
        std::vector<RampSpan> spans;
        child->ramps.CollectRampSpans(spans);
        count += int(spans.size());
    }
    return count;
}

} // namespace

TEST_F(RoadPlacingTest, ARampOnARoadIsCutIntoTheSidewalkUnderIt)
{
    Road* road = NewRoad();
    ASSERT_FALSE(road->Sidewalks().empty());
    struct Case
    {
        Vec3 at;
        int cuts;
    } cases[] = {
        {{300, 0, 120}, 1}, // on the edge a sidewalk runs along
        {{0, 0, 0}, 0},     // on the cap, more than half an inch from every sidewalk
    };
    // Each pass adds a ramp, counts its cuts and removes it again, so the second case starts from
    // a road without cuts. The last check of the pass proves that.
    for (const Case& c : cases) {
        auto* ramp = static_cast<CurbRamp*>(App::CreateControl(CurbRamp::kClassId));
        ramp->Width = 60;
        scene->AddObject(ramp);
        // The road is the only entry in the host list, and the ramp must be hosted by it in both
        // cases. The 0 cuts expected at (0, 0, 0), 120 from either long side, therefore come from
        // the position and not from a ramp that failed to attach.
        const std::vector<Object*> hosts{road};
        ramp->AttachToNearest(c.at, nullptr, 1.0f, &hosts);
        ASSERT_EQ(ramp->GetHost(), road);
        Settle();
        EXPECT_EQ(RampSpansOf(*road), c.cuts) << c.at.x << "," << c.at.z;
        scene->RemoveObject(ramp);
        Settle();
        EXPECT_EQ(RampSpansOf(*road), 0);
    }
}

TEST_F(RoadPlacingTest, MirroringARoadFlipsItsRampsAlongTheirEdges)
{
    Road* road = NewRoad();
    auto* ramp = static_cast<CurbRamp*>(App::CreateControl(CurbRamp::kClassId));
    ramp->Width = 60;
    scene->AddObject(ramp);
    const std::vector<Object*> hosts{road};
    // x = 150 is deliberately off the middle of the 600 long edge: at x = 300 the distance would
    // be 0.5 before and after the mirroring, and the flip could not be seen.
    ramp->AttachToNearest({150, 0, 120}, nullptr, 1.0f, &hosts);
    Settle();
    const float before = ramp->hostPosition.distance;
    // The matrix maps x to 600 - x, so the road covers the same ground as before while the ramp's
    // point moves from x = 150 to x = 450. Its distance is a fraction of the edge, so a ramp a
    // quarter of the way along ends up three quarters along, and the other way round.
    road->TransformShape(Mat4{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 600, 0, 0, 1});
    EXPECT_NEAR(ramp->hostPosition.distance, 1.0f - before, 1e-5f);
}

TEST_F(RoadPlacingTest, TheRampPanelShowsTitleOptionsAndWidth)
{
    CurbRamp::InitDefaultProps();
    const PropList& rows = CurbRamp::DefaultProps();
    // Find gives null for an id that is not in the table, so each row is asserted before it is
    // dereferenced.
    ASSERT_NE(rows.Find(11), nullptr);
    EXPECT_EQ(rows.Find(11)->value, L"Add Curb Ramp");
    ASSERT_NE(rows.Find(12), nullptr);
    EXPECT_EQ(rows.Find(12)->value, L"Options");
    ASSERT_NE(rows.Find(13), nullptr);
    const Prop::NumberParams width = rows.Find(13)->ParseNumberParams();
    EXPECT_FLOAT_EQ(std::wcstof(rows.ValueOf(13).c_str(), nullptr), 120.0f);
    EXPECT_FLOAT_EQ(width.min, 24.0f);
    EXPECT_FLOAT_EQ(width.max, 720.0f);
    EXPECT_EQ(width.label, L"Width");

    const auto defaults = CurbRampPropDlg::ForDefaults();
    EXPECT_EQ(defaults->HelpTopic(), 777);
    CurbRamp ramp;
    // The same panel has two help topics, 777 when it edits the defaults and 778 when it edits
    // placed ramps.
    EXPECT_EQ(CurbRampPropDlg::ForSelection({&ramp})->HelpTopic(), 778);
    PropList own;
    ramp.GetProps(own);
    // Row 11 is the title: the defaults say Add Curb Ramp, a ramp's own list says Curb Ramp.
    EXPECT_EQ(own.Find(11)->value, L"Curb Ramp");
    // Values arrive as text. 64 lies inside the row's range of 24 to 720, so it must reach Width
    // unchanged.
    ramp.SetProperty(13, L"64");
    EXPECT_FLOAT_EQ(ramp.Width, 64.0f);
}

TEST_F(RoadPlacingTest, TheRoadToolsAreInTheToolTable)
{
    const struct
    {
        int index, prompt;
    } cases[] = {{84, 1568}, {87, 1570}, {91, 1573}};
    for (const auto& c : cases) {
        // MakeTool hands over a raw pointer, and the unique_ptr deletes the tool at the end of
        // each pass.
        std::unique_ptr<Tool> tool(MakeTool(c.index));
        ASSERT_NE(tool, nullptr) << c.index;
        EXPECT_EQ(tool->GetPromptId(), c.prompt);
    }
    // The panel is given the address of the class's default table, so the table is filled first.
    RoadStripe::InitDefaultProps();
    EXPECT_EQ(RoadStripePropDlg(&RoadStripe::DefaultProps(), RoadStripe::kClassId).HelpTopic(), 779);
    RoadStripe stripe;
    EXPECT_EQ(RoadStripePropDlg(std::vector<Object*>{&stripe}).HelpTopic(), 780);
    EXPECT_EQ(RoadDecalPropDlg().HelpTopic(), 781);
}

TEST_F(RoadPlacingTest, AStripeOfOnePointIsNoStripe)
{
    AddRoadStripeTool tool;
    // points and pointValues run in parallel, one value to a point. Both ways of finishing are
    // tried: CreateStripe must return null, and FinishOutline must leave no stripe in the scene.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    EXPECT_EQ(tool.CreateStripe(false), nullptr);
    tool.FinishOutline(false);
    for (Object* o : scene->Objects())
        EXPECT_NE(o->ClassId(), RoadStripe::kClassId);
}

TEST_F(RoadPlacingTest, ADecalFromTheDefaultsIsAWheelchairOf48)
{
    RoadDecal::InitDefaultProps();
    const PropList& defaults = RoadDecal::DefaultProps();
    EXPECT_EQ(defaults.Find(90)->value, L"Add Road Decal");
    EXPECT_EQ(defaults.ValueOf(15), L"data\\road\\decal\\Wheelchair2.jpg");
    EXPECT_EQ(defaults.ValueOf(24), L"data\\road\\decal\\Wheelchair2.jpg");
    // Both size rows share their limits: a hard range of 3 to 36000 and a narrower soft range of 6
    // to 600.
    for (int id : {80, 81}) {
        const Prop::NumberParams p = defaults.Find(id)->ParseNumberParams();
        EXPECT_FLOAT_EQ(p.min, 3.0f);
        EXPECT_FLOAT_EQ(p.max, 36000.0f);
        EXPECT_FLOAT_EQ(p.softMin, 6.0f);
        EXPECT_FLOAT_EQ(p.softMax, 600.0f);
    }
    auto* decal = static_cast<RoadDecal*>(App::CreateControl(RoadDecal::kClassId));
    decal->InitFromDefaults({100, 0, 50}, defaults);
    scene->AddObject(decal);
    Settle();
    EXPECT_FLOAT_EQ(decal->Width, 48.0f);
    EXPECT_FLOAT_EQ(decal->Pos.x, 100.0f);
    EXPECT_EQ(decal->surfaceMaterial.material3D.texture, L"data\\road\\decal\\Wheelchair2.jpg");
    PropList rows;
    decal->ListProperties(rows);
    EXPECT_EQ(rows.Find(90)->value, L"Road Decal");
    // Rows 84 and 86 must be absent from a placed decal's list.
    EXPECT_EQ(rows.Find(84), nullptr);
    EXPECT_EQ(rows.Find(86), nullptr);
    EXPECT_EQ(rows.Find(15)->extra1, L"data\\road\\decal\\");

    // The whole object list is saved and read into a new design. The class name in the text is
    // what lets the loader make a decal again, and First finds it there by its id.
    PersistStream out;
    scene->GetObjectList().Save(out);
    EXPECT_NE(out.Text().find(L"[Class]=RoadDecal"), std::wstring::npos);
    EXPECT_NE(First<RoadDecal>(LoadIntoNewDesign(out.Text())), nullptr);
}

TEST_F(RoadPlacingTest, ARoadAccessoryIsAStreetSignFromItsOwnFolder)
{
    RoadAccessory::InitDefaultProps();
    const PropList& defaults = RoadAccessory::DefaultProps();
    EXPECT_EQ(defaults.Find(26)->value, L"Add Road Accessory");
    EXPECT_EQ(defaults.ValueOf(13), L"data\\road\\accessory\\Street Sign4.bfm");
    EXPECT_EQ(defaults.Find(13)->extra1, L"data\\road\\accessory\\");
    EXPECT_EQ(defaults.Find(13)->extra2, L"Road Accessories");
    // Row 11 must be absent from the accessory's table.
    EXPECT_EQ(defaults.Find(11), nullptr);

    auto* sign = static_cast<RoadAccessory*>(App::CreateControl(RoadAccessory::kClassId));
    sign->Setup(defaults.ValueOf(13), {10, 0, 10}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(sign);
    Settle();
    // GetDescription reports the name through its argument. Starting from 0 shows that 8307 was
    // written by the call.
    int nameId = 0;
    sign->GetDescription(nameId);
    EXPECT_EQ(nameId, 8307);
    // The sign's model is the post with the plate on top: 92 tall, 30 across.
    ASSERT_NE(sign->GetModel(), nullptr);
    const Box3 box = sign->GetModel()->GetBounds();
    EXPECT_NEAR(box.maxY - box.minY, 92.0f, 0.5f);
    EXPECT_NEAR(box.maxX - box.minX, 30.0f, 0.5f);
    PropList rows;
    // On a placed sign row 26 loses the word Add, while row 13 keeps the same folder as in the
    // defaults.
    sign->GetProps(rows);
    EXPECT_EQ(rows.Find(26)->value, L"Road Accessory");
    EXPECT_EQ(rows.Find(13)->extra1, L"data\\road\\accessory\\");
    PersistStream out;
    scene->GetObjectList().Save(out);
    auto* read = First<RoadAccessory>(LoadIntoNewDesign(out.Text()));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->ClassName(), L"RoadAccessory");
}
