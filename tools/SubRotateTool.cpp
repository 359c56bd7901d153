/*
 * Turns a drag or a typed angle into a rotation about the vertical line through the pivot, for the
 * base to apply to the records. The drag angle is cached with the program time at which it was
 * computed, so repeated calls in one frame agree. Activate hides the scene's point handles and
 * Deactivate shows them again.
 */
#include "tools/SubRotateTool.h"

#include "core/MathConst.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/MoveTool.h"
#include "tools/RotateDlg.h"

#include <cmath>

bool SubRotateTool::Activate()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->ShowPointHandles = false;
    angle = 0;
    m_angleStamp = -1;
    return SubTransformTool::Activate();
}

void SubRotateTool::Deactivate()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->ShowPointHandles = true;
    EndCapture();
}

Mat4 SubRotateTool::ComputeTransform()
{
    // Once a frame: every record of a step turns by the same angle.
    const double now = TheRenderHost().ProgramTime();
    if (m_fresh || now != m_angleStamp) {
        // The viewport's width scales the drag; 1920 serves when there is none.
        int width = 1920;
        if (View* view = View::Current(); view && view->viewport)
            width = view->viewport->clientRect[2] - view->viewport->clientRect[0];
        angle = RotationAngleFromDrag(cursorPos, dragOrigin, pivotPoint, firstHit, currentHit, dragPlane, m_fresh,
                                      width);
        m_fresh = false;
        m_angleStamp = now;
    }
    statusText = ShowAngleStatus(angle);
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, angle);
    return AboutPivot(pivotPoint, turn);
}

bool SubRotateTool::KeyboardEntry(RecordList& list)
{
    (void)list;
    RotateDlg dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    const float typed = dialog.Angle();
    if (std::fabs(typed) < 1e-5f)
        return false;
    // AboutPivot needs the pivot of the present selection, so it is computed before the matrix.
    ComputePivot();
    Mat4 turn = kIdentityMatrix;
    // Typed angles count in the opposite direction to Mat4RotateY, hence the minus.
    Mat4RotateY(turn, -typed);
    FillAfterCopies(AboutPivot(pivotPoint, turn));
    return true;
}

void SubRotateTool::DrawOverlay(int pass)
{
    SubTransformTool::DrawOverlay(pass);
    if (transforming && !records.empty())
        gizmo.DrawRotateHandle(pivotPoint, Rect2{0, 0, 100, 100}, true, true, firstHit, currentHit);
}
