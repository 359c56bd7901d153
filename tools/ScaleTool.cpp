/*
 * Gives each selected object a scale record and fills it from a vertical drag or the dialog. Both
 * paths store the change relative to full size, not the factor itself. The drag also keeps its
 * factor for the status display.
 */
#include "tools/ScaleTool.h"

#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "platform/window/MessageBox.h"
#include "tools/MoveTool.h"
#include "tools/ScaleDlg.h"

#include <algorithm>

std::unique_ptr<TransformObj> ScaleTool::NewTransformObj(Object* object)
{
    // Every object gets a plain record here, whatever its own factory would make.
    return std::make_unique<ScaleObj>(object);
}

void ScaleTool::UpdateTransformObj(TransformObj& record)
{
    auto* scale = dynamic_cast<ScaleObj*>(&record);
    if (!scale)
        return;
    WrapDragOrigin(dragOrigin);
    // 300 pixels up add 400 percent: 75 double the size.
    factor = std::max(kMinFactor, float(dragOrigin[1] - cursorPos[1]) / 300.0f * 400.0f / 100.0f + 1.0f);
    // 150 pixels up give factor 3 and a change of 2; 75 down would give 0, so kMinFactor holds it
    // at 0.01.
    const float d = factor - 1.0f;
    scale->scaleChange = {d, d, d};
}

int ScaleTool::KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list)
{
    ScaleDlg dialog;
    if (dialog.DoModal() != IDOK)
        return 0;
    // 250 percent gives 1.5, and 100 percent gives 0, no change.
    const float x = dialog.Factor() - 1.0f;
    for (auto& r : list)
        if (auto* scale = dynamic_cast<ScaleObj*>(r.get()))
            scale->scaleChange = {x, x, x};
    return 1;
}

void ScaleTool::GetPivot(Vec3& out, Object* object) { out = object->GetScalePivot(); }

void ScaleTool::DrawOverlay(int pass)
{
    TransformTool::DrawOverlay(pass);
    if (dragStarted && !records.empty())
        ShowScaleStatus(factor);
}
