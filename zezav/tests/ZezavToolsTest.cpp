// The photo shapes' creation tools: their table places and commands, the rectangle a picture
// is placed with, and the outlines a mask or region needs.
#include "tools/ToolTable.h"
#include "zezav/AddZezavMaskTool.h"
#include "zezav/AddZezavPictureTool.h"
#include "zezav/AddZezavPlantTool.h"
#include "zezav/AddZezavRegionTool.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zezavtest;

namespace {

class ZezavTools : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    TextureLoadingDesignHost m_host{SizedPicture};
    ScopedHost<DesignHost> m_guard{m_host};
};

TEST_F(ZezavTools, EachToolHasItsPlaceCommandAndClass)
{
    struct Case
    {
        int index, command, classId;
    };
    const Case cases[] = {{129, 1556, ZezavPicture::kClassId},
                          {130, 1551, ZezavPlant::kClassId},
                          {133, 1553, ZezavMask::kClassId},
                          {134, 1549, ZezavRegion::kClassId}};
    for (const Case& c : cases) {
        std::unique_ptr<Tool> tool(MakeTool(c.index));
        auto* create = dynamic_cast<CreateTool*>(tool.get());
        ASSERT_NE(create, nullptr) << c.index;
        EXPECT_EQ(create->GetPromptId(), c.command) << c.index;
        EXPECT_EQ(create->GetClassId(), c.classId) << c.index;
        EXPECT_NE(create->GetDefaults(), nullptr) << c.index;
    }
}

TEST_F(ZezavTools, APictureIsPlacedFortyUnitsTallAndAsWideAsItsPicture)
{
    PropList defaults;
    defaults.Set(Prop(13, 5, L"double.tga"));
    defaults.Set(Prop(15, 4, L"20"));
    defaults.Set(Prop(16, 12, L"1"));
    struct Case
    {
        bool plant;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        std::unique_ptr<AddZezavPictureTool> tool(c.plant ? new AddZezavPlantTool() : new AddZezavPictureTool());
        std::unique_ptr<ZezavPicture> object(c.plant ? new ZezavPlant(kNoHandle) : new ZezavPicture(kNoHandle));
        if (auto* plant = dynamic_cast<ZezavPlant*>(object.get()))
            plant->SizeX = plant->SizeY = 5;
        tool->preview = object.get();
        tool->PlaceRect({0, 0, 0}, &defaults);
        tool->preview = nullptr;
        std::vector<Vec3> corners;
        object->GetShape()->GetWorldPoints(corners);
        const Vec3 expected[4] = {{-40, 0, 20}, {40, 0, 20}, {40, 0, -20}, {-40, 0, -20}};
        ASSERT_EQ(corners.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Length(corners[size_t(i)] - expected[i]), 0.0f, 1e-3f) << i;
        for (const CurvePoint& p : object->GetShape()->curves[0]->points)
            EXPECT_EQ(p.type, 0);
        EXPECT_EQ(object->PicturePath(), L"double.tga");
        EXPECT_FLOAT_EQ(object->Transp, 20.0f);
        EXPECT_TRUE(object->FlipHoriz);
        EXPECT_FALSE(object->FlipVert);
        EXPECT_FALSE(object->Shadow);
        if (auto* plant = dynamic_cast<ZezavPlant*>(object.get())) {
            EXPECT_FLOAT_EQ(plant->SizeX, -1.0f);
            EXPECT_FLOAT_EQ(plant->SizeY, -1.0f);
        }
    }
}

TEST_F(ZezavTools, TwoPointsMakeNoMaskOrRegionAndStayForMoreClicks)
{
    AddZezavMaskTool mask;
    AddZezavRegionTool region;
    for (AddShapeTool* tool : {static_cast<AddShapeTool*>(&mask), static_cast<AddShapeTool*>(&region)}) {
        tool->points = {{0, 0, 0}, {10, 0, 0}};
        tool->pointValues = {0, 0};
        tool->FinishOutline(false);
        EXPECT_EQ(tool->points.size(), 2u);
        EXPECT_EQ(tool->GetPickFlags(), 0u);
        EXPECT_EQ(tool->GetPointValue(), 0);
    }
}

} // namespace
