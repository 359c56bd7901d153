// The dimension tools in the tool manager. Linear: the two measured points and the click that
// places the line, a second click on the first point taken for the same point, Shift's 45° steps.
// Radial: Backspace after the second click takes the preview away at the next frame; with
// snapping off a drawn circle is found before the first click. 3D: a run
// of clicks closed on its first point becomes one dimension ending there again.
#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "plan/dimensions/AddCadDimTool.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadRadialDim.h"
#include "plan/dimensions/Dimension.h"
#include "hardscape/regions/Patio.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "shape/ArcRecord.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolScreen.h"
#include "tools/tests/DesignToolFixture.h"
#include "tools/tests/DrawingToolFixture.h"

#include <string>
#include <vector>

namespace {

// A dimension tool's case: the adds counted as the fixture counts them, with the names they take
// in Undo, and no grid to snap to.
template <class Made, int ToolIndex> class DimensionToolCase : public DrawingToolFixture<Made, ToolIndex>
{
protected:
    using Base = DrawingToolFixture<Made, ToolIndex>;
    void SetUp() override
    {
        StringTable::LoadProgram("designer");
        Base::SetUp();
        this->UseHost(m_named);
        this->m_settings->SnapEnabled = false;
    }
    struct NamedAdds : Base::CountedAdds
    {
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            if (command)
                names.push_back(command->Name());
            Base::CountedAdds::DoCommand(std::move(command));
        }
        std::vector<std::wstring> names;
    };
    NamedAdds m_named;
};

class LinearDimensionTool : public DimensionToolCase<CadDim, 112>
{
protected:
    void SetUp() override
    {
        DimensionToolCase::SetUp();
        UseHost(m_keys);
    }
    struct Keys : Base::MadeHere
    {
        bool KeyHeld(unsigned modifier) override { return (held & modifier) != 0; }
        unsigned held = 0;
    };
    Keys m_keys;
    AddCadDimTool& DimTool() { return static_cast<AddCadDimTool&>(Current()); }
};

TEST_F(LinearDimensionTool, ASecondClickOnTheFirstPointIsIgnoredAndTheThirdPlacesTheLine)
{
    Click(300, 200);
    ASSERT_EQ(DimTool().points.size(), 1u);
    // 5 pixels off the first point: the same point.
    Click(305, 200);
    EXPECT_EQ(DimTool().points.size(), 1u);
    Click(310, 200);
    ASSERT_EQ(DimTool().points.size(), 2u);
    // The third click may land on the first point again: it places the line there.
    Click(301, 200);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(m_named.names, std::vector<std::wstring>{L"Linear Dimension"});
    ASSERT_EQ(Objects().size(), 1u);
    std::vector<Vec3> points;
    Objects()[0]->GetShape()->GetWorldPoints(points);
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}

TEST_F(LinearDimensionTool, ShiftTurnsTheSecondPointToTheNearest45DegreeStep)
{
    struct Case
    {
        Vec3 offset;
        Vec3 expect;
    } cases[] = {{{10, 0, 3}, {10, 0, 0}}, {{10, 0, 8}, {10, 0, 10}}};
    // Close in, so that 10 inches is well over the 7 pixels of the same point.
    Plan({600, 0, 600}, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.z);
        m_tools->SetTool(112, 0);
        m_keys.held = 0;
        Click(300, 200);
        ASSERT_EQ(DimTool().points.size(), 1u);
        const Vec3 first = DimTool().points[0];
        m_keys.held = MK_SHIFT;
        DimTool().cursorPoint = first + c.offset;
        DimTool().AddPoint();
        ASSERT_EQ(DimTool().points.size(), 2u);
        const Vec3 got = DimTool().points[1] - first;
        EXPECT_NEAR(got.x, c.expect.x, 1e-3f);
        EXPECT_NEAR(got.z, c.expect.z, 1e-3f);
        DimTool().Cancel();
    }
}

using ThreeDDimensionTool = DimensionToolCase<Dimension, 94>;

TEST_F(ThreeDDimensionTool, ARunClosedOnItsFirstPointEndsThereAgain)
{
    Click(300, 200);
    Click(420, 200);
    Click(420, 300);
    // Near the first point: the run closes.
    Click(302, 201);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(m_named.names, std::vector<std::wstring>{L"3D Dimension"});
    ASSERT_EQ(Objects().size(), 1u);
    std::vector<Vec3> points;
    Objects()[0]->GetShape()->GetWorldPoints(points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-3f);
    EXPECT_NEAR(points.back().z, points.front().z, 1e-3f);
}

using RadialDimensionTool = DimensionToolCase<CadRadialDim, 113>;

TEST_F(RadialDimensionTool, BackspaceAfterTheSecondClickTakesThePreviewAwayAtTheNextFrame)
{
    auto& tool = static_cast<AddCadRadialDimTool&>(Current());
    Click(300, 200);
    Click(360, 200);
    ASSERT_EQ(tool.points.size(), 2u);
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_TRUE(Current().OnKeyDown(VK_BACK));
    EXPECT_EQ(tool.points.size(), 1u);
    FrameAt(1.0f);
    EXPECT_EQ(tool.preview, nullptr);
    EXPECT_EQ(s_adds, 0);
}

// A round patio in an open design, the snap setting off: the radial tool's cursor finds the
// circle before the first click, that click takes its centre at once, and the setting and the
// snap kinds the user chose stay as they were.
class RadialDimensionOnACircle : public DesignToolFixture
{
protected:
    void SetUp() override
    {
        SetUpDesign(300);
        UseHost(m_offers);
    }
    // As the program does, the snaps offer the current tool's own candidates (the circles).
    struct ToolOffers : Outlines
    {
        void OfferToolCandidates(SnapEngine& engine) override
        {
            if (ToolMgr* tools = ToolMgr::Current())
                if (Tool* tool = tools->CurrentTool())
                    tool->AddSnapCandidates(engine);
        }
    };
    ToolOffers m_offers;
};

TEST_F(RadialDimensionOnACircle, WithSnappingOffTheFirstClickTakesTheCirclesCentre)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
    const Vec3 centre = GroundUnder(400, 300);
    std::vector<CurvePoint> circle;
    MakeRectCurvePoints({centre.x - 60, 0, centre.z - 60, centre.x + 60, 0, centre.z + 60}, circle);
    patio->GetShape()->SetFromCurvePoints(circle, true, 1);
    m_scene->AddObject(patio);
    m_scene->RebuildChanged();
    std::vector<ArcRecord> arcs;
    patio->CollectArcs(arcs);
    ASSERT_FALSE(arcs.empty());

    m_settings->SnapEnabled = false;
    m_settings->SnapTypes = 0x5u;
    m_tools->SetTool(113, 0);
    auto& tool = static_cast<AddCadRadialDimTool&>(Current());
    // Two inches outside the circle, on its +x side.
    int edge[2] = {0, 0};
    ToolScreenPoint(centre + Vec3{62, 0, 0}, edge);
    m_tools->OnMouseMove(edge[0], edge[1]);
    m_tools->OnLButtonDown(edge[0], edge[1]);
    m_tools->OnLButtonUp(edge[0], edge[1]);
    ASSERT_EQ(tool.points.size(), 2u);
    EXPECT_TRUE(tool.circlePicked);
    EXPECT_NEAR(tool.points[1].x, centre.x, 0.5f);
    EXPECT_NEAR(tool.points[1].z, centre.z, 0.5f);
    EXPECT_NEAR(tool.circleRadius, 60.0f, 0.5f);
    EXPECT_FALSE(m_settings->SnapEnabled);
    EXPECT_EQ(m_settings->SnapTypes, 0x5u);
}

} // namespace
