/*
 * Redirects the photo picture tool to the plant class: the inherited preview code asks for the
 * class id and defaults through virtual calls, so replacing these is enough to place plants.
 */
#include "zezav/AddZezavPlantTool.h"

#include "document/DocumentHost.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavPlantPropDlg.h"

int AddZezavPlantTool::GetClassId() const
{
    return ZezavPlant::kClassId;
}

const PropList* AddZezavPlantTool::GetDefaults() const
{
    ZezavPlant::InitDefaultProps();
    return &ZezavPlant::DefaultProps();
}

void AddZezavPlantTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavPlantPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId(), -1, -1,
                           ZezavShape::kEditPointsRow, ZezavShape::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}
