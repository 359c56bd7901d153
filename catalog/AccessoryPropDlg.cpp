/*
 * Keeps the angle rows and the material button in step with the selection, and passes a press of
 * that button on to the design host with the selected objects.
 */
#include "catalog/AccessoryPropDlg.h"

#include "catalog/Accessory.h"
#include "catalog/ModelOptionsButton.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "ui/UIModel.h"

void AccessoryPropDlg::Create(Wnd* frame)
{
    // The base call comes first because Refresh looks the controls up by id.
    PropDlg::Create(frame);
    Refresh();
}

void AccessoryPropDlg::Refresh()
{
    PropDlg::Refresh();
    UIControl* modelRow = FindControl(13);
    if (FindControl(21) && FindControl(23) && FindControl(15)) {
        // 1 is the cleared state: a checked or mixed box leaves the two angles to the terrain.
        EnableIfChecked(15, 21, 21, 1);
        EnableIfChecked(15, 23, 23, 1);
    }
    const std::vector<Object*> selection = Selection();
    if (!modelRow || selection.empty())
        return;
    bool same = true;
    std::wstring first;
    // The loop stops at the first path that differs. Case is ignored, and an object without a
    // model counts as an empty path, so it doesn't match one that shows a file.
    for (size_t i = 0; i < selection.size() && same; ++i) {
        std::vector<Model*> models;
        selection[i]->GetModels(models);
        const std::wstring path = models.empty() || !models.front() ? std::wstring() : models.front()->GetPath();
        if (i == 0)
            first = path;
        else
            same = CompareNoCase(first, path) == 0;
    }
    m_materialsOffered = same;
    if (auto* row = dynamic_cast<UIModel*>(modelRow); row && row->options)
        row->options->materialsOffered = same && row->materialsId != 0;
}

void AccessoryPropDlg::OnControlChanged(int id)
{
    if (id == Accessory::kMaterialButtonId && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
}
