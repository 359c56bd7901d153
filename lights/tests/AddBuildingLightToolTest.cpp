// The house-light tool as the tool manager makes it: a light of the class defaults hangs on the
// wall under the cursor and a click adds it as one step.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/Building.h"
#include "lights/AddBuildingLightTool.h"
#include "lights/BuildingLight.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/Terrain.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

class HouseLightTool : public DesignFixture
{
protected:
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return App::GetScene(); }
        // Runs the command at once and then keeps it, so the scene already holds the new light
        // when the call returns, and the size of done is the number of steps made.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            done.push_back(std::move(command));
        }
        uint32_t FrameNumber() override { return 100; }
        std::vector<std::unique_ptr<Cmd>> done;
    };
    void SetUp() override
    {
        DesignFixture::SetUp();
        designGuard.emplace(design);
        toolGuard.emplace(tools);
    }
    // Takes down in the reverse order of SetUp: the view, then the two hosts, then the recorded
    // commands, all before the base class ends its design.
    void TearDown() override
    {
        view.reset();
        toolGuard.reset();
        designGuard.reset();
        design.done.clear();
        DesignFixture::TearDown();
    }
    Design design;
    TableToolHost tools;
    std::optional<ScopedHost<DesignHost>> designGuard;
    std::optional<ScopedHost<ToolHost>> toolGuard;
    Viewport viewport;
    std::unique_ptr<View> view;
};

} // namespace

TEST_F(HouseLightTool, ALightOfTheClassDefaultsHangsOnTheWallAndAClickAddsIt)
{
    // The temporary unique_ptr frees the tool within this statement, so the cast pointer is
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<AddBuildingLightTool*>(std::unique_ptr<Tool>(MakeTool(20)).get()), nullptr);
    const Box3 lot = scene->GetTerrain()->GetBounds3D();
    const Vec3 c{(lot.minX + lot.maxX) / 2, 0, (lot.minZ + lot.maxZ) / 2};
    auto* house = static_cast<Building*>(App::CreateControl(Building::kClassId));
    house->InitFromPoints({{c.x, 0, c.z}, {c.x + 240, 0, c.z}, {c.x + 240, 0, c.z + 120}, {c.x, 0, c.z + 120}});
    scene->AddObject(house);
    Settle();
    // Seen from high above a point just outside the middle of the south wall.
    viewport.Resize(400, 200);
    // The house runs 240 along x from c.x, so c.x + 120 is the middle of the wall at c.z, and the
    // target lies 30 outside it. The eye is 1 off the target in z, which keeps the view direction
    // from being exactly vertical. In a 400 by 200 viewport the cursor at (200, 100) is the
    // centre, so it points at that target.
    view = std::make_unique<View>();
    view->SetViewport(&viewport);
    view->cameras[2].eye = {c.x + 120, 2400, c.z - 29};
    view->cameras[2].target = {c.x + 120, 0, c.z - 30};
    view->currentView = 2;
    view->UpdateCamera();

    AddBuildingLightTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1503);
    EXPECT_EQ(tool.GetClassId(), BuildingLight::kClassId);
    ASSERT_TRUE(tool.Activate());
    tool.OnMouseMove(200, 100);
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_NE(dynamic_cast<BuildingLight*>(tool.preview), nullptr);
    EXPECT_EQ(tool.preview->GetHostBuilding(), house);
    // The class's mounting height.
    EXPECT_FLOAT_EQ(tool.preview->Elevation, 70.0f);
    tool.OnLButtonDown(200, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_EQ(tool.preview, nullptr);
    tool.Deactivate();
    Settle();
    // Counted after Deactivate and a settle, so a preview left in the scene beside the added light
    // would make this 2. The list may hold null entries and objects already marked removed;
    // neither counts.
    int lights = 0;
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o && o->ClassId() == BuildingLight::kClassId && !o->HasState(Object::StateRemoved)) {
            ++lights;
            EXPECT_EQ(static_cast<BuildingLight*>(o)->GetHostBuilding(), house);
        }
    EXPECT_EQ(lights, 1);
}
