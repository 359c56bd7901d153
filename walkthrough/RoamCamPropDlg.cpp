#include "walkthrough/RoamCamPropDlg.h"

#include "objects/properties/PropList.h"
#include "walkthrough/RoamCam.h"

RoamCamPropDlg::RoamCamPropDlg() = default;

RoamCamPropDlg::RoamCamPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<RoamCamPropDlg> RoamCamPropDlg::ForDefaults()
{
    RoamCam::InitDefaultProps();
    auto panel = std::make_unique<RoamCamPropDlg>();
    panel->InitForDefaults(&RoamCam::DefaultProps(), RoamCam::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}
