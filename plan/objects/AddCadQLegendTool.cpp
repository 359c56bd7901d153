/*
 * Supplies the placing tool with the product legend's class id, defaults, panel and preview setup.
 * The panel works on the class's shared table, which GetDefaults initialises before returning it.
 */
#include "plan/objects/AddCadQLegendTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/print/CadQLegend.h"
#include "plan/print/CadQLegendPropDlg.h"

#include <memory>
#include <string>

int AddCadQLegendTool::GetClassId() const { return CadQLegend::kClassId; }

const PropList* AddCadQLegendTool::GetDefaults() const
{
    CadQLegend::InitDefaultProps();
    return &CadQLegend::DefaultProps();
}

void AddCadQLegendTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<CadQLegendPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

// The cast is unchecked, so preview must be of the class that GetClassId names.
void AddCadQLegendTool::UpdatePreview(const Vec3& point) { static_cast<CadQLegend*>(preview)->Setup(point); }
