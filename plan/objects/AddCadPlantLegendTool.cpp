/*
 * Supplies the placing tool with the plant legend's class id, default table, defaults panel and
 * preview setup. GetDefaults initialises the table before handing it out, and the panel takes its
 * table from there.
 */
#include "plan/objects/AddCadPlantLegendTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadPlantLegendPropDlg.h"

#include <memory>
#include <string>

int AddCadPlantLegendTool::GetClassId() const { return CadPlantLegend::kClassId; }

const PropList* AddCadPlantLegendTool::GetDefaults() const
{
    CadPlantLegend::InitDefaultProps();
    return &CadPlantLegend::DefaultProps();
}

void AddCadPlantLegendTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<CadPlantLegendPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

// The cast is unchecked: preview must be a CadPlantLegend, the class GetClassId names.
void AddCadPlantLegendTool::UpdatePreview(const Vec3& point) { static_cast<CadPlantLegend*>(preview)->Setup(point); }
