/*
 * Lets the user turn the cut edge at either end of the selected walls by dragging a handle on
 * screen. Moves without a hold hit-test the handles and remember the end, its point and its
 * direction; a press over a handle starts the hold, further moves preview the angle on the wall
 * itself, and the release turns the whole drag into one command. PickedDirection keeps the angle
 * to go back to, Direction the one being dragged. Walls are kept as handles and resolved at each
 * use, so one that no longer resolves is skipped.
 */
#include "hardscape/walls/RetWallCutTool.h"

#include "core/Vec3d.h"
#include "document/Scene.h"
#include "hardscape/walls/RetWall.h"
#include "hardscape/walls/SetRetWallCutCmd.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "shape/SnapEngine.h"
#include "tools/ToolScreen.h"
#include "ui/CursorTable.h"
#include "ui/UiMetrics.h"

#include <cmath>

namespace {

// Where the cursor's ray meets the level plane through the point, between the near and the far
// plane; false for a level ray or a meeting outside that segment.
bool RayOnLevel(int x, int y, float level, Vec3& out)
{
    View* view = View::Current();
    if (!view)
        return false;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    const float dy = farPoint.y - origin.y;
    // A nearly level ray would make the division below blow up.
    if (std::fabs(dy) < 1e-9f)
        return false;
    const float t = (level - origin.y) / dy;
    // The negated range also rejects a NaN. With the origin at height 100, the far point at -100
    // and a level of 50, t is -50 / -200 = 0.25, a quarter of the way along the ray.
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    out = origin + (farPoint - origin) * t;
    return true;
}

} // namespace

RetWallCutTool::RetWallCutTool() : Tool(kToolIndex) {}

RetWall* RetWallCutTool::TargetWall() const
{
    return End < 0 ? nullptr : static_cast<RetWall*>(ObjectTable::ResolveHandle(Target, RetWall::kClassId));
}

bool RetWallCutTool::Activate()
{
    // The selection is read once here; hit tests and drawing use this list until the next
    // activation.
    Walls.clear();
    End = -1;
    Holding = false;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        std::vector<Object*> selected;
        scene->GetSelectedObjects(selected, false);
        for (Object* o : selected)
            if (o && o->IsKindOf(RetWall::kClassId))
                Walls.push_back(o->Handle());
    }
    return Tool::Activate();
}

void RetWallCutTool::Deactivate()
{
    Holding = false;
    Tool::Deactivate();
}

void RetWallCutTool::RestoreCursor() { Tool::RestoreCursor(); }

void RetWallCutTool::HitTestHandles(int x, int y)
{
    End = -1;
    Target = kNoHandle;
    const float tolerance = kHitPixels * UiScale();
    // Squared, to compare with ToolScreenDistanceSq: at a UI scale of 1 the limit is 17.5 * 17.5 =
    // 306.25. It shrinks with each hit, and on a tie the later handle wins.
    float best = tolerance * tolerance;
    for (const ObjectHandle& handle : Walls) {
        auto* wall = static_cast<RetWall*>(ObjectTable::ResolveHandle(handle, RetWall::kClassId));
        if (!wall)
            continue;
        for (int end = 0; end < 2; ++end) {
            Vec3 point{0, 0, 0};
            const Vec3 direction = wall->GetCutHandle(end, &point);
            Vec3 onPlane;
            if (!RayOnLevel(x, y, point.y, onPlane))
                continue;
            const float d = ToolScreenDistanceSq(onPlane, point + direction * kHandleLength);
            if (d <= best) {
                best = d;
                Target = handle;
                End = end;
                EndPoint = point;
                // Both start equal, so a click without a drag commits the angle the wall already
                // had.
                Direction = PickedDirection = direction;
            }
        }
    }
}

Vec3 RetWallCutTool::DirectionTowards(const Vec3& point) const
{
    // Height is dropped, so the result is a level unit vector: a point 3 along x and 4 along z
    // from the end gives (0.6, 0, 0.8).
    Vec3 d{point.x - EndPoint.x, 0, point.z - EndPoint.z};
    if (d.x * d.x + d.z * d.z <= 0.1f * 0.1f)
        return Direction;
    Vec3Normalize(d);
    return d;
}

void RetWallCutTool::DragHandle(int x, int y)
{
    RetWall* wall = TargetWall();
    Vec3 onPlane;
    // EndPoint stays as the hit test found it, so the plane and the pivot do not shift during the
    // drag. When the ray misses the plane, the last previewed angle stays.
    if (!wall || !RayOnLevel(x, y, EndPoint.y, onPlane))
        return;
    SnapEngine engine;
    const Vec3d snapped = engine.Snap({EndPoint.x, EndPoint.y, EndPoint.z}, {onPlane.x, onPlane.y, onPlane.z}, 0,
                                      0xFFFFFFFFu, true);
    Direction = DirectionTowards({float(snapped.x), float(snapped.y), float(snapped.z)});
    wall->SetCutAngle(End, Direction, false);
}

bool RetWallCutTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    // No hit test runs during a hold, so Target and End cannot jump to another handle the cursor
    // passes over.
    if (Holding) {
        DragHandle(x, y);
        return true;
    }
    HitTestHandles(x, y);
    if (View* view = View::Current(); view && view->viewport) {
        const Cursor* cursor = ProgramCursor(End >= 0 ? kOverHandleCursor : kElsewhereCursor);
        view->viewport->SetCursor(cursor);
    }
    return true;
}

bool RetWallCutTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // The press relies on the handle found by the last mouse move and does no hit test of its own.
    if (!Holding && End >= 0) {
        BeginCapture();
        Holding = true;
    }
    return true;
}

bool RetWallCutTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    if (!Holding)
        return false;
    Holding = false;
    EndCapture();
    ApplyAngle(Direction, true);
    return true;
}

void RetWallCutTool::ApplyAngle(const Vec3& direction, bool commit)
{
    RetWall* wall = TargetWall();
    if (!wall)
        return;
    if (commit) {
        // The preview has already turned the wall, so the starting angle is put back before the
        // command is built from it.
        wall->SetCutAngle(End, PickedDirection, false);
        TheDesignHost().DoCommand(
            std::make_unique<SetRetWallCutCmd>(TheDesignHost().OpenDesign(), *wall, End, PickedDirection, direction));
        // The committed angle becomes the new starting point; otherwise a later Cancel would
        // restore the angle from before this drag.
        PickedDirection = direction;
    } else {
        wall->SetCutAngle(End, direction, !Holding);
    }
}

void RetWallCutTool::Cancel()
{
    // Read before it is cleared, because the restore below depends on whether a drag was running.
    const bool held = Holding;
    Holding = false;
    Tool::Cancel();
    if (RetWall* wall = TargetWall(); wall && (held || End >= 0)) {
        wall->SetCutAngle(End, PickedDirection, true);
        Direction = PickedDirection;
    }
}

void RetWallCutTool::DrawOverlay(int pass)
{
    (void)pass;
    const float half = 7.0f * UiScale();
    for (const ObjectHandle& handle : Walls) {
        auto* wall = static_cast<RetWall*>(ObjectTable::ResolveHandle(handle, RetWall::kClassId));
        if (!wall)
            continue;
        for (int end = 0; end < 2; ++end) {
            Vec3 point{0, 0, 0};
            // The direction is read from the wall at each draw, so a dragged handle follows the
            // preview. The length must match the one in HitTestHandles, or the pick spot would
            // part from the drawn one.
            const Vec3 direction = wall->GetCutHandle(end, &point);
            const Vec3 line[2] = {point, point + direction * kHandleLength};
            DrawLineStrip(line, 2, false, kHandleColour);
            float s[2];
            if (ToolScreenPointInView(line[0], s))
                QueueScreenSprite("data\\ui\\grayctrlpoint.dds", s[0], s[1], half, half, 0xFFFFFFFFu, 0);
            if (ToolScreenPointInView(line[1], s))
                QueueScreenSprite("data\\ui\\tanpoint.dds", s[0], s[1], half, half, 0xFFFFFFFFu, 0);
        }
    }
}
