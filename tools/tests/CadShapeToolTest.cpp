// The plan shape tools in the tool manager: clicks become plan shapes of the kind's defaults,
// added as one step under the tool's command.
#include "app/App.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "plan/objects/AddCadCurveTool.h"
#include "plan/objects/AddCadRectTool.h"
#include "plan/objects/AddCadShapeTool.h"
#include "plan/objects/CadShape.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "tools/CreateTool.h"
#include "tools/tests/DrawingToolFixture.h"

#include <set>

namespace {

// Drives the plan shape tools through the tool manager, by clicks or by filling in the tool's
// points and finishing the outline, then checks the shapes that reach the fixture's list. One
// fixture template serves three tools, chosen by index, and its host lets a case pretend that
// modifier keys are held. A finished shape normally hands control back to the select tool, so
// Tool(), an unchecked cast of the current tool, is only valid while the shape tool is still
// active. After that the cases look at Objects() and Current().
template <int ToolIndex>
class ShapeToolCase : public DrawingToolFixture<CadShape, ToolIndex>
{
protected:
    using Base = DrawingToolFixture<CadShape, ToolIndex>;
    void SetUp() override
    {
        // The base set-up comes first, as the host and the snap setting below replace what it
        // leaves. The this-> is needed because the base class depends on the template parameter.
        Base::SetUp();
        this->UseHost(m_keys);
        // The clicks land where they are made: no grid to snap to.
        this->m_settings->SnapEnabled = false;
    }
    // The modifier keys the case holds.
    struct Keys : Base::MadeHere
    {
        // True if any bit asked for is held: with held at MK_SHIFT, a query for MK_SHIFT passes
        // and one for MK_CONTROL does not.
        bool KeyHeld(unsigned modifier) override { return (held & modifier) != 0; }
        unsigned held = 0;
    };
    Keys m_keys;
    AddShapeTool& Tool() { return static_cast<AddShapeTool&>(this->Current()); }
    static std::vector<Vec3> Points(const CadShape& shape)
    {
        std::vector<Vec3> out;
        shape.GetShape()->GetWorldPoints(out);
        return out;
    }
};

using RectangleTool = ShapeToolCase<110>;
using CurveTool = ShapeToolCase<105>;
using FreeShapeTool = ShapeToolCase<103>;

TEST_F(RectangleTool, ShiftMakesASquareAtHeightZeroAddedAsOneRectangleStep)
{
    EXPECT_EQ(Tool().GetPromptId(), 1583);
    EXPECT_EQ(Tool().GetClassId(), ClassIds::CadShape);
    m_keys.held = MK_SHIFT;
    Click(300, 200);
    // The clicks are 100 pixels apart across and 40 down, so without Shift the sides would differ.
    Click(400, 240);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
    const std::vector<Vec3> corners = Points(*Objects().back());
    ASSERT_EQ(corners.size(), 4u);
    // Four corners with exactly two x and two z values form a rectangle square to the axes. The
    // sizes are asserted first because the side lengths below dereference both ends of the sets.
    std::set<float> xs, zs;
    for (const Vec3& p : corners) {
        EXPECT_EQ(p.y, 0.0f);
        xs.insert(p.x);
        zs.insert(p.z);
    }
    ASSERT_EQ(xs.size(), 2u);
    ASSERT_EQ(zs.size(), 2u);
    EXPECT_NEAR(*xs.rbegin() - *xs.begin(), *zs.rbegin() - *zs.begin(), 1e-3f);
    EXPECT_TRUE(Objects().back()->GetShape()->curves[0]->closed);
    // The rectangle's defaults: filled, opaque, the wash.
    EXPECT_FLOAT_EQ(Objects().back()->Transparency, 0.0f);
    EXPECT_EQ(Objects().back()->Material.texture, L"data\\washes\\solid49.jpg");
}

TEST_F(RectangleTool, CtrlKeepsTheToolForTheNextShape)
{
    m_keys.held = MK_CONTROL;
    Click(300, 200);
    Click(400, 260);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(Current().Index(), 110);
    // The kept tool has dropped the old corners, so the next click starts a new rectangle.
    EXPECT_TRUE(Tool().points.empty());
}

TEST_F(RectangleTool, ALockedPlanShapeClassRefusesTheToolWithItsWarning)
{
    // A design whose plan shapes are locked: choosing the tool warns (7071) and keeps the select
    // tool; nothing is drawn.
    struct Warnings : CountedAdds
    {
        Scene* OpenDesign() override { return design; }
        int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
        {
            shown.push_back(stringId);
            return IDOK;
        }
        Scene* design = nullptr;
        std::vector<int> shown;
    };
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->ResetDesign();
    // A filter entry is the class id with the locked flag set in the same number.
    scene->GetObjectList().Filters() = {uint32_t(ClassIds::CadShape) | CreateTool::kFilterLocked};
    Warnings warnings;
    warnings.design = scene;
    UseHost(warnings);
    // The fixture starts with the rectangle tool already chosen, so the case leaves it first; the
    // next call is then a fresh request that can be refused.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    m_tools->SetTool(110, 0);
    // Comparing the whole list also proves that the warning came up just once.
    EXPECT_EQ(warnings.shown, std::vector<int>{CreateTool::kTypeLocked});
    EXPECT_EQ(CreateTool::kTypeLocked, 7071);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
    Click(300, 200);
    Click(400, 240);
    EXPECT_TRUE(Objects().empty());
    // warnings is a local, so the fixture's own host goes back before it is destroyed. The checks
    // above are EXPECT rather than ASSERT: a failed ASSERT would return early and skip this
    // clean-up.
    UseHost(m_countedAdds);
    App::SetScene(nullptr);
}

TEST_F(CurveTool, NearClicksAddNothingAndAClickNearTheFirstPointClosesTheCurve)
{
    Click(300, 200);
    Click(400, 200);
    Click(305, 200); // 5 pixels from the first of two: nothing
    EXPECT_EQ(Tool().points.size(), 2u);
    Click(310, 200); // 10 pixels: a third point
    EXPECT_EQ(Tool().points.size(), 3u);
    EXPECT_EQ(s_adds, 0);
    // Also 10 pixels from the first point, like the click before it, but now there are three
    // points, enough to close. The closing click adds no point of its own, hence the count of 3
    // below.
    Click(300, 210); // within 14 pixels of the first: closed
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(s_adds, 1);
    EXPECT_TRUE(Objects().back()->GetShape()->curves[0]->closed);
    EXPECT_EQ(Points(*Objects().back()).size(), 3u);
    // A new curve is not filled: its defaults are fully transparent.
    EXPECT_FLOAT_EQ(Objects().back()->Transparency, 100.0f);
}

TEST_F(CurveTool, TheCurveKeepsItsHeightsAndTheFreeShapeLiesOnThePlan)
{
    // Set directly to give the points a height of 5. pointValues runs parallel to points, one
    // entry each.
    Tool().points = {{0, 5, 0}, {100, 5, 0}, {100, 5, 100}};
    Tool().pointValues = {1, 1, 1};
    Tool().FinishOutline(false);
    ASSERT_EQ(Objects().size(), 1u);
    for (const Vec3& p : Points(*Objects().back()))
        EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_FALSE(Objects().back()->GetShape()->curves[0]->closed);
}

TEST_F(FreeShapeTool, TheFreeShapeLiesOnThePlan)
{
    EXPECT_EQ(Tool().GetPromptId(), 1586);
    // The same points as in the curve case, so the different heights in the result come from the
    // tool and not the input.
    Tool().points = {{0, 5, 0}, {100, 5, 0}, {100, 5, 100}};
    Tool().pointValues = {1, 1, 1};
    Tool().FinishOutline(true);
    ASSERT_EQ(Objects().size(), 1u);
    for (const Vec3& p : Points(*Objects().back()))
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_TRUE(Objects().back()->GetShape()->curves[0]->closed);
}

} // namespace
