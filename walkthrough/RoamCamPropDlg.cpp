#include "walkthrough/RoamCamPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/UIRoamCam.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamCamWin.h"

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

void RoamCamPropDlg::Refresh()
{
    auto* row = dynamic_cast<UIRoamCam*>(FindControl(kPreviewRow));
    if (auto* preview = row ? dynamic_cast<RoamCamWin*>(row->preview.get()) : nullptr) {
        const std::vector<Object*> selection = Selection();
        RoamCam* path = selection.size() == 1 && selection[0] && selection[0]->ClassId() == RoamCam::kClassId
                            ? static_cast<RoamCam*>(selection[0])
                            : nullptr;
        preview->cameraPath = path;
        preview->frameIndex = -1;
        if (path) {
            const int viewpoint = path->CurrentViewpoint();
            path->PlaceMarker(viewpoint);
            preview->frameIndex = path->FrameForViewpoint(viewpoint);
        }
        preview->Invalidate();
        row->Invalidate();
    }
    ShapePropDlg::Refresh();
}
