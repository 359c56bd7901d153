// The curb ramp and road decal tools as the tool manager makes them, driven through a view from
// high above a road: what they refuse, where their previews sit, what a click adds and what a
// cancel leaves; and the material-list rows of the road's placed objects.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/roads/AddCurbRampTool.h"
#include "hardscape/roads/AddRoadDecalTool.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadAccessory.h"
#include "hardscape/roads/RoadDecal.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/print/MatList.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "shape/Curve.h"
#include "terrain/Terrain.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class RoadToolPlacing : public RoadDesignFixture
{
protected:
    struct Design : MaterialRowsDesignHost
    {
        Scene* OpenDesign() override { return App::GetScene(); }
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            done.push_back(std::move(command));
        }
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
        {
            messages.push_back(stringId);
            arguments.emplace_back(argument);
            return 1;
        }
        uint32_t FrameNumber() override { return 100; }
        std::vector<std::unique_ptr<Cmd>> done;
        std::vector<int> messages;
        std::vector<std::wstring> arguments;
    };
    struct Tools : TableToolHost
    {
        bool KeyHeld(unsigned key) override { return ctrl && key == MK_CONTROL; }
        bool ctrl = false;
    };

    void SetUp() override
    {
        RoadDesignFixture::SetUp();
        designGuard.emplace(design);
        toolGuard.emplace(tools);
        Road::InitDefaultProps();
        CurbRamp::InitDefaultProps();
        const Box3 lot = scene->GetTerrain()->GetBounds3D();
        centre = {(lot.minX + lot.maxX) / 2, 0, (lot.minZ + lot.maxZ) / 2};
    }
    void TearDown() override
    {
        view.reset();
        toolGuard.reset();
        designGuard.reset();
        design.done.clear();
        RoadDesignFixture::TearDown();
    }

    // A straight road 600 long and 240 wide along +x about the lot's centre, with sidewalks on
    // both long sides.
    Road* NewRoad()
    {
        auto* road = static_cast<Road*>(App::CreateControl(Road::kClassId));
        const float x = centre.x, z = centre.z;
        const std::vector<Vec3> outline{{x - 300, 0, z - 120}, {x + 300, 0, z - 120}, {x + 300, 0, z + 120},
                                        {x - 300, 0, z + 120}};
        road->CreateFromPoints(outline, std::vector<int>(outline.size(), CurvePoint::Line));
        scene->AddObject(road);
        Settle();
        return road;
    }

    // The view looks straight down on the point; the middle of its 400 x 200 pixels is over it.
    void LookDownOn(const Vec3& at)
    {
        viewport.Resize(400, 200);
        view = std::make_unique<View>();
        view->SetViewport(&viewport);
        view->cameras[2].eye = {at.x, 2400, at.z + 1};
        view->cameras[2].target = {at.x, 0, at.z};
        view->currentView = 2;
        view->UpdateCamera();
    }

    template <class T> std::vector<T*> InDesign() const
    {
        std::vector<T*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o && o->ClassId() == T::kClassId && !o->HasState(Object::StateRemoved))
                found.push_back(static_cast<T*>(o));
        return found;
    }

    Design design;
    Tools tools;
    std::optional<ScopedHost<DesignHost>> designGuard;
    std::optional<ScopedHost<ToolHost>> toolGuard;
    Viewport viewport;
    std::unique_ptr<View> view;
    Vec3 centre{0, 0, 0};
};

} // namespace

TEST_F(RoadToolPlacing, TheRampToolRefusesWithoutAVisibleHost)
{
    EXPECT_NE(dynamic_cast<AddCurbRampTool*>(std::unique_ptr<Tool>(MakeTool(84)).get()), nullptr);
    AddCurbRampTool tool;
    // No host at all, then only a hidden road: 8453 "... none are currently visible."
    EXPECT_FALSE(tool.Activate());
    Road* road = NewRoad();
    road->SetStateBits(Object::StateHidden, true);
    EXPECT_FALSE(tool.Activate());
    // A visible road, but all three host classes hidden by type: 8454.
    road->SetStateBits(Object::StateHidden, false);
    for (int id : {Sidewalk::kClassId, Road::kClassId, Curb::kClassId})
        scene->GetObjectList().Filters().push_back(uint32_t(id) | CreateTool::kFilterHidden);
    EXPECT_FALSE(tool.Activate());
    EXPECT_EQ(design.messages, (std::vector<int>{8453, 8453, 8454}));
    for (const std::wstring& names : design.arguments)
        EXPECT_EQ(names, L"Sidewalk/Road/Curb");
    scene->GetObjectList().Filters().clear();
    EXPECT_TRUE(tool.Activate());
    tool.Deactivate();
}

TEST_F(RoadToolPlacing, OverBareGroundTheRampSitsOnTheNearestHostAndAClickAddsIt)
{
    Road* road = NewRoad();
    // 100 south of the road's south edge, over bare ground.
    const Vec3 bare{centre.x + 50, 0, centre.z - 220};
    LookDownOn(bare);
    AddCurbRampTool tool;
    ASSERT_TRUE(tool.Activate());
    tool.OnMouseMove(200, 100);
    ASSERT_NE(tool.Preview, nullptr);
    EXPECT_EQ(tool.Preview->GetHost(), road);
    // The class default width, centred on the nearest point of the road's outline.
    EXPECT_FLOAT_EQ(tool.Preview->Width, 120.0f);
    EXPECT_NEAR(tool.Preview->hostPosition.position.x, bare.x, 0.5f);
    EXPECT_NEAR(tool.Preview->hostPosition.position.z, centre.z - 120, 0.5f);
    // A preview is never in the design.
    EXPECT_TRUE(InDesign<CurbRamp>().empty());

    tool.OnLButtonDown(200, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_EQ(tool.Preview, nullptr);
    tool.Deactivate();
    Settle();
    const std::vector<CurbRamp*> ramps = InDesign<CurbRamp>();
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0]->GetHost(), road);
    EXPECT_EQ(road->rampHost.ramps, std::vector<ObjectHandle>{ramps[0]->Handle()});
    EXPECT_FALSE(ramps[0]->IsEditing());
}

TEST_F(RoadToolPlacing, CtrlKeepsTheRampToolAndCancelLeavesNoRamp)
{
    Road* road = NewRoad();
    LookDownOn({centre.x - 100, 0, centre.z - 220});
    AddCurbRampTool tool;
    ASSERT_TRUE(tool.Activate());
    tools.ctrl = true;
    tool.OnMouseMove(200, 100);
    tool.OnLButtonDown(200, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_TRUE(tool.continueAfterAdd);
    // The next frame takes up placing again; the next move makes a fresh preview and a click adds it.
    tool.Update();
    tool.OnMouseMove(100, 100);
    ASSERT_NE(tool.Preview, nullptr);
    tool.OnLButtonDown(100, 100);
    EXPECT_EQ(design.done.size(), 2u);
    tools.ctrl = false;

    // A preview shown and then cancelled: no ramp left, and the host lists only the two added.
    tool.Update();
    tool.OnMouseMove(300, 100);
    ASSERT_NE(tool.Preview, nullptr);
    EXPECT_EQ(road->rampHost.ramps.size(), 3u);
    tool.Cancel();
    EXPECT_EQ(tool.Preview, nullptr);
    Settle();
    EXPECT_EQ(InDesign<CurbRamp>().size(), 2u);
    EXPECT_EQ(road->rampHost.ramps.size(), 2u);
}

TEST_F(RoadToolPlacing, EachDecalClickAddsOneAndTheNextMoveShowsAFreshPreview)
{
    EXPECT_NE(dynamic_cast<AddRoadDecalTool*>(std::unique_ptr<Tool>(MakeTool(91)).get()), nullptr);
    LookDownOn(centre);
    AddRoadDecalTool tool;
    ASSERT_TRUE(tool.Activate());
    tool.OnMouseMove(200, 100);
    RoadDecal* preview = tool.preview;
    ASSERT_NE(preview, nullptr);
    // The preview follows the cursor in the design, 48 by 48 from the stock defaults.
    EXPECT_EQ(InDesign<RoadDecal>(), std::vector<RoadDecal*>{preview});
    EXPECT_FLOAT_EQ(preview->Width, 48.0f);
    EXPECT_NEAR(preview->Pos.x, centre.x, 1.0f);
    EXPECT_NEAR(preview->Pos.z, centre.z, 1.0f);
    tool.OnMouseMove(300, 100);
    EXPECT_EQ(tool.preview, preview);
    EXPECT_GT(preview->Pos.x, centre.x + 10);

    tool.OnLButtonDown(300, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_EQ(tool.preview, nullptr);
    EXPECT_EQ(InDesign<RoadDecal>(), std::vector<RoadDecal*>{preview});
    // The tool went back to selecting; the next activation's move shows a new preview, which
    // leaving the tool takes away again.
    ASSERT_TRUE(tool.Activate());
    tool.OnMouseMove(100, 100);
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_NE(tool.preview, preview);
    EXPECT_EQ(InDesign<RoadDecal>().size(), 2u);
    tool.Deactivate();
    EXPECT_EQ(tool.preview, nullptr);
    Settle();
    EXPECT_EQ(InDesign<RoadDecal>(), std::vector<RoadDecal*>{preview});
    EXPECT_EQ(design.done.size(), 1u);
}

TEST_F(RoadToolPlacing, StripesDecalsAndAccessoriesAreListedUnderRoad)
{
    // A stripe's row is its outline's length: 300 along x, then 400 along z.
    RoadStripe::InitDefaultProps();
    RoadStripe stripe;
    stripe.InitFromPoints({{0, 0, 0}, {300, 0, 0}, {300, 0, 400}}, std::vector<int>(3, CurvePoint::Line), false,
                          RoadStripe::DefaultProps());
    stripe.Rebuild();
    RoadDecal::InitDefaultProps();
    RoadDecal decal;
    decal.InitFromDefaults({0, 0, 0}, RoadDecal::DefaultProps());
    design.rows.clear();
    stripe.AddToMaterialList();
    decal.AddToMaterialList();
    ASSERT_EQ(design.rows.size(), 2u);
    EXPECT_EQ(design.rows[0].category, 7238);
    EXPECT_EQ(design.rows[0].item, 8201);
    EXPECT_NEAR(design.rows[0].quantity, 700.0f, 0.01f);
    EXPECT_EQ(design.rows[0].unit, 0);
    EXPECT_EQ(design.rows[1].category, 7238);
    EXPECT_EQ(design.rows[1].item, 8202);
    EXPECT_FLOAT_EQ(design.rows[1].quantity, 1.0f);
    EXPECT_EQ(design.rows[1].description, L"data\\road\\decal\\Wheelchair2.jpg");

    // The accessory books its model in the design's list: one "Road Accessory" under "Road".
    RoadAccessory::InitDefaultProps();
    auto* sign = static_cast<RoadAccessory*>(App::CreateControl(RoadAccessory::kClassId));
    sign->Setup(RoadAccessory::DefaultProps().ValueOf(13), centre, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(sign);
    Settle();
    MatList list;
    scene->BuildMaterialList(list);
    std::vector<float> quantities;
    for (const MatListGroup& group : list.groups)
        for (const MatListItem& item : group.items)
            if (group.category == L"Road" && item.name == L"Road Accessory")
                quantities.push_back(item.quantity);
    EXPECT_EQ(quantities, std::vector<float>{1.0f});
}
