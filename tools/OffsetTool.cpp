/*
 * Turns a vertical drag or a typed length into one distance for the selected outlines. Both paths
 * write it into the OffsetObj records that NewTransformObj makes, and the records do the reshaping
 * when they are applied. Update also rechecks the selection and leaves for the select tool when an
 * object refuses the offset.
 */
#include "tools/OffsetTool.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "tools/OffsetDlg.h"
#include "tools/OffsetObj.h"
#include "tools/ToolMgr.h"

#include <cmath>

void OffsetTool::Update()
{
    TransformTool::Update();
    CheckSelection();
}

void OffsetTool::CheckSelection()
{
    for (Object* o : SelectedObjects())
        if (!o->HasState(Object::StateNoSelectAll) && !o->CanOffsetShape()) {
            ToolMgr::Switch(ToolMgr::kSelectTool, 0);
            return;
        }
}

std::unique_ptr<TransformObj> OffsetTool::NewTransformObj(Object* object) { return std::make_unique<OffsetObj>(object); }

void OffsetTool::UpdateTransformObj(TransformObj& record)
{
    WrapDragOrigin(dragOrigin);
    // Screen y grows downward, so a drag from 400 up to 380 gives +10.
    float d = float(dragOrigin[1] - cursorPos[1]) * 0.5f;
    if (std::fabs(d) < 0.1f)
        d = 0;
    distance = d;
    if (auto* offset = dynamic_cast<OffsetObj*>(&record))
        offset->distance = d;
}

int OffsetTool::KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list)
{
    OffsetDlg dialog;
    if (dialog.DoModal() != IDOK)
        return 0;
    const float d = dialog.Distance();
    // A distance of practically 0 counts as no entry, like leaving the dialog without OK.
    if (std::fabs(d) < 1e-5f)
        return 0;
    for (auto& r : list)
        if (auto* offset = dynamic_cast<OffsetObj*>(r.get()))
            offset->distance = d;
    return 1;
}

void OffsetTool::GetPivot(Vec3& out, Object* object) { out = object->GetScalePivot(); }

std::wstring OffsetTool::StatusText() const
{
    // The sign is dropped: 12 inward and 12 outward read the same.
    return LoadStr(6182) + L" = " + FormatValue(kValueLength, std::fabs(distance), 0);
}
