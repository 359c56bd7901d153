// The move tools' handles as the photo program builds them: no axis arrows, only the scale and
// rotate handles on the selection's top corners.
#include "shape/SubObjectId.h"
#include "plan/objects/CadShape.h"
#include "render/DrawQueue.h"
#include "shape/Shape.h"
#include "platform/window/ScriptedInput.h"
#include "tools/MoveTool.h"
#include "tools/SetRulerOriginCmd.h"
#include "tools/SetRulerOriginTool.h"
#include "tools/SubMoveTool.h"
#include "tools/ToolScreen.h"
#include "tools/TransformGizmo.h"
#include "tools/tests/DesignToolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

size_t PhotoHandleSprites(const char* texture)
{
    size_t n = 0;
    for (const DrawQueue::Item& item : DrawQueue::Items())
        if (item.kind == DrawQueue::Kind::ScreenSprite && item.texture == texture)
            ++n;
    return n;
}

const std::vector<int> kPhotoAllHandles{kAxisX, kAxisZ, kRotateHandle, kScaleHandle, kAxisY};

} // namespace

TEST(PhotoHandles, OnlyTheCornerHandlesArePickedTheRotateOneOnATie)
{
    SetScreenDpi(96);
    TransformGizmo gizmo;
    const Vec3 centre{0, 0, 0};
    struct Case
    {
        const char* name;
        std::vector<int> handles;
        Rect2 rect;
        int x, y;
        int expected;
    } cases[] = {
        {"near the top-right corner", kPhotoAllHandles, {100, 100, 300, 200}, 295, 105, kScaleHandle},
        {"near the top-left corner", kPhotoAllHandles, {100, 100, 300, 200}, 105, 102, kRotateHandle},
        // 10 px from both corners of a 20 x 40 box: equal distances give the rotate handle.
        {"equally near both", kPhotoAllHandles, {100, 100, 120, 140}, 110, 100, kRotateHandle},
        // 16 px away is out of reach (the hit value is 256 squared pixels at 96 DPI).
        {"just out of reach", kPhotoAllHandles, {100, 100, 300, 200}, 316, 100, kNoGizmoHandle},
        // A box under 32 px on both sides shows no corner handles.
        {"a small box", kPhotoAllHandles, {100, 100, 131, 131}, 131, 100, kNoGizmoHandle},
        {"an inverted box", kPhotoAllHandles, {300, 100, 100, 200}, 300, 100, kNoGizmoHandle},
        {"an empty list", {}, {100, 100, 300, 200}, 300, 100, kNoGizmoHandle},
        {"axes only", {kAxisX, kAxisY, kAxisZ}, {100, 100, 300, 200}, 300, 100, kNoGizmoHandle},
    };
    for (const Case& c : cases) {
        const int cursor[2] = {c.x, c.y};
        EXPECT_EQ(gizmo.PickTransformHandle(c.handles, centre, c.rect, cursor), c.expected) << c.name;
    }
}

class PhotoMoveHandles : public DesignToolFixture
{
protected:
    void SetUp() override { SetUpDesign(1000); }
    Object* Square(int x, int y, float side)
    {
        auto* b = static_cast<Object*>(App::CreateControl(CadShape::kClassId));
        const Vec3 c = GroundUnder(x, y);
        const float h = side / 2;
        b->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{c.x - h, 0, c.z - h}, {c.x + h, 0, c.z - h}, {c.x + h, 0, c.z + h},
                                      {c.x - h, 0, c.z + h}},
                                     {0, 0, 0, 0}, true);
        m_scene->AddObject(b);
        m_scene->RebuildChanged();
        return b;
    }
    MoveTool& Move() { return *static_cast<MoveTool*>(m_tools->CurrentTool()); }
    static Vec3 FirstPoint(Object* o)
    {
        std::vector<Vec3> points;
        o->GetShape()->GetWorldPoints(points);
        return points.empty() ? Vec3{} : points[0];
    }
};

TEST_F(PhotoMoveHandles, WhereTheArrowsWouldBeNothingIsDrawnOrPicked)
{
    // The photo program's settings hide the arrows anyway; shown, they mark the place where the
    // 3D program draws and grabs the x arrow. The box's corners lie far off.
    m_settings->ShowMoveTool = true;
    TransformGizmo gizmo;
    const Vec3 centre = GroundUnder(400, 300);
    float s[2], e[2];
    ASSERT_TRUE(gizmo.GetAxisArrow(kAxisX, centre, s, e, nullptr));
    const int onArrow[2] = {int(e[0]) - 5, int(e[1])};
    const Rect2 box{100, 100, 200, 160};
    EXPECT_EQ(gizmo.HitTest(kPhotoAllHandles, centre, box, onArrow), kAxisX);
    EXPECT_EQ(gizmo.PickTransformHandle(kPhotoAllHandles, centre, box, onArrow), kNoGizmoHandle);

    for (int hovered : {kNoGizmoHandle, kAxisX}) {
        DrawQueue::Clear();
        gizmo.DrawTransformHandles(kPhotoAllHandles, centre, box, hovered, false, centre, centre);
        EXPECT_EQ(PhotoHandleSprites("data\\ui\\axis.dds"), 0u) << hovered;
        EXPECT_EQ(PhotoHandleSprites("data\\ui\\scalehandle.dds"), 1u) << hovered;
        EXPECT_EQ(PhotoHandleSprites("data\\ui\\rotatehandle.dds"), 1u) << hovered;
    }
    // While the scale handle drags it is not drawn, and neither is the idle rotate handle.
    DrawQueue::Clear();
    gizmo.DrawTransformHandles(kPhotoAllHandles, centre, box, kScaleHandle, true, centre, centre);
    EXPECT_EQ(PhotoHandleSprites("data\\ui\\scalehandle.dds"), 0u);
    EXPECT_EQ(PhotoHandleSprites("data\\ui\\rotatehandle.dds"), 0u);
    DrawQueue::Clear();
}

TEST_F(PhotoMoveHandles, TheToolOffersNoHeightArrowHoversNoArrowAndTurnsByTheRotateHandle)
{
    m_settings->ShowMoveTool = true;
    Object* square = Square(400, 300, 60);
    m_tools->OnMouseMove(400, 300);
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnLButtonUp(400, 300);
    MoveTool& move = Move();
    ASSERT_EQ(m_tools->CurrentTool(), &move);
    move.SelectionChanged();
    // The square's screen box, as the last drawing of the overlay found it.
    move.selectionRect = Rect2{340, 240, 460, 360};
    move.selectionBounds = square->GetBounds3D();
    FrameAt(0.1f);
    const Rect2 rect = move.selectionRect;
    std::vector<int> handles;
    move.GetHandleList(handles);
    for (int h : handles)
        EXPECT_NE(h, kAxisY);

    // Hovering the x arrow's place: no handle.
    float s[2], e[2];
    ASSERT_TRUE(move.gizmo.GetAxisArrow(kAxisX, move.GizmoCentre(), s, e, nullptr));
    m_tools->OnMouseMove(int(e[0]) - 3, int(e[1]));
    FrameAt(0.2f);
    EXPECT_EQ(move.handle, kNoGizmoHandle);

    // The rotate handle on the top-left corner turns the square about its centre.
    const Vec3 centre = square->GetCenter();
    const Vec3 corner = FirstPoint(square);
    const int at[2] = {int(rect.minX), int(rect.minY)};
    m_tools->OnMouseMove(at[0], at[1]);
    FrameAt(0.3f);
    ASSERT_EQ(move.handle, kRotateHandle);
    m_tools->OnLButtonDown(at[0], at[1]);
    m_tools->OnMouseMove(at[0] + 20, at[1]);
    m_tools->OnMouseMove(at[0] + 60, at[1]);
    m_tools->OnLButtonUp(at[0] + 60, at[1]);
    const Vec3 turned = FirstPoint(square);
    const float before = std::atan2(corner.z - centre.z, corner.x - centre.x);
    const float after = std::atan2(turned.z - centre.z, turned.x - centre.x);
    EXPECT_GT(std::fabs(after - before), 0.01f);
    // A turn about the centre keeps the corner's distance and its height.
    EXPECT_NEAR(std::hypot(turned.x - centre.x, turned.z - centre.z),
                std::hypot(corner.x - centre.x, corner.z - centre.z), 0.5f);
    EXPECT_NEAR(turned.y, corner.y, 1e-3f);
}

TEST_F(PhotoMoveHandles, DraggedPointsStayInThePlanWhateverTheVerticalFlag)
{
    auto* patio = static_cast<Object*>(App::CreateControl(ClassIds::Patio));
    const Vec3 c = GroundUnder(400, 300);
    patio->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{c.x - 60, 0, c.z - 60}, {c.x + 60, 0, c.z - 60}, {c.x + 60, 0, c.z + 60},
                                      {c.x - 60, 0, c.z + 60}},
                                     {0, 0, 0, 0}, true);
    m_scene->AddObject(patio);
    m_scene->RebuildChanged();
    patio->Select(true);
    m_tools->SetTool(8, 0);
    const int first = SubObjectId::Make(0, 0, 0);
    patio->ToggleSubObjectSelected(first, true);
    auto& move = static_cast<SubMoveTool&>(Current());
    const Vec3 before = patio->GetSubObjectPosition(first);
    int at[2];
    ASSERT_TRUE(ToolScreenPoint(before, at));
    m_tools->OnMouseMove(at[0], at[1]);
    FrameAt(1);
    m_tools->OnLButtonDown(at[0], at[1]);
    m_tools->OnMouseMove(at[0] + 20, at[1] + 10);
    // The flag the 3D program turns into a height drag (Ctrl, or objects of heights only).
    move.heightMode = true;
    m_tools->OnMouseMove(at[0] + 40, at[1] + 30);
    m_tools->OnLButtonUp(at[0] + 40, at[1] + 30);
    const Vec3 after = patio->GetSubObjectPosition(first);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.z - before.z), 1.0f);

    // In the perspective view the height arrow is never offered.
    Perspective({1500, 800, 0}, {1500, 0, 1500});
    std::vector<int> handles;
    move.GetHandleList(handles);
    for (int h : handles)
        EXPECT_NE(h, kAxisY);
}

// The photo program keeps the design's ruler origin and its command, with nothing to show it.
TEST_F(PhotoMoveHandles, TheRulerOriginToolSetsTheStoredOriginUndoably)
{
    ScriptedInput input;
    input.SetAppActive(true);
    m_settings->RulerOrigin[0] = 10;
    m_settings->RulerOrigin[1] = 0;
    m_settings->RulerOrigin[2] = 0;
    m_tools->SetTool(SetRulerOriginTool::kToolId);
    ASSERT_EQ(m_tools->GetCurrentTool(), SetRulerOriginTool::kToolId);
    m_tools->OnMouseMove(300, 200);
    FrameAt(0.1f);
    const Vec3 under = GroundUnder(300, 200);
    const int before = App::CommandCount();
    m_tools->OnLButtonDown(300, 200);
    m_tools->OnLButtonUp(300, 200);
    EXPECT_EQ(App::CommandCount(), before + 1);
    EXPECT_NEAR(SetRulerOriginCmd::CurrentOrigin().x, under.x, 1e-2f);
    EXPECT_NEAR(SetRulerOriginCmd::CurrentOrigin().z, under.z, 1e-2f);
    App::UndoCommand();
    EXPECT_NEAR(SetRulerOriginCmd::CurrentOrigin().x, 10, 1e-4f);
    App::RedoCommand();
    EXPECT_NEAR(SetRulerOriginCmd::CurrentOrigin().x, under.x, 1e-2f);
    EXPECT_EQ(m_view->hRuler, nullptr);
}
