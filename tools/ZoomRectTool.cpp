/*
 * Turns a left-button drag into a box on the ground and fits the view to it. The press starts the
 * capture, the overlay draws the rectangle while it lasts, and the release converts two opposite
 * corners through pick rays. A press or release that the base tool has already handled goes no
 * further.
 */
#include "tools/ZoomRectTool.h"

#include "core/Box3.h"
#include "core/Rect2.h"
#include "render/SceneRenderer.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/ToolScreen.h"
#include "tools/ToolTable.h"

#include <algorithm>

void ZoomRectTool::RestoreCursor() { ShowCursor(kZoomCursor); }

int ZoomRectTool::GetPromptId() const { return ToolCommandId(index); }

void ZoomRectTool::Update()
{
    // Only the keys: the rectangle follows the cursor after the camera moved.
    if (ScrollByKeys())
        OnMouseMove(cursorPos[0], cursorPos[1]);
}

bool ZoomRectTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!capturing)
        BeginCapture();
    return true;
}

void ZoomRectTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    const View* view = CurrentView();
    if (!capturing || navMode != kNavNone || !view || !view->viewport)
        return;
    DrawRubberBand(dragOrigin, cursorPos);
}

void ZoomRectTool::DragRect(int rect[4]) const
{
    // Sorts the corners, so a drag may run in any direction: from (300, 200) to (100, 250) gives
    // 100, 200, 300, 250.
    rect[0] = std::min(dragOrigin[0], cursorPos[0]);
    rect[1] = std::min(dragOrigin[1], cursorPos[1]);
    rect[2] = std::max(dragOrigin[0], cursorPos[0]);
    rect[3] = std::max(dragOrigin[1], cursorPos[1]);
}

bool ZoomRectTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    if (!capturing)
        return false;
    // Ends the capture before the view is checked, so that it is released even when there is no
    // view to zoom.
    EndCapture();
    View* view = CurrentView();
    if (!view)
        return true;
    int rect[4];
    DragRect(rect);
    // The ground under the lower-left and upper-right corners.
    const int corners[2][2] = {{rect[0], rect[3]}, {rect[2], rect[1]}};
    Vec3 ground[2];
    for (int i = 0; i < 2; ++i) {
        Vec3 farPoint{};
        view->GetPickRay(corners[i], ground[i], farPoint);
    }
    // Sorted again, since screen and ground axes need not run the same way. Only x and z of each
    // ray's first point count; the box is flat at height 0.
    const Box3 box{std::min(ground[0].x, ground[1].x), 0, std::min(ground[0].z, ground[1].z),
                   std::max(ground[0].x, ground[1].x), 0, std::max(ground[0].z, ground[1].z)};
    view->ZoomToBox(box, true);
    return true;
}
