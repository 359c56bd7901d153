/*
 * Gives each selected object a rotation record and fills it from a drag or from the dialog. During
 * a drag the first record works out the shared angle and the later ones copy it, so the front
 * record has to be updated first. The overlay then shows that same angle.
 */
#include "tools/RotateTool.h"

#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "platform/window/MessageBox.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/MoveTool.h"
#include "tools/RotateDlg.h"

std::unique_ptr<TransformObj> RotateTool::NewTransformObj(Object* object)
{
    // Every object gets a plain record here, whatever its own factory would make.
    return std::make_unique<RotateObj>(object);
}

void RotateTool::UpdateTransformObj(TransformObj& record)
{
    auto* turn = dynamic_cast<RotateObj*>(&record);
    if (!turn)
        return;
    if (records.empty() || &record == records.front().get()) {
        int width = 1920;
        if (View* view = View::Current(); view && view->viewport)
            width = view->viewport->clientRect[2] - view->viewport->clientRect[0];
        // m_fresh is true only for the first computation after BeginTransform, then cleared.
        angle = RotationAngleFromDrag(cursorPos, dragOrigin, pivotPoint, firstHit, currentHit, dragPlane, m_fresh,
                                      width);
        m_fresh = false;
    }
    turn->angleChange = angle;
}

int RotateTool::KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list)
{
    RotateDlg dialog;
    if (dialog.DoModal() != IDOK)
        return 0;
    const float typed = dialog.Angle();
    // The typed angle is stored negated: 90 degrees is written as about -1.571 radians.
    for (auto& r : list)
        if (auto* turn = dynamic_cast<RotateObj*>(r.get()))
            turn->angleChange = -typed;
    return 1;
}

void RotateTool::GetPivot(Vec3& out, Object* object) { out = object->GetRotatePivot(); }

void RotateTool::DrawOverlay(int pass)
{
    TransformTool::DrawOverlay(pass);
    if (!transforming || records.empty())
        return;
    // A rectangle with minX above maxX is empty, so no handle is drawn around it.
    if (selectionRect.minX <= selectionRect.maxX)
        gizmo.DrawRotateHandle(pivotPoint, selectionRect, true, true, firstHit, currentHit);
    ShowAngleStatus(angle);
}
