// The photo shapes' creation tools: their table places and commands, the rectangle a picture
// is placed with, and the outlines a mask or region needs and makes.
#include "tools/ToolTable.h"
#include "zezav/AddPictureTool.h"
#include "zezav/AddZezavEdgingTool.h"
#include "zezav/Picture.h"
#include "zezav/AddZezavMaskTool.h"
#include "zezav/AddZezavRetWallTool.h"
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavRetWall.h"
#include "zezav/AddZezavPictureTool.h"
#include "zezav/AddZezavPlantTool.h"
#include "zezav/AddZezavRegionTool.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace zezavtest;

namespace {

// Drives the creation tools without mouse input: a test hands a tool its points or preview, makes
// the finishing call, then reads the object made or what the tool still holds. The first fixture
// needs just a design host that answers picture sizes. The second adds an open scene, a list of
// commands and a tool host, since an outline finished there reaches the scene through a command.
// Here the guard is declared after its host, so it is destroyed first and never outlives the host
// it refers to.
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
        // MakeTool hands back a plain Tool, so the cast also checks that the table holds a
        // creation tool at this index.
        auto* create = dynamic_cast<CreateTool*>(tool.get());
        ASSERT_NE(create, nullptr) << c.index;
        EXPECT_EQ(create->GetPromptId(), c.command) << c.index;
        EXPECT_EQ(create->GetClassId(), c.classId) << c.index;
        EXPECT_NE(create->GetDefaults(), nullptr) << c.index;
    }
}

TEST_F(ZezavTools, APictureIsPlacedFortyUnitsTallAndAsWideAsItsPicture)
{
    // Row 13 gives the picture path, 15 the transparency and 16 the horizontal flip. No row is set
    // for the vertical flip or the shadow, and both must come out false.
    PropList defaults;
    defaults.Set(Prop(13, 5, L"double.tga"));
    defaults.Set(Prop(15, 4, L"20"));
    defaults.Set(Prop(16, 12, L"1"));
    struct Case
    {
        bool plant;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        std::unique_ptr<AddZezavPictureTool> tool(c.plant ? new AddZezavPlantTool()
                                                          : new AddZezavPictureTool());
        std::unique_ptr<ZezavPicture> object(c.plant ? new ZezavPlant(kNoHandle)
                                                     : new ZezavPicture(kNoHandle));
        // A plant starts with sizes of 5, so the -1 expected below shows that placing it resets
        // them.
        if (auto* plant = dynamic_cast<ZezavPlant*>(object.get()))
            plant->SizeX = plant->SizeY = 5;
        // The tool borrows the object through a plain pointer while the unique_ptr keeps
        // ownership. The object is declared after the tool and so destroyed before it; the pointer
        // is cleared after use so that the tool is not left with a dead preview.
        tool->preview = object.get();
        tool->PlaceRect({0, 0, 0}, &defaults);
        tool->preview = nullptr;
        std::vector<Vec3> corners;
        object->GetShape()->GetWorldPoints(corners);
        // The picture is 80 by 40 pixels, so a height of 40 units gives a width of 40 * 80 / 40 =
        // 80. Centred on the origin, that is x from -40 to 40 and z from 20 to -20, starting at
        // the corner with the least x and the greatest z.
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
    for (AddShapeTool* tool :
         {static_cast<AddShapeTool*>(&mask), static_cast<AddShapeTool*>(&region)}) {
        // Two points enclose no area, so the finish is refused. Both must stay in the tool, so
        // that a third click can still complete the outline. The values run parallel to the
        // points, one for each.
        tool->points = {{0, 0, 0}, {10, 0, 0}};
        tool->pointValues = {0, 0};
        tool->FinishOutline(false);
        EXPECT_EQ(tool->points.size(), 2u);
        EXPECT_EQ(tool->GetPickFlags(), 0u);
        EXPECT_EQ(tool->GetPointValue(), 0);
    }
}

} // namespace

// ---- Outlines finished in a design ----

namespace {

// Finishes outlines against the fixture's scene. The scene pointer and the command list are static
// because the nested host has no fixture object through which to reach ordinary members.
class ZezavOutlineTools : public DesignFixture
{
protected:
    struct Design : TextureLoadingDesignHost
    {
        Design() : TextureLoadingDesignHost(SizedPicture) {}
        Scene* OpenDesign() override { return s_scene; }
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            // The command runs before it is moved, since the move leaves the parameter empty.
            // Keeping it in the list lets a test count the steps made.
            command->Do();
            s_done.push_back(std::move(command));
        }
    };
    struct Tools : TableToolHost
    {
        // Ctrl held: the tool stays after each object.
        bool KeyHeld(unsigned modifier) override { return (MK_CONTROL & modifier) != 0; }
    };
    void SetUp() override
    {
        // The base goes first, so that the scene pointer copied below is the one it leaves behind.
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
        s_scene = scene;
        s_done.clear();
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
    }
    void TearDown() override
    {
        // The guards go in the reverse order of SetUp. The command list is static and would carry
        // its commands past the end of the test if it were not emptied here.
        m_toolGuard.reset();
        m_designGuard.reset();
        s_done.clear();
        DesignFixture::TearDown();
    }
    // Finds an object of exactly T's class id, which is what makes the static_cast valid, or gives
    // null. The loop runs on after a match, so when two passes of a test share a scene the entry
    // latest in the update order wins.
    template <class T> T* Made() const
    {
        T* made = nullptr;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == T::kClassId)
                made = static_cast<T*>(o);
        return made;
    }

    Design m_design;
    Tools m_tools;
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;
    inline static Scene* s_scene = nullptr;
    inline static std::vector<std::unique_ptr<Cmd>> s_done;
};

TEST_F(ZezavOutlineTools, MasksAndRegionsAreClosedOnThePhotoPlaneAsOneStepEach)
{
    struct Case
    {
        const char* what;
        bool closedClick;
    };
    for (const Case& c :
         {Case{"finished by a right click", false}, Case{"closed on the first point", true}}) {
        s_done.clear();
        AddZezavMaskTool mask;
        // The heights 4 and -3 lie off the photo plane, so the check for y = 0 below shows that
        // finishing flattens the outline.
        mask.points = {{10, 4, 10}, {90, 0, 10}, {90, -3, 90}};
        mask.pointValues = {0, 0, 0};
        mask.FinishOutline(c.closedClick);
        AddZezavRegionTool region;
        region.points = {{10, 7, 110}, {90, 0, 110}, {90, 2, 190}, {10, 0, 190}};
        region.pointValues = {0, 0, 0, 0};
        region.FinishOutline(c.closedClick);
        EXPECT_EQ(s_done.size(), 2u) << c.what;
        // A finished outline empties the tool for the next one, unlike a refused one, which keeps
        // its points.
        EXPECT_TRUE(mask.points.empty() && region.points.empty()) << c.what;
        for (ZezavShape* made : {static_cast<ZezavShape*>(Made<ZezavMask>()),
                                 static_cast<ZezavShape*>(Made<ZezavRegion>())}) {
            ASSERT_NE(made, nullptr) << c.what;
            ASSERT_EQ(made->GetShape()->curves.size(), 1u) << c.what;
            EXPECT_TRUE(made->GetShape()->curves[0]->closed) << c.what;
            std::vector<Vec3> points;
            made->GetShape()->GetWorldPoints(points);
            for (const Vec3& p : points)
                EXPECT_EQ(p.y, 0.0f) << c.what;
            // The shift drops the low 24 bits, so these are free to differ from object to object.
            EXPECT_EQ(made->GetRenderPriority() >> 24, 0x12u) << c.what;
        }
        auto* region_made = Made<ZezavRegion>();
        ASSERT_NE(region_made, nullptr);
        // Nothing above chooses these values, so they are what the tool gives a region by default.
        EXPECT_FALSE(region_made->Shadow);
        EXPECT_FLOAT_EQ(region_made->Persp, 50.0f);
        EXPECT_FLOAT_EQ(region_made->PicSize, 50.0f);
        EXPECT_EQ(region_made->PicturePath(), L"data\\region\\grass53.jpg");
    }
}

TEST_F(ZezavOutlineTools, EdgingAndWallsFinishOpenByRightClickAndClosedOnTheFirstPoint)
{
    for (const bool closedClick : {false, true}) {
        s_done.clear();
        AddZezavEdgingTool edging;
        // Two points are enough for an edging, where a mask needs an area, and the closed finish
        // accepts them too.
        edging.points = {{10, 4, 10}, {90, 0, 10}};
        edging.pointValues = {1, 1};
        edging.FinishOutline(closedClick);
        AddZezavRetWallTool wall;
        wall.points = {{10, 3, 110}, {90, 0, 110}, {90, 0, 190}};
        wall.pointValues = {0, 0, 0};
        wall.FinishOutline(closedClick);
        ASSERT_EQ(s_done.size(), 2u);
        ZezavEdging* e = Made<ZezavEdging>();
        ZezavRetWall* w = Made<ZezavRetWall>();
        ASSERT_TRUE(e && w);
        EXPECT_EQ(e->IsClosed(), closedClick);
        EXPECT_EQ(w->IsClosed(), closedClick);
        EXPECT_TRUE(w->UseCap);
        EXPECT_EQ(e->GetShape()->curves[0]->points[0].position.y, 0.0f);
        EXPECT_EQ(e->GetRenderPriority() >> 24, 0x12u);
        EXPECT_EQ(edging.GetPointValue(), 1);
        EXPECT_EQ(edging.GetPromptId(), 1555);
        EXPECT_EQ(wall.GetPromptId(), 1557);
        // Both objects leave the scene before the next pass, so that Made cannot find the open
        // pair when the closed one is checked.
        scene->RemoveObject(e);
        scene->RemoveObject(w);
    }
    AddZezavEdgingTool one;
    one.points = {{10, 0, 10}};
    one.pointValues = {1};
    // The list still holds the two commands of the last pass, which would spoil the check that a
    // single point does nothing.
    s_done.clear();
    one.FinishOutline(false);
    EXPECT_TRUE(s_done.empty());
    EXPECT_EQ(one.points.size(), 1u);
}

TEST_F(ZezavOutlineTools, ThePictureToolPlacesItsPreviewFromTheDefaults)
{
    AddPictureTool tool;
    // No preview is set beforehand: the tool makes its own and moves it to the given point.
    tool.PlaceAt({30, 0, 40});
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_EQ(tool.preview->TexturePath(), L"data\\picture\\dog6.tga");
    EXPECT_FLOAT_EQ(tool.preview->Pos.x, 30.0f);
    EXPECT_FLOAT_EQ(tool.preview->Pos.z, 40.0f);
    EXPECT_TRUE(tool.preview->FaceViewer) << "row 21 of the defaults";
    EXPECT_EQ(tool.GetPromptId(), 1524);
    tool.RemovePreviewObjects();
    EXPECT_EQ(tool.preview, nullptr);
}

} // namespace
