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
    // A locked or hidden class or layer warns as for every placement tool.
    if (RefusesActivation())
        return false;
    // No program here makes embedded documents: there is no insert-object dialog, so the
    // preview the activation would go on to ask for never comes. The tool fails before its
    // defaults panel opens or the selection is cleared; the previous tool stays current with
    // its own panel.
    return false;
}

void AddCadOleTool::UpdatePreview(const Vec3& point)
{
    static_cast<CadOle*>(preview)->SetupFromDefaults(nullptr, point);
}
