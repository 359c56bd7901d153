#include "plan/objects/AddCadOleTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadOle.h"
#include "plan/objects/CadOlePropDlg.h"
#include "render/OleItem.h"

#include <memory>
#include <string>

int AddCadOleTool::GetClassId() const { return CadOle::kClassId; }

const PropList* AddCadOleTool::GetDefaults() const
{
    CadOle::InitDefaultProps();
    return &CadOle::DefaultProps();
}

void AddCadOleTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<CadOlePropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

bool AddCadOleTool::Activate()
{
    if (!CreateTool::Activate())
        return false;
    // No program here makes embedded documents: nothing can be inserted, so the tool gives the
    // selection back and the previous tool stays current.
    RemovePreviewObjects();
    if (selectionSaved)
        RestoreSelection();
    selectionSaved = false;
    return false;
}

void AddCadOleTool::UpdatePreview(const Vec3& point)
{
    static_cast<CadOle*>(preview)->SetupFromDefaults(nullptr, point);
}
