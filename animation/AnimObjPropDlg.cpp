#include "animation/AnimObjPropDlg.h"

#include "animation/AnimObj.h"
#include "objects/DesignHost.h"

std::unique_ptr<AnimObjPropDlg> AnimObjPropDlg::ForDefaults()
{
    AnimObj::InitDefaultProps();
    auto panel = std::make_unique<AnimObjPropDlg>();
    panel->InitForDefaults(&AnimObj::DefaultProps(), AnimObj::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<AnimObjPropDlg> AnimObjPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<AnimObjPropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

bool AnimObjPropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    for (Object* object : Selection())
        if (!object->IsKindOf(AnimObj::kClassId) || !static_cast<AnimObj*>(object)->UsePath)
            supported = false;
    return supported && TheDesignHost().EditPointsMode();
}
