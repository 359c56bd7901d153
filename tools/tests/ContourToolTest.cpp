#include "document/Cmd.h"
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "tools/AddContourTool.h"
#include "tools/ToolServices.h"
#include "tools/tests/ToolFixture.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<Contour>>& ContoursMade()
{
    static std::vector<std::unique_ptr<Contour>> made;
    return made;
}
int g_contourAdds = 0;

class ContourTool : public ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ToolServices services = GetToolServices();
        services.doCommand = [](std::unique_ptr<Cmd> command) { g_contourAdds += command ? 1 : 0; };
        services.createObject = [](int classId) -> Object* {
            if (classId != Contour::kClassId)
                return nullptr;
            ContoursMade().push_back(std::make_unique<Contour>());
            return ContoursMade().back().get();
        };
        SetToolServices(services);
        g_contourAdds = 0;
        Plan({600, 0, 600}, 1000);
        m_tools->SetTool(69, 0);
    }
    void TearDown() override
    {
        ContoursMade().clear();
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

}  // namespace

TEST_F(ContourTool, TwoPointsAndARightClickMakeAnOpenLineWithTheDefaults)
{
    ASSERT_EQ(Current().Index(), 69);
    auto& tool = static_cast<AddContourTool&>(Current());
    EXPECT_EQ(tool.GetPromptId(), 1566);
    Click(300, 200);
    tool.FinishOutline(false);  // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(ContoursMade().empty());
    RightClick(500, 200);
    ASSERT_EQ(ContoursMade().size(), 1u);
    const Contour& line = *ContoursMade().back();
    ASSERT_EQ(line.outline.curves.size(), 1u);
    EXPECT_EQ(line.outline.curves[0]->points.size(), 2u);
    EXPECT_FALSE(line.outline.curves[0]->closed);
    EXPECT_EQ(line.TerraceHeight, 36.0f);
    EXPECT_EQ(line.Elevation, 0.0f);
    EXPECT_EQ(g_contourAdds, 1);
    EXPECT_TRUE(tool.points.empty());
}
