/*
 * Opens the plant label's defaults panel and adds each finished label to the plan. Drawing the
 * leader belongs to the base template, which hands the label over through FinishLabel.
 */
#include "plan/objects/AddCadPlantLabelTool.h"

#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "plan/objects/CadPlantLabelPropDlg.h"

#include <memory>

AddCadPlantLabelTool::~AddCadPlantLabelTool() = default;

void AddCadPlantLabelTool::OpenDefaultsPanel()
{
    // Initialising comes first, since the panel is given the address of this table.
    CadPlantLabel::InitDefaultProps();
    auto panel = std::make_unique<CadPlantLabelPropDlg>();
    panel->InitForDefaults(&CadPlantLabel::DefaultProps(), CadPlantLabel::kClassId, -1, -1, CadPlantLabel::kToggleRow,
                           CadPlantLabel::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadPlantLabelTool::FinishLabel(CadPlantLabel* made)
{
    // A placed label draws over the plan objects already there.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        made->SetRenderPriority(scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass));
    // Without an open design the label keeps the priority it came with and is still added.
    AddObject(made, kCommandId);
}
