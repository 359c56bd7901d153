// Selecting and moving: clicks, rubber bands and their undo steps; drags, nudges and their
// records; the gizmo's metrics and hit test; the turn and scale of the corner handles.
#include "app/App.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "document/TransformObjCmd.h"
#include "objects/ClassIds.h"
#include "objects/Group.h"
#include "objects/TransformObj.h"
#include "plan/objects/CadShape.h"
#include "platform/window/DialogSeams.h"
#include "shape/Shape.h"
#include "core/Caption.h"
#include "platform/window/ScriptedInput.h"
#include "render/Rulerbar.h"
#include "shape/SnapEngine.h"
#include "tools/MirrorTool.h"
#include "tools/TransformGizmo.h"
#include "ui/RadioButton.h"
#include "tools/MoveTool.h"
#include "tools/RotateDlg.h"
#include "tools/RotateTool.h"
#include "tools/ScaleDlg.h"
#include "tools/ScaleTool.h"
#include "tools/ToolScreen.h"
#include "tools/TranslateDlg.h"
#include "core/Measure.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "terrain/Slope.h"
#include "tools/tests/DesignToolFixture.h"

#include <algorithm>
#include <cmath>

class SelectMove : public DesignToolFixture
{
protected:
    void SetUp() override
    {
        SetUpDesign(1000);
        m_move = static_cast<MoveTool*>(m_tools->CurrentTool());
    }
    // A flat square of the side around the ground under the screen point.
    Object* Square(int x, int y, float side = 60, float height = 0)
    {
        return static_cast<Object*>(Outline(CadShape::kClassId, x, y, side, height));
    }
    Object* Outline(int classId, int x, int y, float side, float height)
    {
        auto* b = static_cast<Object*>(App::CreateControl(classId));
        if (!b || !b->GetShape()) {
            ADD_FAILURE() << "class " << classId << " holds no outline";
            return nullptr;
        }
        Vec3 c = GroundUnder(x, y);
        const float h = side / 2;
        b->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{c.x - h, height, c.z - h}, {c.x + h, height, c.z - h},
                                      {c.x + h, height, c.z + h}, {c.x - h, height, c.z + h}},
                                     {0, 0, 0, 0}, true);
        m_scene->AddObject(b);
        m_scene->RebuildChanged();
        return b;
    }
    std::vector<Object*> Selected()
    {
        std::vector<Object*> out;
        m_scene->GetSelectedObjects(out, false);
        return out;
    }
    void Click(int x, int y)
    {
        m_tools->OnMouseMove(x, y);
        m_tools->OnLButtonDown(x, y);
        m_tools->OnLButtonUp(x, y);
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        m_tools->OnMouseMove(x0, y0);
        m_tools->OnLButtonDown(x0, y0);
        m_tools->OnMouseMove((x0 + x1) / 2, (y0 + y1) / 2);
        m_tools->OnMouseMove(x1, y1);
        m_tools->OnLButtonUp(x1, y1);
    }
    static Vec3 Centre(Object* o) { return o->GetCenter(); }
    MoveTool* m_move = nullptr;
};

TEST_F(SelectMove, AClickSelectsOneUndoStepThatLeavesTheDesignUnmodified)
{
    Object* a = Square(300, 300);
    Square(500, 300);
    m_scene->modified = false;
    Click(300, 300);
    EXPECT_EQ(Selected(), std::vector<Object*>{a});
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(App::GetCommand(0)->Name(), LoadStr(6052));
    EXPECT_FALSE(m_scene->modified);
    Click(300, 300); // the same selection again: no step
    EXPECT_EQ(App::CommandCount(), 1);
    Click(700, 100); // empty space clears
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectMove, PicksPutPlanDrawingsFirstAndCloseHitsByRenderPriority)
{
    Object* drawing = Outline(CadShape::kClassId, 300, 300, 60, 0);
    Object* solid = Outline(ClassIds::Patio, 400, 300, 60, 0);
    Object* low = Outline(CadShape::kClassId, 500, 300, 60, 0);
    Object* high = Outline(CadShape::kClassId, 600, 300, 60, 0);
    low->SetRenderPriority(5);
    high->SetRenderPriority(9);
    auto* slope = static_cast<Object*>(App::CreateControl(ClassIds::Slope));
    ASSERT_NE(slope, nullptr);
    m_scene->AddObject(slope);
    struct Case
    {
        ObjectPickHit first, second;
        Object* expectedFirst;
    } cases[] = {
        {{solid, 100}, {drawing, 500}, drawing},
        {{drawing, 500}, {solid, 100}, drawing},
        {{low, 10}, {high, 10.5f}, high},
        {{high, 10.5f}, {low, 10}, high},
        {{low, 10}, {high, 11.5f}, low},
        // In a plan view the drawing shows no heights: the later drawn is on top at any height.
        {{low, 10, {}, false, true}, {high, 11.5f, {}, false, true}, high},
        {{low, 10, {}, false, true}, {high, 500, {}, false, true}, high},
        {{high, 500, {}, false, true}, {low, 10, {}, false, true}, high},
        {{solid, 10, {}, false, true}, {drawing, 500, {}, false, true}, drawing},
        // A patio across a slope's climb lies flat: up the climb the slope's ground, which it
        // offers an inch before the terrain, stands 50 above the patio's top. The perspective
        // sees that ground over the patio; the plan draws the patio over it.
        {{slope, 10, {}, true, false}, {solid, 60, {}, false, false}, slope},
        {{slope, 10, {}, true, true}, {solid, 60, {}, false, true}, solid},
        {{solid, 60, {}, false, true}, {slope, 10, {}, true, true}, solid},
    };
    for (const Case& c : cases) {
        std::vector<ObjectPickHit> hits{c.first, c.second};
        std::stable_sort(hits.begin(), hits.end());
        EXPECT_EQ(hits.front().object, c.expectedFirst) << c.first.distance << " " << c.second.distance;
    }
}

TEST_F(SelectMove, RepeatedClicksOnAStackCycleThroughIt)
{
    // Plan drawings on one spot are hit at one distance: their render priorities order them.
    Object* c = Outline(CadShape::kClassId, 300, 300, 60, 0);
    Object* a = Outline(CadShape::kClassId, 300, 300, 60, 0);
    Object* b = Outline(CadShape::kClassId, 300, 300, 60, 0);
    a->SetRenderPriority(9);
    b->SetRenderPriority(7);
    c->SetRenderPriority(5);
    Object* outside = Square(600, 300);
    for (Object* expected : {a, b, c, a}) {
        Click(300, 300);
        EXPECT_EQ(Selected(), std::vector<Object*>{expected});
    }
    EXPECT_EQ(App::CommandCount(), 4);
    // A selected object off the stack is let go by the next cycling click.
    outside->Select(true);
    Click(300, 300);
    EXPECT_EQ(Selected(), std::vector<Object*>{b});
}

TEST_F(SelectMove, ARubberBandTakesWhatLiesWhollyInside)
{
    Object* a = Square(200, 300);
    Object* b = Square(300, 300);
    Square(600, 300);
    Drag(150, 250, 350, 350);
    std::vector<Object*> taken = Selected(), expected{a, b};
    std::sort(taken.begin(), taken.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(App::CommandCount(), 1);
}

TEST_F(SelectMove, ADragMovesFromTheSecondStepAndEscPutsItBack)
{
    Object* a = Square(300, 300);
    Click(300, 300);
    const Vec3 before = Centre(a);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(310, 300); // the first step starts from the press
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f);
    m_tools->OnMouseMove(400, 300);
    EXPECT_GT(Centre(a).x - before.x, 1.0f);
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f);
    EXPECT_EQ(App::CommandCount(), 1); // only the selection

    m_tools->OnMouseMove(300, 300);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(310, 300);
    m_tools->OnMouseMove(400, 300);
    m_tools->OnLButtonUp(400, 300);
    ASSERT_EQ(App::CommandCount(), 2);
    const Vec3 moved = Centre(a);
    const Vec3 ground = GroundUnder(400, 300) - GroundUnder(300, 300);
    EXPECT_NEAR(moved.x - before.x, ground.x, 1.0f);
    EXPECT_NEAR(moved.z - before.z, 0, 1.0f);
    App::UndoCommand();
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f);
    App::RedoCommand();
    EXPECT_NEAR(Distance(Centre(a), moved), 0, 1e-3f);
}

// The press decides by the handle under it, not by the one the last frame found under the
// pointer: a click beside the selection just after the pointer left one of its handles, with no
// frame between the move and the press (a busy machine), deselects and moves nothing.
TEST_F(SelectMove, APressBesideTheSelectionDeselectsWithNoFrameSinceThePointerLeftAHandle)
{
    Object* a = Square(300, 300);
    Click(300, 300);
    ASSERT_EQ(Selected(), std::vector<Object*>{a});
    const Vec3 before = Centre(a);
    m_move->ComputeSelectionRect();
    int onHandle = -1;
    for (int x = 300; x < 460 && onHandle < 0; x += 2) {
        m_tools->OnMouseMove(x, 300);
        FrameAt(0.1f + float(x) * 1e-4f);
        if (m_move->handle != kNoGizmoHandle)
            onHandle = x;
    }
    ASSERT_GE(onHandle, 0) << "no handle of the gizmo right of the selection's middle";
    App::ClearCommands();
    Click(700, 100);
    EXPECT_TRUE(Selected().empty());
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f);
}

TEST_F(SelectMove, ShiftArrowsNudgeAsOneStep)
{
    struct Case
    {
        bool metric;
        float step;
    } cases[] = {{false, 1.0f}, {true, 2.54f}};
    Object* a = Square(300, 300);
    Click(300, 300);
    for (const Case& c : cases) {
        App::ClearCommands();
        m_settings->Metric = c.metric;
        const Vec3 before = Centre(a);
        heldKeys = MK_SHIFT;
        for (int i = 0; i < 3; ++i)
            m_tools->OnKeyDown(VK_RIGHT);
        heldKeys = 0;
        EXPECT_EQ(App::CommandCount(), 1);
        EXPECT_NEAR(Centre(a).x - before.x, 3 * c.step, 1e-3f);
        EXPECT_NEAR(Centre(a).z - before.z, 0, 1e-3f);
        App::UndoCommand();
        EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f);
    }
}

TEST_F(SelectMove, AHeightNudgeStartsAStepOfItsOwn)
{
    Object* a = Square(300, 300);
    Click(300, 300);
    FrameAt(0.1f);
    App::ClearCommands();
    const Vec3 before = Centre(a);
    heldKeys = MK_SHIFT;
    for (int key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP})
        m_tools->OnKeyDown(key);
    EXPECT_EQ(App::CommandCount(), 1); // a plan nudge of another direction merges
    const Vec3 planned = Centre(a);
    EXPECT_NEAR(planned.x - before.x, 3, 1e-3f);
    EXPECT_NEAR(std::fabs(planned.z - before.z), 1, 1e-3f);
    heldKeys = MK_SHIFT | MK_CONTROL;
    FrameAt(0.2f);
    // No building answers for elevation yet: the tool is told, once the frame has seen the
    // selection, that this one does.
    m_move->elevationSupported = true;
    FrameAt(0.3f);
    ASSERT_EQ(m_move->handle, kAxisY);
    m_tools->OnKeyDown(VK_UP);
    EXPECT_EQ(App::CommandCount(), 2);
    EXPECT_NEAR(Centre(a).y - planned.y, 1, 1e-3f);
    heldKeys = 0;
    App::UndoCommand();
    EXPECT_NEAR(Distance(Centre(a), planned), 0, 1e-3f);
}

TEST_F(SelectMove, DragsKeepTheReferencePointInReach)
{
    // A plan so high that a drag across the view takes the building's middle far beyond the
    // reach of -9000..45000 in x and in z; the flat building fills the middle of the view, 400
    // pixels across, and the press lands on its top edge, where it is picked, away from the
    // gizmo's arrows and corners.
    const Vec3 middle{20000, 0, 20000};
    Plan(middle, 60000);
    const float side = Distance(GroundUnder(200, 300), GroundUnder(600, 300));
    Object* a = Outline(ClassIds::Patio, 400, 300, side, 0);
    Click(300, 100);
    ASSERT_EQ(Selected(), std::vector<Object*>{a});
    FrameAt(0.1f);
    App::ClearCommands();
    const Vec3 before = Centre(a);
    ASSERT_NEAR(before.x, middle.x, 1.0f);
    ASSERT_NEAR(before.z, middle.z, 1.0f);
    // Each pixel is a hundred inches and more here: the view's bottom right corner lies far
    // beyond the reach, in +x and in -z (the plan's north is up).
    ASSERT_GT(GroundUnder(799, 599).x - GroundUnder(300, 100).x, 2 * (MoveTool::kMaxCoordinate - middle.x));
    ASSERT_GT(GroundUnder(300, 100).z - GroundUnder(799, 599).z, 2 * (middle.z - MoveTool::kMinCoordinate));
    m_tools->OnMouseMove(300, 100);
    m_tools->OnLButtonDown(300, 100);
    m_tools->OnMouseMove(310, 100);
    m_tools->OnMouseMove(0, 0);
    m_tools->OnMouseMove(799, 599);
    m_tools->OnLButtonUp(799, 599);
    EXPECT_EQ(App::CommandCount(), 1);
    m_scene->RebuildChanged(); // a patio's bounds follow it at its rebuild
    EXPECT_NEAR(Centre(a).x, MoveTool::kMaxCoordinate, 1e-2f);
    EXPECT_NEAR(Centre(a).z, MoveTool::kMinCoordinate, 1e-2f);
    App::UndoCommand();
    m_scene->RebuildChanged();
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-2f);
}

TEST(Gizmo, MetricsFollowTheScreen)
{
    struct Case
    {
        int dpi, hit, min, axis;
    } cases[] = {{96, 256, 32, 64}, {144, 384, 48, 96}};
    for (const Case& c : cases) {
        SetScreenDpi(c.dpi);
        TransformGizmo gizmo;
        EXPECT_EQ(gizmo.handleHit, c.hit);
        EXPECT_EQ(gizmo.minSelection, c.min);
        EXPECT_EQ(gizmo.axisLength, c.axis);
    }
    SetScreenDpi(96);
}

TEST_F(SelectMove, CornerHandlesNeedRoomAndWinOverAxes)
{
    TransformGizmo gizmo;
    const Vec3 centre = GroundUnder(400, 300);
    const std::vector<int> handles{kAxisX, kAxisZ, kRotateHandle, kScaleHandle};
    // The x arrow runs right from the centre; the rectangle's top-right corner lies just above it.
    const Rect2 rect{360, 290, 460, 310};
    float s[2], e[2];
    ASSERT_TRUE(gizmo.GetAxisArrow(kAxisX, centre, s, e, nullptr));
    const int onAxis[2] = {int(e[0]) - 5, int(e[1]) + 5};
    EXPECT_EQ(gizmo.HitTest(handles, centre, Rect2{380, 280, 411, 311}, onAxis), kAxisX); // 31 px: no corners
    const int nearCorner[2] = {460 - 9, 290 + 12}; // 15 px from the top-right corner
    EXPECT_EQ(gizmo.HitTest(handles, centre, rect, nearCorner), kScaleHandle);
    const int nearLeft[2] = {360, 295};
    EXPECT_EQ(gizmo.HitTest(handles, centre, rect, nearLeft), kRotateHandle);
    const int far[2] = {100, 100};
    EXPECT_EQ(gizmo.HitTest(handles, centre, rect, far), kNoGizmoHandle);
}

TEST_F(SelectMove, HandleHitsFollowTheScreen)
{
    const Vec3 centre = GroundUnder(400, 300);
    const std::vector<int> handles{kAxisX, kAxisZ, kRotateHandle, kScaleHandle};
    struct Case
    {
        int dpi;
        bool cornersOn47, cornerAt19, axisAt90;
    } cases[] = {{96, true, false, false}, {144, false, true, true}};
    for (const Case& c : cases) {
        SetScreenDpi(c.dpi);
        TransformGizmo gizmo;
        // The rectangle's corners lie far from both arrows.
        const Rect2 rect{100, 100, 300, 200};
        const int nearCorner[2] = {300 - 11, 100 + 15}; // 19 px from the top-right corner
        EXPECT_EQ(gizmo.HitTest(handles, centre, rect, nearCorner) == kScaleHandle, c.cornerAt19) << c.dpi;
        const Rect2 small{120, 120, 167, 160}; // 47 px wide
        const int onCorner[2] = {167, 120};
        EXPECT_EQ(gizmo.HitTest(handles, centre, small, onCorner) == kScaleHandle, c.cornersOn47) << c.dpi;
        const Rect2 enough{120, 120, 168, 160};
        const int onItsCorner[2] = {168, 120};
        EXPECT_EQ(gizmo.HitTest(handles, centre, enough, onItsCorner), kScaleHandle) << c.dpi;
        // 90 px right of the centre: on the longer arrow only.
        int at[2];
        ASSERT_TRUE(ToolScreenPoint(centre, at));
        const int along[2] = {at[0] + 90, at[1] + 1};
        EXPECT_EQ(gizmo.HitTest(handles, centre, Rect2{390, 290, 410, 310}, along) == kAxisX, c.axisAt90) << c.dpi;
    }
}

TEST_F(SelectMove, TheScaleHandleScalesByTheMeanWithoutShift)
{
    Object* a = Square(300, 300);
    m_move->handle = kScaleHandle;
    m_move->rectAtPress = Rect2{100, 100, 200, 180};
    ScaleObj record(a);
    m_move->dragOrigin[0] = 200, m_move->dragOrigin[1] = 100;
    m_move->cursorPos[0] = 300, m_move->cursorPos[1] = 100; // right by the width
    m_move->records.clear();
    m_move->UpdateTransformObj(record);
    EXPECT_EQ(record.scaleChange, (Vec3{1, 1, 1}));
    EXPECT_EQ(ShowScaleStatus(m_move->scaleShown), L"Scale = 200.0%");
    heldKeys = MK_SHIFT;
    m_move->UpdateTransformObj(record);
    EXPECT_EQ(record.scaleChange, (Vec3{2, 2, 0}));
    // Ctrl never turns a turning or scaling drag into a height move.
    heldKeys = MK_CONTROL;
    m_move->elevationSupported = true;
    m_move->transforming = true;
    m_move->Update();
    EXPECT_EQ(m_move->handle, kScaleHandle);
    m_move->transforming = false;
}

TEST_F(SelectMove, RotateDragsTurnByPixelsAndSnapNearTheStep)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500}); // level: an upright drag plane
    Plane plane{};
    Vec3 first{}, current{};
    const int press[2] = {400, 300};
    struct Case
    {
        bool snap;
        int dx;
        float expected;
    } cases[] = {{false, 10, 0.052359877f},
                 {true, 290, 1.5707964f}, // 87 degrees snaps to 90
                 {true, 280, 84 * 0.017453292f}};
    for (const Case& c : cases) {
        m_settings->AngleSnap = c.snap;
        const int cursor[2] = {400 + c.dx, 300};
        EXPECT_NEAR(RotationAngleFromDrag(cursor, press, {1500, 100, 600}, first, current, plane, true, 1920),
                    c.expected, 1e-5f)
            << c.dx;
    }
}

TEST_F(SelectMove, RecordsApplyFromTheSavedStateAndNudgesMerge)
{
    Object* a = Square(300, 300);
    const Vec3 before = Centre(a);
    auto record = a->NewTranslateObj();
    record->offset = {5, 0, 0};
    record->Apply();
    record->Apply();
    EXPECT_NEAR(Centre(a).x - before.x, 5, 1e-3f);
    record->Restore();
    EXPECT_NEAR(Centre(a).x - before.x, 0, 1e-3f);

    auto nudge = [&](float dx) {
        std::vector<std::unique_ptr<TransformObj>> list;
        auto r = a->NewTranslateObj();
        r->offset = {dx, 0, 0};
        list.push_back(std::move(r));
        return std::make_unique<TransformObjCmd>(App::GetScene(), std::move(list), 1701, TransformObjCmd::kNudgeMerge);
    };
    auto first = nudge(1);
    first->Do();
    auto second = nudge(2);
    second->Do();
    EXPECT_TRUE(first->MergeWith(second.get()));
    first->Undo();
    EXPECT_NEAR(Centre(a).x - before.x, 0, 1e-3f);
    first->Do();
    EXPECT_NEAR(Centre(a).x - before.x, 3, 1e-3f);
}

TEST_F(SelectMove, TypedTurnsAndScalesAreClampedOnOk)
{
    Object* a = Square(300, 300);
    auto typeAndOk = [](int editId, const wchar_t* text) {
        SetModalHook([=](Dialog& d) {
            d.GetDlgItem(editId)->SetWindowText(text);
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
    };
    RotateTool rotate;
    std::vector<std::unique_ptr<TransformObj>> turns;
    turns.push_back(std::make_unique<RotateObj>(a));
    typeAndOk(RotateDlg::kAngleEdit, L"370");
    EXPECT_EQ(rotate.KeyboardEntry(turns), 1);
    EXPECT_NEAR(static_cast<RotateObj&>(*turns[0]).angleChange, -0.174533f, 1e-5f);

    ScaleTool scale;
    std::vector<std::unique_ptr<TransformObj>> scalings;
    scalings.push_back(std::make_unique<ScaleObj>(a));
    typeAndOk(ScaleDlg::kPercentEdit, L"0"); // Enter with the edit still focused
    EXPECT_EQ(scale.KeyboardEntry(scalings), 1);
    EXPECT_NEAR(static_cast<ScaleObj&>(*scalings[0]).scaleChange.x + 1, 0.001f, 1e-6f);
    SetModalHook({});
}

TEST_F(SelectMove, AScaleDragDoublesUpSeventyFivePixelsAndStopsAtAHundredth)
{
    Object* a = Square(300, 300);
    ScaleTool scale;
    ScaleObj record(a);
    scale.dragOrigin[1] = 300;
    scale.cursorPos[1] = 225;
    scale.UpdateTransformObj(record);
    EXPECT_NEAR(scale.factor, 2, 1e-5f);
    scale.cursorPos[1] = 400;
    scale.UpdateTransformObj(record);
    EXPECT_NEAR(scale.factor, 0.01f, 1e-6f);
}

TEST_F(SelectMove, MirrorCopiesAcrossTheAxisAsOneStep)
{
    const Mat4 m = MirrorTool::MirrorMatrix({0, 0, 0}, {100, 0, 0});
    Vec3 p{5, 3, 7};
    Mat4TransformPoints(m, &p, 1);
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_NEAR(p.z, -7, 1e-4f);

    m_tools->SetTool(14, 0);
    auto* mirror = static_cast<MirrorTool*>(m_tools->CurrentTool());
    mirror->AddPoint({0, 0, 0});
    mirror->AddPoint({100, 0, 0}); // nothing selected: no step
    EXPECT_EQ(App::CommandCount(), 0);
}

TEST_F(SelectMove, TypedMovesAreClampedOnOkAndMoveAsOneStep)
{
    TranslateDlg plan(true);
    plan.xText = L"4000'";
    plan.yText = L"-5'";
    plan.elevationText = L"-700'";
    plan.Normalize();
    EXPECT_NEAR(ParseLength(plan.xText), 36000, 1e-2f);
    EXPECT_NEAR(ParseLength(plan.yText), -60, 1e-2f);
    EXPECT_NEAR(ParseLength(plan.elevationText), -7200, 1e-2f);

    Object* a = Square(300, 300);
    Click(300, 300);
    const Vec3 before = Centre(a);
    SetModalHook([](Dialog& d) {
        d.GetDlgItem(TranslateDlg::kXEdit)->SetWindowText(L"4000'");
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    m_tools->OnKeyDown(VK_RETURN);
    SetModalHook({});
    EXPECT_NEAR(Centre(a).x - before.x, 36000, 1e-1f);
    EXPECT_EQ(App::CommandCount(), 2); // the selection, then "Move"
}

namespace {
// An object that says which move handles it allows (bit per kind) and whether its elevation
// changes.
class HandleKindsObject : public Object
{
public:
    HandleKindsObject(const ObjectHandle& handle, unsigned allowed, bool elevation)
        : Object(handle), allowed(allowed), elevation(elevation)
    {
    }
    bool AllowsMoveMode(int mode) const override { return (allowed >> mode & 1u) != 0; }
    bool CanChangeElevation() const override { return elevation; }
    unsigned allowed;
    bool elevation;
};
} // namespace

TEST_F(SelectMove, TheGizmoOffersWhatTheSelectionAllows)
{
    constexpr unsigned kAll = 0x1f, kScaleOnly = 1u << kScaleHandle, kNoVertical = kAll & ~(1u << kAxisY);
    struct Case
    {
        unsigned allowed;
        bool elevation, perspective;
        std::vector<int> handles;
    } cases[] = {
        {kAll, false, false, {kAxisX, kAxisZ, kRotateHandle, kScaleHandle}},
        {kAll, true, false, {kAxisX, kAxisZ, kRotateHandle, kScaleHandle}},
        {kAll, true, true, {kAxisX, kAxisZ, kRotateHandle, kScaleHandle, kAxisY}},
        {kNoVertical, true, true, {kAxisX, kAxisZ, kRotateHandle, kScaleHandle}},
        {kScaleOnly, false, false, {kScaleHandle}}, // wall-mounted objects
        {0, true, true, {}},                        // gates, curb ramps, stairs
    };
    for (const Case& c : cases) {
        if (c.perspective)
            Perspective({1500, 800, 0}, {1500, 0, 1500});
        else
            Plan({1500, 0, 1500}, 1000);
        HandleKindsObject object(App::AllocHandle(), c.allowed, c.elevation);
        m_scene->AddObject(&object);
        object.Select(true);
        m_move->UpdateHandleKinds();
        EXPECT_EQ(m_move->elevationSupported, c.elevation);
        m_move->selectionRect = Rect2{300, 300, 400, 380};
        std::vector<int> handles;
        m_move->GetHandleList(handles);
        EXPECT_EQ(handles, c.handles) << c.allowed << " " << c.elevation << " " << c.perspective;
        // Any one object that allows a kind brings it back.
        HandleKindsObject free(App::AllocHandle(), kAll, false);
        m_scene->AddObject(&free);
        free.Select(true);
        m_move->UpdateHandleKinds();
        m_move->GetHandleList(handles);
        EXPECT_GE(handles.size(), 4u);
        free.Select(false);
        object.Select(false);
        m_scene->RemoveObject(&free);
        m_scene->RemoveObject(&object);
    }
}

TEST_F(SelectMove, ThePromptHintsAtCtrlOnlyWhereElevationChanges)
{
    const std::wstring withCtrl = GetCommandText(2, 1701), withoutCtrl = GetCommandText(2, 7236);
    ASSERT_NE(withCtrl.find(L"$CTRL"), std::wstring::npos);
    ASSERT_EQ(withoutCtrl.find(L"$CTRL"), std::wstring::npos);
    std::wstring text;
    m_move->GetPromptText(text);
    EXPECT_EQ(text, withoutCtrl); // nothing selected
    HandleKindsObject flat(App::AllocHandle(), 0x1f, false), lifted(App::AllocHandle(), 0x1f, true);
    m_scene->AddObject(&flat);
    m_scene->AddObject(&lifted);
    flat.Select(true);
    m_move->GetPromptText(text);
    EXPECT_EQ(text, withoutCtrl);
    lifted.Select(true);
    m_move->GetPromptText(text);
    EXPECT_EQ(text, withCtrl);
    flat.Select(false);
    lifted.Select(false);
    m_scene->RemoveObject(&flat);
    m_scene->RemoveObject(&lifted);
}

TEST_F(SelectMove, ThePlanRulersFollowAMoveFromTheGridNodeUnderThePress)
{
    m_settings->GridSize = 12;
    auto* h = new Rulerbar(0, nullptr); // the view owns its rulers
    auto* v = new Rulerbar(1, nullptr);
    m_view->hRuler = h;
    m_view->vRuler = v;
    Object* a = Square(300, 300);
    Click(300, 300);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(310, 300);
    ASSERT_TRUE(m_move->transforming);
    const Vec3 node = SnapToGrid(m_move->firstHit, 12);
    for (Rulerbar* r : {h, v}) {
        EXPECT_TRUE(r->markerShown);
        EXPECT_NEAR(Distance(r->previousMarkerPosition, node), 0, 1e-3f);
    }
    m_tools->OnMouseMove(400, 320);
    const Vec3 offset = m_move->offset;
    EXPECT_GT(offset.x, 1.0f);
    for (Rulerbar* r : {h, v})
        EXPECT_NEAR(Distance(r->markerPosition, node + offset), 0, 1e-3f);
    m_tools->OnLButtonUp(400, 320);
    EXPECT_FALSE(h->markerShown);
    EXPECT_FALSE(v->markerShown);

    // A height drag shows none.
    (void)a;
    FrameAt(0.1f);
    m_move->elevationSupported = true;
    heldKeys = MK_CONTROL;
    FrameAt(0.2f);
    ASSERT_EQ(m_move->handle, kAxisY);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(300, 290);
    m_tools->OnMouseMove(300, 250);
    EXPECT_FALSE(h->markerShown);
    m_tools->OnLButtonUp(300, 250);
    heldKeys = 0;
}

TEST_F(SelectMove, APlanDragPastTheViewsEdgePullsTheViewAlong)
{
    Object* a = Square(300, 300);
    Click(300, 300);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(310, 300);
    m_tools->OnMouseMove(700, 300);
    const Vec3 target = Record().target, moved = Centre(a);
    FrameAt(0.1f); // inside the view: nothing scrolls
    EXPECT_NEAR(Distance(Record().target, target), 0, 1e-4f);
    m_tools->OnMouseMove(860, 300); // 60 px past the right edge
    const Vec3 atEdge = Centre(a);
    EXPECT_GT(atEdge.x, moved.x);
    FrameAt(0.2f);
    EXPECT_GT(Record().target.x, target.x + 1e-3f);
    EXPECT_NEAR(Record().target.z, target.z, 1e-3f);
    // The drag follows: the same pointer lies over ground further right now.
    EXPECT_GT(Centre(a).x, atEdge.x + 1e-3f);
    m_tools->OnLButtonUp(860, 300);
    const Vec3 scrolled = Record().target;
    FrameAt(0.3f); // released: the view rests
    EXPECT_NEAR(Distance(Record().target, scrolled), 0, 1e-4f);
}

TEST_F(SelectMove, AnArrowTowardTheCameraFadesAndThenHides)
{
    TransformGizmo gizmo;
    const Vec3 centre{1500, 0, 1500};
    struct Case
    {
        float cosine;
        bool shown;
        float opacity;
    } cases[] = {{0.5f, true, 1.0f}, {0.8f, true, 1.0f}, {0.85f, true, 0.5625f}, {0.9f, false, 0.25f},
                 {0.95f, false, 0.0625f}};
    for (const Case& c : cases) {
        const Vec3 dir{c.cosine, -std::sqrt(1 - c.cosine * c.cosine), 0};
        Perspective(centre - dir * 1000.0f, centre);
        float s[2], e[2], opacity = -1;
        EXPECT_EQ(gizmo.GetAxisArrow(kAxisX, centre, s, e, &opacity), c.shown) << c.cosine;
        EXPECT_NEAR(opacity, c.opacity, 1e-3f) << c.cosine;
        // Hidden is also not hit, wherever the pointer is.
        if (!c.shown) {
            int at[2];
            ASSERT_TRUE(ToolScreenPoint(centre + Vec3{20, 0, 0}, at));
            EXPECT_EQ(gizmo.HitTest({kAxisX}, centre, Rect2{0, 0, 10, 10}, at), kNoGizmoHandle) << c.cosine;
        }
    }
}

namespace {
// Runs a dialog whose hook types into one edit and then moves the focus on, and keeps what the
// edit shows afterwards; the dialog is cancelled.
std::wstring TextAfterLeaving(Dialog& dialog, int editId, int nextId, const std::wstring& typed, int radioFirst = 0)
{
    std::wstring shown;
    SetModalHook([&](Dialog& d) {
        if (radioFirst) {
            static_cast<RadioButton*>(d.GetDlgItem(radioFirst))->Select();
            d.SendMessage(WM_COMMAND, MakeWParam(unsigned(radioFirst), 0), 0);
        }
        Wnd* edit = d.GetDlgItem(editId);
        edit->SetFocus();
        edit->SetWindowText(typed);
        d.GetDlgItem(nextId)->SetFocus();
        shown = edit->GetWindowText();
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    dialog.DoModal();
    SetModalHook({});
    return shown;
}
} // namespace

TEST_F(SelectMove, LeavingATypedEditTidiesItAtOnce)
{
    struct MoveCase
    {
        int edit, next, radio;
        const wchar_t* typed;
        float inches;
    } moves[] = {
        {TranslateDlg::kXEdit, TranslateDlg::kYEdit, 0, L"4000'", 36000},
        {TranslateDlg::kYEdit, TranslateDlg::kXEdit, 0, L"-4000'", -36000},
        {TranslateDlg::kXEdit, TranslateDlg::kYEdit, 0, L"12'", 144},
        {TranslateDlg::kElevationEdit, IDOK, TranslateDlg::kElevationRadio, L"-700'", -7200},
        {TranslateDlg::kElevationEdit, IDOK, TranslateDlg::kElevationRadio, L"nonsense", 0},
        {TranslateDlg::kXEdit, TranslateDlg::kYEdit, 0, L"0/0\"", 0},
        {TranslateDlg::kYEdit, TranslateDlg::kXEdit, 0, L"1/0\"", 0},
    };
    for (const MoveCase& c : moves) {
        TranslateDlg dialog(true);
        const std::wstring shown = TextAfterLeaving(dialog, c.edit, c.next, c.typed, c.radio);
        EXPECT_EQ(shown, FormatValue(kValueLength, c.inches, 3)) << c.typed;
        // The dialog's data were read back from the controls.
        const std::wstring& data = c.edit == TranslateDlg::kXEdit   ? dialog.xText
                                   : c.edit == TranslateDlg::kYEdit ? dialog.yText
                                                                    : dialog.elevationText;
        EXPECT_EQ(data, shown) << c.typed;
        EXPECT_EQ(dialog.mode, c.radio ? 1 : 0);
    }

    struct ScaleCase
    {
        const wchar_t* typed;
        const wchar_t* shown;
    } scales[] = {{L"0", L"0.1"}, {L"6000", L"5000"}, {L"250", L"250"}};
    for (const ScaleCase& c : scales) {
        ScaleDlg dialog;
        const std::wstring shown = TextAfterLeaving(dialog, ScaleDlg::kPercentEdit, IDOK, c.typed);
        EXPECT_NEAR(std::wcstof(shown.c_str(), nullptr), std::wcstof(c.shown, nullptr), 1e-4f) << c.typed;
        EXPECT_EQ(dialog.text, shown);
    }
    RotateDlg rotate;
    const std::wstring turned = TextAfterLeaving(rotate, RotateDlg::kAngleEdit, IDOK, L"45\u00b0");
    EXPECT_EQ(turned, FormatValue(kValueAngle, 45, 3));
}

TEST_F(SelectMove, ArrowKeysOnTheMoveChoicesSwitchThem)
{
    struct Case
    {
        bool elevationAllowed;
        int key;
        int modeAfter;
    } cases[] = {{true, VK_RIGHT, 1}, {true, VK_DOWN, 1}, {false, VK_RIGHT, 0}, {false, VK_UP, 0}};
    for (const Case& c : cases) {
        TranslateDlg dialog(c.elevationAllowed);
        bool xShown = false, elevationShown = false, back = false;
        SetModalHook([&](Dialog& d) {
            d.ShowWindow(true); // the hook runs before the dialog is shown
            d.GetDlgItem(TranslateDlg::kPositionRadio)->SetFocus();
            ScriptedInput input;
            input.KeyDown(c.key);
            input.KeyUp(c.key);
            xShown = d.GetDlgItem(TranslateDlg::kXEdit)->IsWindowVisible();
            elevationShown = d.GetDlgItem(TranslateDlg::kElevationEdit)->IsWindowVisible();
            const int modeSwitched = dialog.mode;
            // And back again from the other button.
            if (modeSwitched == 1) {
                EXPECT_TRUE(d.GetDlgItem(TranslateDlg::kElevationRadio)->HasFocus());
                input.KeyDown(VK_LEFT);
                input.KeyUp(VK_LEFT);
                back = dialog.mode == 0 && d.GetDlgItem(TranslateDlg::kPositionRadio)->HasFocus();
            }
            dialog.mode = modeSwitched;
            d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        });
        dialog.DoModal();
        SetModalHook({});
        EXPECT_EQ(dialog.mode, c.modeAfter) << c.elevationAllowed << " " << c.key;
        EXPECT_EQ(xShown, c.modeAfter == 0);
        EXPECT_EQ(elevationShown, c.modeAfter == 1);
        EXPECT_EQ(back, c.modeAfter == 1);
    }
}

TEST_F(SelectMove, AGroupMemberIsPickedAsItsOutermostGroupUnlessLocked)
{
    Object* a = Square(300, 300);
    Object* b = Square(500, 300);
    auto* inner = static_cast<Group*>(App::CreateControl(Group::kClassId));
    inner->SetChildren({a});
    m_scene->AddObject(inner);
    auto* outer = static_cast<Group*>(App::CreateControl(Group::kClassId));
    outer->SetChildren({inner, b});
    m_scene->AddObject(outer);
    struct Case
    {
        int x;
        bool locked;
        Object* expected;
    } cases[] = {{300, false, outer}, {500, false, outer}, {300, true, a}};
    for (const Case& c : cases) {
        a->SetStateBits(Object::StateLocked, c.locked);
        std::vector<ObjectPickHit> hits;
        m_move->SelectionPick(c.x, 300, hits);
        ASSERT_FALSE(hits.empty()) << c.x;
        EXPECT_EQ(hits.front().object, c.expected) << c.x << " " << c.locked;
        EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [&](const ObjectPickHit& h) { return h.object == a || h.object == inner; }),
                  c.locked ? 1 : 0);
    }
    a->SetStateBits(Object::StateLocked, false);
    // A click takes the whole group, never the member alone.
    Click(300, 300);
    std::vector<Object*> selected = Selected();
    EXPECT_NE(std::find(selected.begin(), selected.end(), outer), selected.end());
    EXPECT_TRUE(b->IsSelected());
    // A rubber band around a member alone finds nothing: members are found only through their group.
    Click(700, 100);
    Drag(250, 250, 350, 350);
    selected = Selected();
    EXPECT_EQ(std::find(selected.begin(), selected.end(), a), selected.end());
}

TEST_F(SelectMove, MirroringTheSelectionAddsAReflectedCopyAsOneStep)
{
    Object* a = Square(300, 250);
    Click(300, 250);
    const size_t objectsBefore = m_scene->GetObjectList().UpdateOrder().size();
    const Vec3 before = Centre(a);
    App::ClearCommands();
    m_tools->SetTool(14, 0);
    auto* mirror = static_cast<MirrorTool*>(m_tools->CurrentTool());
    const Vec3 p0{before.x - 500, 0, before.z + 100}, p1{before.x + 500, 0, before.z + 100};
    mirror->AddPoint(p0);
    mirror->AddPoint(p1);
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(App::GetCommand(0)->Name(), L"Mirror");
    ASSERT_EQ(m_scene->GetObjectList().UpdateOrder().size(), objectsBefore + 1);
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-3f); // the original stays
    Object* copy = nullptr;
    for (Object* o : m_scene->GetObjectList().UpdateOrder())
        if (o != a && o->ClassId() == CadShape::kClassId)
            copy = o;
    ASSERT_NE(copy, nullptr);
    m_scene->RebuildChanged();
    // Across the line z = before.z + 100: the copy lies 100 beyond it.
    EXPECT_NEAR(Centre(copy).x, before.x, 1e-2f);
    EXPECT_NEAR(Centre(copy).z, before.z + 200, 1e-2f);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    App::UndoCommand();
    EXPECT_EQ(m_scene->GetObjectList().UpdateOrder().size(), objectsBefore);
}

TEST_F(SelectMove, CtrlDuringAFreeDragTurnsItIntoAHeightChange)
{
    Perspective({1500, 900, 0}, {1500, 0, 1500}); // looking down well over 15 degrees
    Object* a = Outline(ClassIds::Building, 400, 300, 200, 0);
    Click(400, 300);
    ASSERT_EQ(Selected(), std::vector<Object*>{a});
    FrameAt(0.1f);
    m_move->elevationSupported = true; // no building answers for elevation yet
    const Vec3 before = Centre(a);
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnMouseMove(405, 300);
    m_tools->OnMouseMove(440, 300);
    EXPECT_GT(std::fabs(Centre(a).x - before.x), 1.0f);
    EXPECT_NEAR(Centre(a).y, before.y, 1e-3f);
    heldKeys = MK_CONTROL;
    FrameAt(0.2f);
    ASSERT_EQ(m_move->handle, kAxisY);
    m_tools->OnMouseMove(440, 300); // the switch: no height yet, the plan offset is gone
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-2f);
    m_tools->OnMouseMove(440, 240);
    EXPECT_GT(Centre(a).y - before.y, 1.0f);
    EXPECT_NEAR(Centre(a).x, before.x, 1e-2f);
    heldKeys = 0;
    FrameAt(0.3f);
    EXPECT_EQ(m_move->handle, kAxisY); // it stays a height change until the release
    m_tools->OnLButtonUp(440, 240);
    EXPECT_GT(Centre(a).y - before.y, 1.0f);
    App::UndoCommand();
    EXPECT_NEAR(Distance(Centre(a), before), 0, 1e-2f);
}

// What lies on the ground (a region) is picked where the ground inside its outline shows, like any
// other object; a click on the bare ground beside it selects nothing.
TEST_F(SelectMove, AClickInsideARegionOnTheGroundSelectsIt)
{
    Object* region = Outline(ClassIds::Region, 300, 300, 120, 0);
    ASSERT_NE(region, nullptr);
    Object* building = Square(600, 300);
    struct Case
    {
        int x, y;
        Object* selected;
    } cases[] = {
        {300, 300, region},   // the middle
        {320, 310, region},   // inside, off the middle
        {600, 300, building}, // the other object
        {300, 500, nullptr},  // the bare ground
    };
    for (const Case& c : cases) {
        m_scene->ClearSelection();
        Click(c.x, c.y);
        EXPECT_EQ(Selected(), c.selected ? std::vector<Object*>{c.selected} : std::vector<Object*>{})
            << c.x << "," << c.y;
    }
}

// A slope draws its plan line and nothing inside: where a region lies on the slope's ground, the
// region is what shows and what a click takes, in the plan and in the perspective view; the
// slope's own ground, where nothing covers it, still selects the slope.
TEST_F(SelectMove, AClickOnARegionOverASlopeSelectsTheRegion)
{
    auto* slope = static_cast<Slope*>(App::CreateControl(ClassIds::Slope));
    ASSERT_NE(slope, nullptr);
    // The base line runs down the view at x = 200 px; the climb lies between it and x = 400 px,
    // 240 units high (the design has no lot to span).
    slope->InitFromDrag(GroundUnder(200, 300), GroundUnder(400, 300));
    m_scene->AddObject(slope);
    m_scene->RebuildChanged();
    Object* region = Outline(ClassIds::Region, 330, 300, 120, 0);
    ASSERT_NE(region, nullptr);
    const Vec3 inRegion = GroundUnder(330, 300), onSlopeOnly = GroundUnder(240, 300);
    struct Case
    {
        int x, y;
        Object* selected;
    } plan[] = {
        {330, 300, region},  // the region over the climb
        {340, 305, region},
        {240, 300, slope},   // the slope's bare ground
        {100, 300, nullptr}, // before the base line
    };
    for (const Case& c : plan) {
        m_scene->ClearSelection();
        Click(c.x, c.y);
        EXPECT_EQ(Selected(), c.selected ? std::vector<Object*>{c.selected} : std::vector<Object*>{})
            << "plan " << c.x << "," << c.y;
    }

    // The same two places from a perspective camera looking down at each, under the middle of
    // the view.
    using Place = std::pair<Vec3, Object*>;
    for (const auto& [at, expected] : {Place{inRegion, region}, Place{onSlopeOnly, slope}}) {
        Perspective({at.x - 600, at.y + 700, at.z - 600}, at);
        std::vector<ObjectPickHit> hits;
        m_move->SelectionPick(400, 300, hits);
        ASSERT_FALSE(hits.empty()) << "perspective at " << at.x << "," << at.z;
        EXPECT_EQ(hits.front().object, expected) << "perspective at " << at.x << "," << at.z;
        m_scene->ClearSelection();
        Click(400, 300);
        EXPECT_EQ(Selected(), std::vector<Object*>{expected}) << "perspective at " << at.x << "," << at.z;
    }
}
