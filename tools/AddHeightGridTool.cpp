/*
 * Lets the user span a rectangle with two clicks and makes a height grid or a height map from it.
 * HeightRectTool handles mouse, keys and drawing, while the derived tools decide how a corner is
 * constrained and which object is made. The shared state is the corner list: empty before the
 * first click, then the fixed corner and the one that follows the mouse. A second click, the right
 * button or Return finishes the rectangle; Backspace drops it.
 */
#include "tools/AddHeightGridTool.h"

#include "core/Polyline.h"
#include "document/GroundProbes.h"
#include "platform/window/WindowMessages.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"
#include "terrain/SculptorDraw.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamplesPerSide = 32;

} // namespace

void HeightRectTool::Deactivate()
{
    // Drops a half-drawn rectangle and its marker before the base class shuts down, so nothing of
    // it is left for the next activation.
    HideRulerMarker();
    corners.clear();
    CreateTool::Deactivate();
}

void HeightRectTool::RestoreCursor() { ShowCursor(CursorEntry()); }

void HeightRectTool::PickCursor(int x, int y) { PickGroundPoint(x, y, &snap, cursor); }

bool HeightRectTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickCursor(x, y);
    if (corners.empty())
        return false;
    // Index 1 exists because the first click stores two corners at once. The constrained point is
    // stored, so the marker, the overlay and the finished object all use the same rectangle.
    corners[1] = Constrain(corners[0], cursor);
    if (View* view = View::Current()) {
        view->SetRulerMarker(corners[0]);
        view->MoveRulerMarker(corners[1]);
    }
    return true;
}

bool HeightRectTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // A refused activation leaves the tool deaf to the design.
    if (!selectionSaved)
        return true;
    BeginCapture();
    // On the second click this updates only the cursor; the rectangle is finished with the corner
    // from the last mouse move.
    PickCursor(x, y);
    if (corners.empty())
        corners.assign(2, cursor);
    else if (corners.size() == 1)
        corners.push_back(Constrain(corners[0], cursor));
    else
        Finish();
    return true;
}

bool HeightRectTool::OnRButtonUp(int x, int y)
{
    if (!Tool::OnRButtonUp(x, y))
        Finish();
    return true;
}

bool HeightRectTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        if (!corners.empty())
            HideRulerMarker();
        // Both corners go together, since they were stored together. The key counts as handled
        // even when there was nothing to drop.
        corners.clear();
        return true;
    }
    if (key == VK_RETURN) {
        Finish();
        return true;
    }
    return false;
}

void HeightRectTool::Finish()
{
    // This return and the next keep the corners, so drawing can go on. Right after the first click
    // both corners are equal, their distance is 0, and finishing makes nothing.
    if (corners.size() < 2)
        return;
    // Two clicks closer than twice the pick distance are a slip of the mouse, not a rectangle.
    if (ToolScreenDistanceSq(corners[0], corners[1]) < ScaledPixelsSq(2 * kPickPixels))
        return;
    // Reads the corners, so it must come before they are cleared. They are cleared even when no
    // object is made.
    Object* made = CreateFromPoints();
    corners.clear();
    HideRulerMarker();
    if (!made)
        return;
    AddObject(made, GetPromptId());
}

void HeightRectTool::DrawOverlay(int pass)
{
    // A difference of more than 0.1 along either axis is enough to draw the rectangle; otherwise
    // only the cursor's sprite is shown.
    const bool band = corners.size() == 2 && (std::fabs(corners[1].x - corners[0].x) > 0.1f ||
                                              std::fabs(corners[1].z - corners[0].z) > 0.1f);
    if (!band) {
        DrawControlPointSprite(cursor, 0);
    } else {
        // Sorted so that the drag direction does not matter: corners at (10, 40) and (30, 20) give
        // x from 10 to 30 and z from 20 to 40.
        const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
        const float z0 = std::min(corners[0].z, corners[1].z), z1 = std::max(corners[0].z, corners[1].z);
        // The order matters for the side lengths below: from index 3 to 2 runs the side at x1,
        // from 2 to 1 the side at z1.
        std::vector<Vec3> rectangle = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
        for (Vec3& p : rectangle)
            p.y = GetGroundHeightAt(p);
        // Corners stay sharp: every control point has a zero tangent.
        const int sharp[4] = {0, 0, 0, 0};
        std::vector<Vec3> samples;
        SplinePoints(rectangle, sharp, samples, true, nullptr, SplineOnTerrain, kSamplesPerSide, false,
                     &GroundHeightForSplineMode);
        const View* view = View::Current();
        // Without settings or samples the outline is skipped, but the side lengths are still
        // drawn.
        if (const Settings* settings = Settings::Current(); settings && !samples.empty())
            DrawLineStrip(samples.data(), int(samples.size()), true,
                          view && view->currentView == 0 ? settings->PlanAddShapeColor : settings->AddShapeColor);
        // The lengths of the +x and +z sides.
        sculptor::DrawSideLengths({rectangle[3], rectangle[2], rectangle[1]}, 1.0f);
    }
    CreateTool::DrawOverlay(pass);
}

int AddHeightGridTool::GetClassId() const { return HeightGrid::kClassId; }

const PropList* AddHeightGridTool::GetDefaults() const { return &HeightGrid::DefaultProps(); }

// Squares first and clamps afterwards. Both sides share the same limits, so a square stays square:
// sides of 20 and 50 with a key held both become 50 and are then clamped alike. The signs put the
// result back on the side of the fixed corner where the mouse is.
Vec3 AddHeightGridTool::Constrain(const Vec3& fixed, const Vec3& moving) const
{
    float dx = std::fabs(moving.x - fixed.x), dz = std::fabs(moving.z - fixed.z);
    if (TheToolHost().KeyHeld(MK_SHIFT) || TheToolHost().KeyHeld(MK_CONTROL))
        dx = dz = std::max(dx, dz);
    dx = std::clamp(dx, HeightGrid::kMinSide, HeightGrid::kMaxSide);
    dz = std::clamp(dz, HeightGrid::kMinSide, HeightGrid::kMaxSide);
    return {fixed.x + float(DeadZoneSign(moving.x - fixed.x)) * dx, moving.y,
            fixed.z + float(DeadZoneSign(moving.z - fixed.z)) * dz};
}

Object* AddHeightGridTool::CreateFromPoints() const
{
    auto* grid = static_cast<HeightGrid*>(TheToolHost().CreateObject(HeightGrid::kClassId));
    // The grid gets its lowest corner first and its highest second, both at height 0, whichever
    // way the user dragged.
    if (grid)
        grid->InitFromCorners({std::min(corners[0].x, corners[1].x), 0, std::min(corners[0].z, corners[1].z)},
                              {std::max(corners[0].x, corners[1].x), 0, std::max(corners[0].z, corners[1].z)});
    return grid;
}

int AddHeightMapTool::GetClassId() const { return HeightMap::kClassId; }

const PropList* AddHeightMapTool::GetDefaults() const { return &HeightMap::DefaultProps(); }

Vec3 AddHeightMapTool::Constrain(const Vec3& fixed, const Vec3& moving) const { return SquareWhenHeld(fixed, moving); }

// Without a key the point passes through unchanged, and no size limits apply here. With one, the
// longer side wins: from (0, 0) to (30, -20) the corner moves to (30, -30).
Vec3 HeightRectTool::SquareWhenHeld(const Vec3& fixed, const Vec3& moving)
{
    if (!TheToolHost().KeyHeld(MK_SHIFT) && !TheToolHost().KeyHeld(MK_CONTROL))
        return moving;
    const float d = std::max(std::fabs(moving.x - fixed.x), std::fabs(moving.z - fixed.z));
    return {fixed.x + float(DeadZoneSign(moving.x - fixed.x)) * d, moving.y,
            fixed.z + float(DeadZoneSign(moving.z - fixed.z)) * d};
}

Object* AddHeightMapTool::CreateFromPoints() const
{
    auto* map = static_cast<HeightMap*>(TheToolHost().CreateObject(HeightMap::kClassId));
    // Unlike the grid, the map gets the corners in the order they were drawn and with their picked
    // heights.
    if (map)
        map->InitFromCorners(corners[0], corners[1]);
    return map;
}
