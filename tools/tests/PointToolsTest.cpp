// The point tools of edit-points mode: picking and selecting points, inserting them, moving,
// turning and scaling them, rounding corners, offsetting outlines and resizing overlays, each
// change one undo step that puts everything back exactly.
#include "app/App.h"
#include "core/Measure.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/regions/Patio.h"
#include "import/Overlay.h"
#include "objects/ClassIds.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "render/DrawQueue.h"
#include "platform/window/WindowHandle.h"
#include "shape/ArcRecord.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "tools/FilletDlg.h"
#include "tools/FilletTool.h"
#include "tools/OffsetDlg.h"
#include "tools/OffsetTool.h"
#include "tools/ResizeOverlayCmd.h"
#include "tools/ResizeOverlayDlg.h"
#include "tools/ResizeOverlayTool.h"
#include "tools/RotateDlg.h"
#include "tools/ScaleDlg.h"
#include "tools/SubMoveTool.h"
#include "tools/SubScaleTool.h"
#include "tools/ToolScreen.h"
#include "tools/tests/DesignToolFixture.h"
#include "core/TextConv.h"
#include "ui/Static.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include <cmath>

class PointTools : public DesignToolFixture
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        DesignToolFixture::TearDown();
    }
    // About a pixel an inch: a 120-inch square spans some 120 pixels.
    void SetUp() override { SetUpDesign(300); }
    // A selected square of the side around the ground under the screen point, with the tool.
    Patio* Square(int x, int y, float side, int tool)
    {
        auto* b = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
        const Vec3 c = GroundUnder(x, y);
        const float h = side / 2;
        b->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{c.x - h, 0, c.z - h}, {c.x + h, 0, c.z - h},
                                      {c.x + h, 0, c.z + h}, {c.x - h, 0, c.z + h}},
                                     {0, 0, 0, 0}, true);
        m_scene->AddObject(b);
        m_scene->RebuildChanged();
        b->Select(true);
        m_tools->SetTool(tool, 0);
        return b;
    }
    static int Id(int point) { return SubObjectId::Make(point, 0, 0); }
    static Vec3 Point(Object* o, int point) { return o->GetSubObjectPosition(Id(point)); }
    static std::vector<Vec3> Points(Object* o)
    {
        std::vector<Vec3> out;
        for (const CurvePoint& p : o->GetShape()->curves[0]->points)
            out.push_back(p.position);
        return out;
    }
    static std::array<int, 2> Px(const Vec3& p)
    {
        int s[2] = {0, 0};
        ToolScreenPoint(p, s);
        return {s[0], s[1]};
    }
    void Move(int x, int y) { m_tools->OnMouseMove(x, y); }
    void Press(int x, int y)
    {
        Move(x, y);
        m_tools->OnLButtonDown(x, y);
    }
    void Release(int x, int y) { m_tools->OnLButtonUp(x, y); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        Press(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        Release(x1, y1);
    }
    void ClickPoint(Object* o, int point, int dx = 0, int dy = 0)
    {
        const auto s = Px(Point(o, point));
        Click(s[0] + dx, s[1] + dy);
    }
    static void TypeAndOk(int editId, const wchar_t* text)
    {
        SetModalHook([=](Dialog& d) {
            d.GetDlgItem(editId)->SetWindowText(text);
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
    }
    int Steps() const { return App::CommandCount(); }
    std::wstring LastName() const { return App::GetCommand(App::CommandCount() - 1)->Name(); }
    std::vector<std::pair<Object*, int>> SelectedPoints()
    {
        std::vector<std::pair<Object*, int>> out;
        m_scene->GetObjectList().GetSelectedSubObjects(out);
        return out;
    }
    SubSelectTool& PointTool() { return static_cast<SubSelectTool&>(Current()); }
    // Points 0 and 3 of the square selected, the pointer away from them for a frame; where the
    // move tool's gizmo takes its x arrow: 7 px off the middle of the arrow's line.
    std::array<int, 2> XArrowOfTwoSelectedPoints(Patio* b)
    {
        b->ToggleSubObjectSelected(Id(0), true);
        b->ToggleSubObjectSelected(Id(3), true);
        auto& move = static_cast<SubMoveTool&>(Current());
        const Vec3 pivot = (Point(b, 0) + Point(b, 3)) * 0.5f;
        Move(10, 10);
        FrameAt(1);
        float s[2], e[2];
        EXPECT_TRUE(move.gizmo.GetAxisArrow(kAxisX, pivot, s, e, nullptr));
        return {int(std::lround((s[0] + e[0]) / 2)), int(std::lround((s[1] + e[1]) / 2)) + 7};
    }
};

TEST_F(PointTools, APointIsPickedWithinSeventeenAndAHalfPixelsScaledByTheDpi)
{
    Patio* b = Square(400, 300, 120, 8);
    ASSERT_TRUE(m_scene->editPointsMode);
    const auto s = Px(Point(b, 0));
    struct Case
    {
        int dpi, offset;
        bool picked;
    } cases[] = {{96, 17, true}, {96, 18, false}, {144, 26, true}, {144, 27, false}};
    for (const Case& c : cases) {
        SetScreenDpi(c.dpi);
        std::vector<SubObjectHit> hits;
        PointTool().PickSubObjects(s[0] + c.offset, s[1], hits, nullptr, nullptr, nullptr, false);
        const bool found = std::any_of(hits.begin(), hits.end(), [](const SubObjectHit& h) { return h.id == Id(0); });
        EXPECT_EQ(found, c.picked) << c.dpi << " dpi, " << c.offset << " px";
    }
}

TEST_F(PointTools, ClicksToggleAndTakeEdgeEndsRectanglesTakeWholeMarkersEachChangeOneStep)
{
    Patio* b = Square(400, 300, 120, 8);
    ClickPoint(b, 0);
    ASSERT_EQ(SelectedPoints().size(), 1u);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastName(), LoadStr(6054));
    ClickPoint(b, 0); // the same selection: no step
    EXPECT_EQ(Steps(), 1);
    heldKeys = MK_SHIFT;
    ClickPoint(b, 1);
    ClickPoint(b, 0); // toggled off
    heldKeys = 0;
    EXPECT_EQ(SelectedPoints(), (std::vector<std::pair<Object*, int>>{{b, Id(1)}}));
    EXPECT_EQ(Steps(), 3);
    // An edge: both its ends.
    const auto a = Px(Point(b, 2)), c = Px(Point(b, 3));
    Click((a[0] + c[0]) / 2, (a[1] + c[1]) / 2);
    EXPECT_EQ(SelectedPoints(), (std::vector<std::pair<Object*, int>>{{b, Id(2)}, {b, Id(3)}}));
    // Empty space: with Shift nothing, without everything off.
    heldKeys = MK_SHIFT;
    Click(50, 50);
    EXPECT_EQ(SelectedPoints().size(), 2u);
    heldKeys = 0;
    Click(50, 50);
    EXPECT_TRUE(SelectedPoints().empty());
    // 2 pixels is a click (on nothing), 3 a rectangle; a marker cut by the edge stays out.
    const auto p0 = Px(Point(b, 0));
    const auto mid = Px((Point(b, 0) + Point(b, 2)) * 0.5f);
    const int before = Steps();
    ClickPoint(b, 0);
    Drag(mid[0] - 2, mid[1] - 2, mid[0], mid[1]);
    EXPECT_TRUE(SelectedPoints().empty());
    EXPECT_EQ(Steps(), before + 2);
    Drag(p0[0] - 40, p0[1] - 40, p0[0] + 5, p0[1] + 5);
    EXPECT_TRUE(SelectedPoints().empty());
    Drag(p0[0] - 40, p0[1] - 40, p0[0] + 10, p0[1] + 10);
    EXPECT_EQ(SelectedPoints(), (std::vector<std::pair<Object*, int>>{{b, Id(0)}}));
    // Shift adds and never removes.
    const auto p1 = Px(Point(b, 1));
    heldKeys = MK_SHIFT;
    Drag(p1[0] - 40, p1[1] - 40, p1[0] + 20, p1[1] + 20);
    heldKeys = 0;
    EXPECT_EQ(SelectedPoints().size(), 2u);
}

TEST_F(PointTools, InsertModeInsertsAPointAsItsOwnStepThatUndoes)
{
    Patio* b = Square(400, 300, 120, 8);
    m_scene->InsertPointsMode = true;
    const auto a = Px(Point(b, 0)), c = Px(Point(b, 1));
    Click((a[0] + c[0]) / 2, (a[1] + c[1]) / 2);
    EXPECT_EQ(b->CountShapePoints(), 5);
    ASSERT_GE(Steps(), 1);
    EXPECT_EQ(App::GetCommand(0)->Name(), LoadStr(6050));
    while (App::CommandIndex() >= 0)
        App::UndoCommand();
    EXPECT_EQ(b->CountShapePoints(), 4);
    // Tool 11 ends the mode.
    m_tools->SetTool(11, 0);
    EXPECT_FALSE(m_scene->InsertPointsMode);
}

TEST_F(PointTools, PressingAnUnselectedPointAndDraggingSelectsThenMovesAndUndoesExactly)
{
    Patio* b = Square(400, 300, 120, 8);
    const std::vector<Vec3> before = Points(b);
    const auto s = Px(Point(b, 0));
    Press(s[0], s[1]);
    Move(s[0] + 10, s[1]); // the first step changes nothing
    EXPECT_NEAR(Distance(Point(b, 0), before[0]), 0, 1e-4f);
    Move(s[0] + 100, s[1]);
    Release(s[0] + 100, s[1]);
    EXPECT_EQ(Steps(), 2); // the selection, then the move
    EXPECT_NEAR(Px(Point(b, 0))[0], s[0] + 100, 1);
    EXPECT_NEAR(Px(Point(b, 0))[1], s[1], 1);
    EXPECT_NEAR(Distance(Point(b, 1), before[1]), 0, 1e-4f);
    App::UndoCommand();
    EXPECT_EQ(Points(b), before);
    // Esc during a drag: back, no step.
    Press(s[0], s[1]);
    Move(s[0] + 10, s[1]);
    Move(s[0] + 60, s[1] + 30);
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Points(b), before);
    EXPECT_EQ(App::CommandIndex(), 0);
}

TEST_F(PointTools, PointsDraggedPastTheViewsEdgePullTheViewAlong)
{
    // The plan at 300 inches over a 600-pixel view: one inch a pixel.
    Patio* b = Square(400, 300, 120, 8);
    const auto s = Px(Point(b, 0));
    Press(s[0], s[1]);
    Move(s[0] + 10, s[1]);
    Move(700, s[1]);
    const Vec3 target = Record().target;
    FrameAt(0.1f); // inside the view: nothing scrolls
    EXPECT_NEAR(Distance(Record().target, target), 0, 1e-4f);
    struct Case
    {
        int x, y;
        float dx, dz; // inches a frame: int(min(pixels beyond, 80) x 0.025) pixels of one inch
    };
    // Screen up is towards larger z.
    const Case cases[] = {{830, 300, 0, 0}, {840, 300, 1, 0}, {900, 300, 2, 0}, {1400, 300, 2, 0}, {400, -90, 0, 2}};
    float t = 0.2f;
    for (const Case& c : cases) {
        Move(c.x, c.y);
        const Vec3 before = Record().target, point = Point(b, 0);
        FrameAt(t += 0.1f);
        EXPECT_NEAR(Record().target.x - before.x, c.dx, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(Record().target.z - before.z, c.dz, 1e-3f) << c.x << "," << c.y;
        // The drag follows: the point stays under the pointer over the scrolled ground.
        EXPECT_NEAR(Point(b, 0).x - point.x, c.dx, 1e-2f) << c.x << "," << c.y;
        EXPECT_NEAR(Point(b, 0).z - point.z, c.dz, 1e-2f) << c.x << "," << c.y;
    }
    Release(400, -90);
    const Vec3 rest = Record().target;
    FrameAt(t + 0.1f); // released: the view rests
    EXPECT_NEAR(Distance(Record().target, rest), 0, 1e-4f);
}

TEST_F(PointTools, ScaleDragsDoubleUpSeventyFivePixelsAndTypedScalesKeepHeights)
{
    Patio* b = Square(400, 300, 120, 10);
    for (int k = 0; k < 4; ++k)
        b->ToggleSubObjectSelected(Id(k), true);
    const std::vector<Vec3> before = Points(b);
    const auto s = Px(Point(b, 0));
    Press(s[0], s[1]);
    Move(s[0], s[1] - 5);
    Move(s[0], s[1] - 75);
    EXPECT_NEAR(Point(b, 1).x - Point(b, 0).x, 240, 1e-2f);
    Move(s[0], s[1] + 200);
    EXPECT_EQ(PointTool().statusText, LoadStr(6532) + L" = 10.0%");
    EXPECT_NEAR(Point(b, 1).x - Point(b, 0).x, 1.2f, 1e-3f);
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Points(b), before);
    const int steps = Steps();
    TypeAndOk(ScaleDlg::kPercentEdit, L"100");
    m_tools->OnKeyDown(VK_RETURN);
    EXPECT_EQ(Steps(), steps);
    // Lift one point: the typed scale keeps heights.
    auto info = b->NewSubObjectInfo(Id(0));
    info->point.position.y = 7;
    b->SetSubObjectInfo(*info);
    const Vec3 p0 = Point(b, 0), p2 = Point(b, 2);
    TypeAndOk(ScaleDlg::kPercentEdit, L"200");
    m_tools->OnKeyDown(VK_RETURN);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_NEAR(Point(b, 2).x - Point(b, 0).x, 2 * (p2.x - p0.x), 1e-2f);
    EXPECT_NEAR(Point(b, 2).z - Point(b, 0).z, 2 * (p2.z - p0.z), 1e-2f);
    EXPECT_NEAR(Point(b, 0).y, 7, 1e-4f);
}

TEST_F(PointTools, AxisDragsDominantAxesAndNudges)
{
    Patio* b = Square(400, 300, 120, 8);
    auto& move = static_cast<SubMoveTool&>(Current());
    const std::vector<Vec3> before = Points(b);
    // Hover the x arrow 7 px off its line, then drag diagonally: x only, selection kept.
    const auto [gx, gy] = XArrowOfTwoSelectedPoints(b);
    Move(gx, gy);
    FrameAt(2);
    ASSERT_EQ(move.hoveredAxis, kAxisX);
    Press(gx, gy);
    Move(gx + 20, gy + 30);
    Move(gx + 50, gy + 60);
    Release(gx + 50, gy + 60);
    EXPECT_GT(Point(b, 0).x - before[0].x, 1);
    EXPECT_NEAR(Point(b, 0).z, before[0].z, 1e-4f);
    EXPECT_EQ(SelectedPoints().size(), 2u);
    EXPECT_EQ(Steps(), 1);
    App::UndoCommand();
    // Shift: the larger of x and z; equal: z.
    move.dominantAxis = true;
    move.hoveredAxis = kNoGizmoHandle;
    for (Vec3 v : {Vec3{5, 0, 3}, Vec3{3, 0, 5}, Vec3{4, 0, 4}}) {
        const Vec3 in = v;
        move.ConstrainOffset(v);
        EXPECT_EQ(v.x == 0, std::fabs(in.x) <= std::fabs(in.z));
        EXPECT_EQ(v.z == 0, std::fabs(in.x) > std::fabs(in.z));
    }
    move.dominantAxis = false;
    // Shift+Right: one step each, by 1 or 2.54 with metric units; Ctrl+Shift+Up: no heights here.
    const int steps = App::CommandIndex();
    heldKeys = MK_SHIFT;
    m_tools->OnKeyDown(VK_RIGHT);
    m_settings->Metric = true;
    m_tools->OnKeyDown(VK_RIGHT);
    m_settings->Metric = false;
    EXPECT_EQ(App::CommandIndex(), steps + 2);
    EXPECT_NEAR(Point(b, 0).x - before[0].x, 3.54f, 1e-4f);
    heldKeys = MK_SHIFT | MK_CONTROL;
    m_tools->OnKeyDown(VK_UP);
    heldKeys = 0;
    EXPECT_EQ(App::CommandIndex(), steps + 2);
    EXPECT_NEAR(Point(b, 0).y, before[0].y, 1e-5f);
}

// A press decides by what lies under it, not by what lay under the pointer when the last frame
// looked: the gizmo's axis pressed before the frame after the move still drags along it, and a
// press away from the axis after a frame that found the pointer on it drags no axis.
TEST_F(PointTools, APressBeforeTheNextFrameDecidesByItsOwnPlace)
{
    Patio* b = Square(400, 300, 120, 8);
    auto& move = static_cast<SubMoveTool&>(Current());
    const std::vector<Vec3> before = Points(b);
    const auto [gx, gy] = XArrowOfTwoSelectedPoints(b);
    // No frame between the move onto the arrow and the press: the press drags along x.
    Drag(gx, gy, gx + 50, gy + 60);
    EXPECT_GT(Point(b, 0).x - before[0].x, 1) << "the x arrow dragged";
    EXPECT_NEAR(Point(b, 0).z, before[0].z, 1e-4f) << "along x only";
    ASSERT_EQ(Steps(), 1);
    App::UndoCommand();
    ASSERT_EQ(Points(b), before);

    // On the arrow at the last frame, pressed far from it (bare ground): no axis drag.
    Move(gx, gy);
    FrameAt(2);
    ASSERT_EQ(move.hoveredAxis, kAxisX);
    Drag(gx + 150, gy + 150, gx + 170, gy + 180);
    EXPECT_EQ(Points(b), before) << "nothing moved";
}

TEST_F(PointTools, RoundingDragsHalfAPixelAndUndoesToTheExactOutline)
{
    Patio* b = Square(400, 300, 120, 11);
    b->ToggleSubObjectSelected(Id(0), true);
    const std::vector<Vec3> before = Points(b);
    auto& fillet = static_cast<FilletTool&>(Current());
    const auto s = Px(Point(b, 0));
    Press(s[0], s[1]);
    Move(s[0] + 5, s[1]);
    Move(s[0] + 40, s[1]);
    EXPECT_FLOAT_EQ(fillet.radius, 20);
    Release(s[0] + 40, s[1]);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastName(), LoadStr(1710));
    std::vector<ArcRecord> arcs;
    b->CollectArcs(arcs);
    ASSERT_FALSE(arcs.empty());
    EXPECT_NEAR(arcs[0].radius, 20, 0.05f);
    App::UndoCommand();
    EXPECT_EQ(Points(b), before);
    App::RedoCommand();
    EXPECT_GT(b->CountShapePoints(), 4);
    EXPECT_FALSE(m_scene->ShowPointHandles);

    // The rounded corner offers a handle at its centre: 7 pixels off takes it, 8 do not.
    fillet.UpdateHandles();
    ASSERT_EQ(fillet.handles.size(), 1u);
    const auto h = Px(fillet.handles[0].centre);
    EXPECT_EQ(fillet.HandleAt(h[0] + 7, h[1]), 0);
    EXPECT_EQ(fillet.HandleAt(h[0] + 8, h[1]), -1);
    m_tools->SetTool(8, 0);
    EXPECT_TRUE(m_scene->ShowPointHandles);

    // The radius box clamps on OK.
    FilletDlg dialog;
    for (auto [typed, expected] : {std::pair{L"-5", 0.0f}, std::pair{L"40000", 36000.0f}}) {
        dialog.text = typed;
        dialog.Normalize();
        EXPECT_NEAR(ParseLength(dialog.text), expected, 1e-2f);
    }
}

TEST_F(PointTools, AnUnroundableSelectionOnlySelects)
{
    Patio* b = Square(400, 300, 120, 5);
    auto* o = static_cast<Overlay*>(App::CreateControl(ClassIds::Overlay));
    m_scene->AddObject(o);
    o->Select(true);
    m_tools->SetTool(11, 0);
    const std::vector<Vec3> before = Points(b);
    const auto s = Px(Point(b, 0));
    Press(s[0], s[1]);
    Move(s[0] + 10, s[1]);
    Move(s[0] + 40, s[1]);
    Release(s[0] + 40, s[1]);
    EXPECT_EQ(Points(b), before);
    EXPECT_EQ(Steps(), 0); // the press became a rectangle that took nothing new
    Click(s[0], s[1]);
    EXPECT_EQ(SelectedPoints(), (std::vector<std::pair<Object*, int>>{{b, Id(0)}}));
    m_tools->OnKeyDown(VK_RETURN); // no dialog, no step
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PointTools, OffsetsFollowHalfThePixelsDraggedAndTypedZeroIsNoStep)
{
    Patio* b = Square(400, 300, 120, 5);
    m_tools->SetTool(13, 0);
    const auto c = Px((Point(b, 0) + Point(b, 2)) * 0.5f);
    Press(c[0], c[1]);
    Move(c[0], c[1] - 5);
    Move(c[0], c[1] - 20);
    Release(c[0], c[1] - 20);
    ASSERT_EQ(Steps(), 1);
    EXPECT_NEAR(Point(b, 1).x - Point(b, 0).x, 140, 0.05f);
    App::UndoCommand();
    EXPECT_NEAR(Point(b, 1).x - Point(b, 0).x, 120, 1e-3f);
    TypeAndOk(OffsetDlg::kDistanceEdit, L"0");
    m_tools->OnKeyDown(VK_RETURN);
    EXPECT_EQ(App::CommandIndex(), -1);
    OffsetDlg dialog;
    dialog.text = L"-36001";
    dialog.Normalize();
    EXPECT_NEAR(ParseLength(dialog.text), -36000, 1e-2f);
}

TEST_F(PointTools, ResizingOverlaysByAKnownDistance)
{
    auto* o = static_cast<Overlay*>(App::CreateControl(ClassIds::Overlay));
    ASSERT_NE(o, nullptr);
    m_scene->AddObject(o);
    o->Width = 300;
    o->Length = 200;
    o->ScaleEvenly = false;
    o->UseDrawingSize = true;
    o->Select(true);
    m_tools->SetTool(79, 0);
    auto& tool = static_cast<ResizeOverlayTool&>(Current());
    ASSERT_EQ(tool.overlays.size(), 1u);
    TypeAndOk(ResizeOverlayDlg::kDistanceEdit, L"240\"");
    tool.AddPoint(GroundUnder(200, 300));
    const Vec3 first = tool.points[0];
    tool.AddPoint(first + Vec3{120, 0, 0});
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastName(), L"Resize Overlay");
    EXPECT_NEAR(o->Width, 600, 1e-3f);
    EXPECT_NEAR(o->Length, 400, 1e-3f);
    EXPECT_FALSE(o->UseDrawingSize);
    App::UndoCommand();
    EXPECT_NEAR(o->Width, 300, 1e-3f);
    EXPECT_NEAR(o->Length, 200, 1e-3f);
    EXPECT_TRUE(o->UseDrawingSize);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);

    // Scaling evenly, the length follows the picture; sizes stay at least 1.
    o->ScaleEvenly = true;
    o->PictureAspect = 2;
    o->SetSize(500, 1);
    EXPECT_NEAR(o->Length, 250, 1e-3f);
    o->ScaleEvenly = false;
    o->SetSize(0.5f, -3);
    EXPECT_EQ(o->Width, 1);
    EXPECT_EQ(o->Length, 1);
    ResizeOverlayDlg dialog(120);
    dialog.text = L"0.5\"";
    dialog.Normalize();
    EXPECT_NEAR(ParseLength(dialog.text), 1, 1e-3f);

    // Points on one ground spot, or no overlay: nothing recorded.
    const int steps = Steps();
    m_tools->SetTool(79, 0);
    auto& again = static_cast<ResizeOverlayTool&>(Current());
    again.overlays.clear();
    again.AddPoint(first);
    again.AddPoint(first + Vec3{120, 0, 0});
    EXPECT_EQ(Steps(), steps);
}

TEST_F(PointTools, TheMeasuredLineShowsItsLengthWithAutomaticDimensions)
{
    auto* o = static_cast<Overlay*>(App::CreateControl(ClassIds::Overlay));
    ASSERT_NE(o, nullptr);
    m_scene->AddObject(o);
    o->Select(true);
    m_tools->SetTool(79, 0);
    auto& tool = static_cast<ResizeOverlayTool&>(Current());
    tool.AddPoint(GroundUnder(200, 300));
    tool.cursorPoint = tool.points[0] + Vec3{2400, 0, 0};
    auto labels = [] {
        int count = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            count += item.kind == DrawQueue::Kind::Text && item.text == FormatValue(1, 2400, 1) ? 1 : 0;
        return count;
    };
    m_settings->AutoDim = true;
    DrawQueue::Clear();
    tool.DrawOverlay(1);
    EXPECT_EQ(labels(), 1);
    m_settings->AutoDim = false;
    DrawQueue::Clear();
    tool.DrawOverlay(1);
    EXPECT_EQ(labels(), 0);
    DrawQueue::Clear();
}

TEST_F(PointTools, SelectingAnOverlayLeavesTheOffsetTool)
{
    Square(400, 300, 120, 5);
    m_tools->SetTool(13, 0);
    auto* o = static_cast<Overlay*>(App::CreateControl(ClassIds::Overlay));
    m_scene->AddObject(o);
    o->Select(true);
    FrameAt(1);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}

TEST_F(PointTools, TheNumberDialogsShowTheirPromptsWhole)
{
    // Each dialog's prompt broken over as many lines as it takes, every one of them within the
    // dialog, the controls below the prompt and within the dialog: the overlay's distance asks
    // in two sentences.
    std::vector<std::string> faults;
    std::wstring prompt;
    SetModalHook([&](Dialog& d) {
        const Rect area = d.GetClientRect();
        int promptBottom = 0, controlsTop = area.bottom;
        for (Wnd* child : d.Children()) {
            const Rect r = child->GetWindowRect();
            const ::Point at = d.ScreenToClient(::Point{r.left, r.top});
            const Rect in{at.x, at.y, at.x + r.Width(), at.y + r.Height()};
            if (in.left < 0 || in.top < 0 || in.right > area.right || in.bottom > area.bottom)
                faults.push_back(WideToUtf8(d.GetWindowText()) + ": a control beyond the dialog");
            if (auto* label = dynamic_cast<Static*>(child); label && label->GetWindowText().size() > 30) {
                prompt = label->GetWindowText();
                promptBottom = in.bottom;
                if (!label->TextFits())
                    faults.push_back(WideToUtf8(d.GetWindowText()) + ": the prompt cut");
            } else if (!dynamic_cast<Static*>(child)) {
                controlsTop = std::min(controlsTop, in.top);
            }
        }
        if (promptBottom > controlsTop)
            faults.push_back(WideToUtf8(d.GetWindowText()) + ": the prompt over the controls");
        d.EndDialog(IDCANCEL);
    });
    ResizeOverlayDlg distance(120);
    distance.DoModal();
    EXPECT_EQ(prompt, L"Enter the distance between the two points. The overlay will be resized to match this distance.");
    // At the dialog font that prompt takes more than one line of the dialog's width.
    EXPECT_GT(Static::WrappedHeight(prompt, 236), Static::WrappedHeight(L"Enter", 236));
    ScaleDlg scale;
    scale.DoModal();
    RotateDlg rotate;
    rotate.DoModal();
    OffsetDlg offset;
    offset.DoModal();
    FilletDlg fillet;
    fillet.DoModal();
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
