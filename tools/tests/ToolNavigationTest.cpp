// The navigation every tool carries: right-drag orbit, middle-drag pan, left-plus-right zoom,
// the wheel and the scrolling keys, fed synthetic events through the tool manager.
#include "core/Rect2.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "tools/StandInTool.h"
#include "tools/tests/ToolFixture.h"

#include <memory>

// The id the bare tool of these checks takes (the photo edition's text tool's): a tool that
// navigates and does nothing else.
constexpr int kToolNotBuilt = 128;

namespace {

float Heading(const Vec3& eye, const Vec3& target) { return HeadingAngle(target - eye); }

float Pitch(const Vec3& eye, const Vec3& target)
{
    Vec3 d = target - eye;
    Vec3Normalize(d);
    return -std::asin(d.y);
}

// The angle from a to b, in -pi..pi.
float Turn(float a, float b)
{
    float d = b - a;
    while (d > kPi)
        d -= kTwoPi;
    while (d < -kPi)
        d += kTwoPi;
    return d;
}

} // namespace

// The navigation every tool carries, seen through a tool that does nothing else.
class ToolNavigation : public ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        m_tools->InstallTool(std::make_unique<StandInTool>(kToolNotBuilt));
        m_tools->SetTool(kToolNotBuilt, 0);
    }
};

TEST_F(ToolNavigation, RightDragOrbitsFromTheStartPoseAroundAFixedTarget)
{
    Perspective({1500, 800, 0}, {1500, 0, 1500});
    const Vec3 eye0 = Record().eye, target0 = Record().target;
    EXPECT_TRUE(m_tools->OnRButtonDown(400, 300));
    // Four pixels away is still a click.
    EXPECT_TRUE(m_tools->OnMouseMove(400, 304));
    EXPECT_EQ(Record().eye, eye0);
    EXPECT_EQ(Current().navMode, Tool::kNavRightPressed);

    // 100 pixels right: a turn of 0.5 rad about the target, at the same distance and pitch.
    EXPECT_TRUE(m_tools->OnMouseMove(500, 300));
    EXPECT_EQ(Current().navMode, Tool::kNavOrbit);
    EXPECT_NEAR(Distance(Record().target, target0), 0.0f, 1e-2f);
    EXPECT_NEAR(Distance(Record().eye, Record().target), Distance(eye0, target0), 0.05f);
    EXPECT_NEAR(std::fabs(Turn(Heading(eye0, target0), Heading(Record().eye, Record().target))), 0.5f, 1e-3f);
    EXPECT_NEAR(Pitch(Record().eye, Record().target), Pitch(eye0, target0), 1e-3f);
    // Every step starts from the press: the same point gives the same camera, however reached.
    const Vec3 afterTurn = Record().eye;
    m_tools->OnMouseMove(450, 250);
    m_tools->OnMouseMove(500, 300);
    EXPECT_NEAR(Distance(Record().eye, afterTurn), 0, 0.05f);

    // 100 pixels down tilts 0.5 rad further down.
    m_tools->OnMouseMove(400, 400);
    EXPECT_NEAR(Pitch(Record().eye, Record().target), Pitch(eye0, target0) + 0.5f, 1e-3f);
    // A drag is no click: the release ends the orbit and is consumed.
    EXPECT_TRUE(m_tools->OnRButtonUp(400, 400));
    EXPECT_EQ(Current().navMode, Tool::kNavNone);
    EXPECT_FALSE(Current().capturing);
}

TEST_F(ToolNavigation, OrbitStaysBetweenTheHorizonAndStraightDown)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnRButtonDown(400, 300);
    m_tools->OnMouseMove(400, 0); // upward: would look up
    EXPECT_NEAR(Pitch(Record().eye, Record().target), 0.0f, 1e-3f);
    m_tools->OnMouseMove(400, 900); // far down: stops at 89 degrees
    EXPECT_NEAR(Pitch(Record().eye, Record().target), 1.553343f, 2e-3f);
    m_tools->OnRButtonUp(400, 900);
}

TEST_F(ToolNavigation, RightClicksAndPlanDragsDoNotOrbit)
{
    struct Case
    {
        const char* name;
        bool plan;
        int moveTo[2];
        bool orbits;
    } cases[] = {
        {"4 pixels in perspective", false, {404, 300}, false},
        {"5 pixels in perspective", false, {405, 300}, true},
        {"200 pixels in the plan", true, {600, 300}, false},
    };
    for (const Case& c : cases) {
        if (c.plan)
            Plan({1500, 0, 1500}, 1000);
        else
            Perspective({1500, 800, 0}, {1500, 0, 1500});
        const Vec3 eye0 = Record().eye;
        m_tools->OnRButtonDown(400, 300);
        EXPECT_TRUE(m_tools->OnMouseMove(c.moveTo[0], c.moveTo[1])) << c.name;
        EXPECT_EQ(Current().navMode == Tool::kNavOrbit, c.orbits) << c.name;
        EXPECT_EQ(Record().eye == eye0, !c.orbits) << c.name;
        // A click: the select tool shows no menu of its own, so the release goes on to the design.
        EXPECT_EQ(m_tools->OnRButtonUp(c.moveTo[0], c.moveTo[1]), c.orbits) << c.name;
        EXPECT_EQ(Current().navMode, Tool::kNavNone) << c.name;
        EXPECT_FALSE(Current().capturing) << c.name;
    }
}

TEST_F(ToolNavigation, MiddleDragPansTheGroundWithTheCursor)
{
    // The plan: the ground point grabbed stays under the cursor.
    Plan({1500, 0, 1500}, 1000);
    const Vec3 grabbed = GroundUnder(400, 300);
    EXPECT_TRUE(m_tools->OnMButtonDown(400, 300));
    EXPECT_TRUE(m_tools->OnMouseMove(460, 260));
    EXPECT_NEAR(GroundUnder(460, 260).x, grabbed.x, 0.05f);
    EXPECT_NEAR(GroundUnder(460, 260).z, grabbed.z, 0.05f);
    EXPECT_TRUE(m_tools->OnMButtonUp(460, 260));
    EXPECT_EQ(Current().navMode, Tool::kNavNone);
    // Without a navigation the move is left to the tool and the design.
    EXPECT_FALSE(m_tools->OnMouseMove(470, 260));

    // Perspective: eye and target move level, by the ground of a camera at the eye's height.
    Perspective({1500, 800, 0}, {1500, 0, 1500});
    const Vec3 eye0 = Record().eye, target0 = Record().target;
    m_tools->OnMButtonDown(400, 300);
    m_tools->OnMouseMove(460, 260);
    const Vec3 moved = Record().eye - eye0;
    EXPECT_EQ(moved.y, 0.0f);
    EXPECT_NEAR(Length(Record().target - target0 - moved), 0.0f, 1e-2f);
    const float perPixel = std::tan(m_view->fov / 2) * 800 / 300;
    EXPECT_NEAR(Length(moved), std::sqrt(60.0f * 60 + 40 * 40) * perPixel, 0.05f);
    m_tools->OnMButtonUp(460, 260);
}

TEST_F(ToolNavigation, LeftJoiningARightPressZoomsFromThePressPoint)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnRButtonDown(400, 300);
    m_tools->OnLButtonDown(400, 300);
    // 100 pixels down zooms out: 100 x 1500 / 48000 x 90 inches back.
    EXPECT_TRUE(m_tools->OnMouseMove(400, 400));
    EXPECT_EQ(Current().navMode, Tool::kNavZoom);
    EXPECT_NEAR(Distance(Record().eye, Record().target), 1500 + 281.25f, 0.1f);
    EXPECT_TRUE(m_tools->OnLButtonUp(400, 400));
    EXPECT_EQ(Current().navMode, Tool::kNavNone);
    // The right release after the zoom is no click.
    EXPECT_TRUE(m_tools->OnRButtonUp(400, 400));
}

TEST_F(ToolNavigation, TheSelectToolsLeftJoiningARightPressZoomsFromThePressPoint)
{
    // The select tool ends its own capture on the left release the join runs; the zoom still
    // starts where the right button went down: 100 pixels down is 281.25 inches back.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnRButtonDown(400, 300);
    m_tools->OnLButtonDown(400, 300);
    EXPECT_TRUE(m_tools->OnMouseMove(400, 400));
    EXPECT_EQ(Current().navMode, Tool::kNavZoom);
    EXPECT_NEAR(Distance(Record().eye, Record().target), 1500 + 281.25f, 0.1f);
    EXPECT_TRUE(m_tools->OnLButtonUp(400, 400));
    EXPECT_EQ(Current().navMode, Tool::kNavNone);
    EXPECT_TRUE(m_tools->OnRButtonUp(400, 400));
}

TEST_F(ToolNavigation, WheelStepsDollyOnlyOverTheViewAndOutsideANavigation)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnMouseMove(400, 300);
    // One notch forward: 22.5% of the distance with the default zoom delta of 20.
    EXPECT_TRUE(m_tools->OnMouseWheel(1));
    EXPECT_NEAR(Distance(Record().eye, Record().target), 1500 * 0.775f, 0.1f);
    EXPECT_NEAR(Record().eye.z, 1500 * 0.225f, 0.1f);
    m_tools->OnMouseWheel(-1);
    EXPECT_NEAR(Distance(Record().eye, Record().target), 1500 * 0.775f * 1.225f, 0.2f);

    const Vec3 eye = Record().eye;
    m_tools->OnMouseMove(800, 300); // the right edge is outside
    EXPECT_FALSE(m_tools->OnMouseWheel(1));
    m_tools->OnMouseMove(400, 300);
    m_tools->OnMButtonDown(400, 300);
    EXPECT_FALSE(m_tools->OnMouseWheel(1));
    m_tools->OnMButtonUp(400, 300);
    EXPECT_EQ(Record().eye, eye);

    m_settings->MWZoomDelta = 10; // half the step
    m_tools->OnMouseWheel(1);
    EXPECT_NEAR(Distance(Record().eye, eye), Distance(Record().target, eye) * 0.1125f, 0.2f);
}

TEST_F(ToolNavigation, ScrollKeysRampUpToTheirCapAndStopOnRelease)
{
    Plan({1500, 0, 1500}, 1000);
    EXPECT_TRUE(m_tools->OnKeyDown(VK_RIGHT));
    FrameAt(1.0f); // the ramp starts at 0
    const float x0 = Record().eye.x;
    FrameAt(1.25f); // speed 4
    const float quarter = Record().eye.x - x0;
    FrameAt(1.75f); // speed 8, the cap
    const float capped = Record().eye.x - x0 - quarter;
    FrameAt(5.0f);
    const float later = Record().eye.x - x0 - quarter - capped;
    EXPECT_NE(quarter, 0.0f);
    EXPECT_NEAR(capped, 2 * quarter, 1e-3f);
    EXPECT_NEAR(later, capped, 1e-3f);

    EXPECT_TRUE(m_tools->OnKeyUp(VK_RIGHT));
    const float stopped = Record().eye.x;
    FrameAt(6.0f);
    EXPECT_EQ(Record().eye.x, stopped);
    // Held again, the ramp starts anew.
    m_tools->OnKeyDown(VK_LEFT);
    FrameAt(7.0f);
    EXPECT_EQ(Record().eye.x, stopped);
    FrameAt(7.25f);
    EXPECT_NEAR(Record().eye.x - stopped, -quarter, 1e-3f);
    m_tools->OnKeyUp(VK_LEFT);
    // Keys the navigation does not know go on to the design.
    EXPECT_FALSE(m_tools->OnKeyDown('A'));
    EXPECT_FALSE(m_tools->OnKeyUp('A'));
}

TEST_F(ToolNavigation, ZoomKeysChangeThePlanHeightByTheirRamp)
{
    struct Case
    {
        int key;
        float sign;
    } cases[] = {{VK_ADD, 1}, {VK_OEM_PLUS, 1}, {VK_SUBTRACT, -1}, {VK_OEM_MINUS, -1}};
    s_step = 0.1f;
    for (const Case& c : cases) {
        Plan({1500, 0, 1500}, 1000);
        EXPECT_TRUE(m_tools->OnKeyDown(c.key)) << c.key;
        FrameAt(10.0f); // the ramp starts: no change
        EXPECT_NEAR(Record().eye.y, 1000, 1e-3f) << c.key;
        // One second later: 2 x 120 x 0.1 = 24, of which the height takes 1/57600 x 120 per inch.
        FrameAt(11.0f);
        EXPECT_NEAR(Record().eye.y, 1000 + c.sign * 1000.0f / 57600 * 120 * 24, 0.01f) << c.key;
        EXPECT_TRUE(m_tools->OnKeyUp(c.key)) << c.key;
        FrameAt(12.0f);
        EXPECT_EQ(Current().zoomKeyStartTime, 0.0f) << c.key;
    }
}

TEST_F(ToolNavigation, EscEndsADragAndReturnsToTheSelectTool)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->SetTool(1, 0);
    m_tools->OnLButtonDown(400, 300);
    EXPECT_TRUE(m_tools->CurrentTool()->capturing);
    EXPECT_TRUE(m_tools->OnKeyDown(VK_ESCAPE));
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    EXPECT_FALSE(m_tools->GetTool(1)->capturing);
}

TEST_F(ToolNavigation, ViewToolsDragWithTheLeftButton)
{
    Perspective({1500, 800, 0}, {1500, 0, 1500});
    const Vec3 eye0 = Record().eye, target0 = Record().target;

    m_tools->SetTool(4, 0); // orbit
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnMouseMove(500, 300);
    EXPECT_NEAR(std::fabs(Turn(Heading(eye0, target0), Heading(Record().eye, Record().target))), 0.5f, 1e-3f);
    // While the left drag runs the wheel is left alone.
    EXPECT_FALSE(m_tools->OnMouseWheel(1));
    EXPECT_TRUE(m_tools->OnLButtonUp(500, 300));
    EXPECT_FALSE(m_tools->CurrentTool()->capturing);

    Perspective(eye0, target0);
    m_tools->SetTool(2, 0); // zoom
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnMouseMove(400, 200); // up: closer
    EXPECT_LT(Distance(Record().eye, Record().target), Distance(eye0, target0));
    m_tools->OnLButtonUp(400, 200);

    Plan({1500, 0, 1500}, 1000);
    m_tools->SetTool(1, 0); // pan
    const Vec3 grabbed = GroundUnder(300, 300);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(350, 320);
    EXPECT_NEAR(GroundUnder(350, 320).x, grabbed.x, 0.05f);
    EXPECT_NEAR(GroundUnder(350, 320).z, grabbed.z, 0.05f);
    m_tools->OnLButtonUp(350, 320);
}

TEST_F(ToolNavigation, ZoomRectangleFitsThePlanToTheDraggedGround)
{
    Plan({1500, 0, 1500}, 1000);
    m_tools->SetTool(3, 0);
    const Vec3 a = GroundUnder(200, 150), b = GroundUnder(600, 450);
    m_tools->OnLButtonDown(200, 150);
    m_tools->OnMouseMove(900, 450);
    // The on-screen view shows the rectangle clipped to the view, previews and prints do not.
    SceneRenderer& renderer = GetSceneRenderer();
    for (uint32_t purpose : {1u, 2u}) {
        renderer.records.clear();
        RenderContext context(0, purpose, nullptr, nullptr, m_view->camera, m_view->projection, 1, 1, 100, 1, nullptr,
                              false);
        RenderContext* previous = RenderContext::Current();
        RenderContext::Activate(&context);
        m_tools->Draw();
        RenderContext::Activate(previous);
        ASSERT_EQ(renderer.records.size(), purpose == 1 ? 1u : 0u) << purpose;
        if (purpose == 1) {
            const Rect2 r = renderer.records[0].rect;
            EXPECT_EQ(renderer.records[0].call, SceneRenderer::Call::RectOutline);
            EXPECT_EQ(r.minX, 200);
            EXPECT_EQ(r.minY, 150);
            EXPECT_EQ(r.maxX, 800);
            EXPECT_EQ(r.maxY, 450);
        }
    }
    renderer.records.clear();
    m_tools->OnMouseMove(600, 450);
    EXPECT_TRUE(m_tools->OnLButtonUp(600, 450));
    // The middle of the rectangle comes to the middle of the view.
    EXPECT_NEAR(Record().target.x, (a.x + b.x) / 2, 0.5f);
    EXPECT_NEAR(Record().target.z, (a.z + b.z) / 2, 0.5f);
    EXPECT_LT(Record().eye.y, 1000.0f);
    // A right click without a drag is the tool's context menu, consumed.
    m_tools->OnRButtonDown(400, 300);
    EXPECT_TRUE(m_tools->OnRButtonUp(400, 300));
}

TEST_F(ToolNavigation, HeightModeRaisesEyeAndTargetTogether)
{
    Plan({1500, 0, 1500}, 1000);
    EXPECT_FALSE(Current().SetNavMode(Tool::kNavOrbit)); // no orbit in the plan
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnMouseMove(400, 300);
    ASSERT_TRUE(Current().SetNavMode(Tool::kNavHeight));
    EXPECT_TRUE(Current().capturing);
    EXPECT_FALSE(Current().SetNavMode(Tool::kNavPan)); // one mode at a time
    // 100 pixels up: 75 inches higher, the view direction unchanged.
    EXPECT_TRUE(m_tools->OnMouseMove(400, 200));
    EXPECT_NEAR(Record().eye.y, 175, 1e-3f);
    EXPECT_NEAR(Record().target.y, 175, 1e-3f);
    // Far down: the eye stops 12 inches above the ground, the target keeps the same offset.
    m_tools->OnMouseMove(400, 600);
    EXPECT_NEAR(Record().eye.y, 12, 1e-3f);
    EXPECT_NEAR(Record().target.y, 12, 1e-3f);
    // Mode 0 ends it.
    EXPECT_TRUE(Current().SetNavMode(Tool::kNavNone));
    EXPECT_FALSE(Current().capturing);
}

// A right click without a drag opens the frame's context menu at the click, for the tools that show
// one: the point-editing menu while the design edits points, else the frame's own; a right drag
// that orbits, and a tool without a menu, open none.
TEST_F(ToolNavigation, ARightClickOpensTheContextMenuOfTheDesignsMode)
{
    struct Menus : FakeToolHost
    {
        void ContextMenu(Point screen, bool editPoints) override { opened.push_back({screen, editPoints}); }
        std::vector<std::pair<Point, bool>> opened;
    };
    struct Points : Design
    {
        bool EditPointsMode() override { return on; }
        bool on = false;
    };
    Menus menus;
    Points design;
    UseHost(menus);
    UseHost(design);
    struct Case
    {
        const char* name;
        int tool;
        bool editPoints;
        int releaseAt[2];
        bool opens;
    } cases[] = {
        {"select tool", ToolMgr::kSelectTool, false, {402, 301}, true},
        {"select tool, points edited", ToolMgr::kSelectTool, true, {400, 300}, true},
        {"zoom rectangle tool", 3, false, {400, 300}, true},
        {"orbiting drag", ToolMgr::kSelectTool, false, {405, 300}, false},
        {"tool without a menu", kToolNotBuilt, false, {400, 300}, false},
    };
    for (const Case& c : cases) {
        Perspective({1500, 800, 0}, {1500, 0, 1500});
        m_tools->SetTool(c.tool, 0);
        ASSERT_EQ(m_tools->GetCurrentTool(), c.tool) << c.name;
        design.on = c.editPoints;
        menus.opened.clear();
        m_tools->OnRButtonDown(400, 300);
        m_tools->OnMouseMove(c.releaseAt[0], c.releaseAt[1]);
        m_tools->OnRButtonUp(c.releaseAt[0], c.releaseAt[1]);
        if (!c.opens) {
            EXPECT_TRUE(menus.opened.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(menus.opened.size(), 1u) << c.name;
        // A view without a window on screen: its client point is the screen point.
        EXPECT_EQ(menus.opened[0].first, (Point{c.releaseAt[0], c.releaseAt[1]})) << c.name;
        EXPECT_EQ(menus.opened[0].second, c.editPoints) << c.name;
    }
}
