/*
 * Compares the model files of the selected objects and lets the model row offer material editing
 * only when they all match. Create refreshes once after the base panel exists, and the materials
 * command then opens one dialog for the whole selection.
 */
#include "zezav/ZezavAccessoryPropDlg.h"

#include "catalog/ModelOptionsButton.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "ui/UIModel.h"
#include "zezav/ZezavAccessory.h"

void ZezavAccessoryPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void ZezavAccessoryPropDlg::Refresh()
{
    PropDlg::Refresh();
    const std::vector<Object*> selection = Selection();
    UIControl* modelRow = FindControl(13);
    if (!modelRow || selection.empty())
        return;
    bool same = true;
    std::wstring first;
    // Stops at the first mismatch. An object without a model counts as an empty path, so two such
    // objects match each other but not one with a model.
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

void ZezavAccessoryPropDlg::OnControlChanged(int id)
{
    if (id == ZezavAccessory::kMaterialsCode && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
}
