/*
 * Turns a vertical drag or a typed factor into a scaling about the pivot.
 */
#include "tools/SubScaleTool.h"

#include "platform/window/MessageBox.h"
#include "tools/MoveTool.h"
#include "tools/ScaleDlg.h"

#include <algorithm>
#include <cmath>

Mat4 SubScaleTool::ComputeTransform()
{
    // Screen y grows downwards, so dragging up enlarges: 75 pixels up give 2, 30 down give 0.6. At
    // 150 down the factor is -1, shown as 0.1 and applied as 0.01, so points never mirror or
    // collapse.
    const float factor = 1.0f + float(dragOrigin[1] - cursorPos[1]) / kDoublingPixels;
    shownFactor = std::max(factor, kMinShown);
    const float applied = std::max(factor, kMinApplied);
    statusText = ShowScaleStatus(shownFactor);
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, applied, applied, applied);
    return AboutPivot(pivotPoint, scale);
}

bool SubScaleTool::KeyboardEntry(RecordList& list)
{
    (void)list;
    ScaleDlg dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    const float factor = dialog.Factor();
    if (std::fabs(factor - 1.0f) < 1e-5f)
        return false;
    ComputePivot();
    // A typed scale keeps the points' heights.
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, factor, 1.0f, factor);
    FillAfterCopies(AboutPivot(pivotPoint, scale));
    return true;
}

