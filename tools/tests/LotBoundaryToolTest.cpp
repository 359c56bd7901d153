#include "document/Cmd.h"
#include "plan/dimensions/LotBoundary.h"
#include "shape/Curve.h"
#include "tools/AddLotBoundaryTool.h"
#include "tools/ToolServices.h"
#include "tools/tests/ToolFixture.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<LotBoundary>>& BoundariesMade()
{
    static std::vector<std::unique_ptr<LotBoundary>> made;
    return made;
}
int g_boundaryAdds = 0;

class LotBoundaryTool : public ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ToolServices services = GetToolServices();
        services.doCommand = [](std::unique_ptr<Cmd> command) { g_boundaryAdds += command ? 1 : 0; };
        services.createObject = [](int classId) -> Object* {
            if (classId != LotBoundary::kClassId)
                return nullptr;
            BoundariesMade().push_back(std::make_unique<LotBoundary>());
            return BoundariesMade().back().get();
        };
        SetToolServices(services);
        g_boundaryAdds = 0;
        Plan({600, 0, 600}, 1000);
        m_tools->SetTool(99, 0);
    }
    void TearDown() override
    {
        BoundariesMade().clear();
        ToolFixture::TearDown();
    }
    void Click(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnLButtonDown(x, y);
        Current().OnLButtonUp(x, y);
    }
    void RightClick(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnRButtonDown(x, y);
        Current().OnRButtonUp(x, y);
    }
};

} // namespace

TEST_F(LotBoundaryTool, TwoPointsAndARightClickMakeAnOpenBoundaryInOneUndoStep)
{
    ASSERT_EQ(Current().Index(), 99);
    auto& tool = static_cast<AddLotBoundaryTool&>(Current());
    EXPECT_EQ(tool.GetPromptId(), 1518);
    Click(300, 200);
    tool.FinishOutline(false); // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(BoundariesMade().empty());
    RightClick(500, 200);
    ASSERT_EQ(BoundariesMade().size(), 1u);
    const LotBoundary& boundary = *BoundariesMade().back();
    ASSERT_EQ(boundary.shape.curves.size(), 1u);
    EXPECT_EQ(boundary.shape.curves[0]->points.size(), 2u);
    EXPECT_FALSE(boundary.IsClosed());
    // The tool's panel values: the default table's line style.
    EXPECT_EQ(boundary.lineStyle.type, 5);
    EXPECT_EQ(g_boundaryAdds, 1);
    EXPECT_TRUE(tool.points.empty());
}

TEST_F(LotBoundaryTool, ClickOnTheFirstPointClosesTheBoundary)
{
    Click(300, 200);
    Click(500, 200);
    Click(500, 400);
    Click(300, 200);
    ASSERT_EQ(BoundariesMade().size(), 1u);
    EXPECT_TRUE(BoundariesMade().back()->IsClosed());
    EXPECT_EQ(BoundariesMade().back()->shape.curves[0]->points.size(), 3u);
}
