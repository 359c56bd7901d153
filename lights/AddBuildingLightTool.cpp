/*
 * Hangs a BuildingLight using the class's one default list: the panel is opened on it and each
 * preview move reads it again.
 */
#include "lights/AddBuildingLightTool.h"

#include "document/DocumentHost.h"
#include "lights/BuildingLight.h"

#include <memory>

int AddBuildingLightTool::GetClassId() const { return BuildingLight::kClassId; }

const PropList* AddBuildingLightTool::GetDefaults() const
{
    BuildingLight::InitDefaultProps();
    return &BuildingLight::DefaultProps();
}

void AddBuildingLightTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<BuildingLightPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddBuildingLightTool::MovePreview(int x, int y)
{
    // A null preview or one of another class fails the cast, and the move does nothing.
    auto* light = dynamic_cast<BuildingLight*>(preview);
    if (!light)
        return;
    // The defaults panel may have changed since the last move.
    if (const PropList* defaults = GetDefaults())
        light->TakeDefaults(light->GetPosition(), *defaults);
    // Placing comes last, since TakeDefaults is given the light's old position.
    PlacePreviewOnWall(x, y);
}
