// The dimension tools in the tool manager. Linear: the two measured points and the click that
// places the line, a second click on the first point taken for the same point, Shift's 45° steps.
// Radial: Backspace after the second click takes the preview away at the next frame. 3D: a run
// of clicks closed on its first point becomes one dimension ending there again.
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "plan/dimensions/AddCadDimTool.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadRadialDim.h"
#include "plan/dimensions/Dimension.h"
#include "platform/window/WindowMessages.h"
#include "shape/Shape.h"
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

} // namespace
