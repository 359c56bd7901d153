/*
 * Supplies the accessory tool with the sprinkler head's class id, defaults and panel.
 */
#include "lights/AddSprinklerHeadTool.h"

#include "lights/SprinklerHead.h"
#include "lights/SprinklerHeadPropDlg.h"

int AddSprinklerHeadTool::GetClassId() const { return SprinklerHead::kClassId; }

const PropList* AddSprinklerHeadTool::GetDefaults() const
{
    SprinklerHead::InitClassDefaults();
    return &SprinklerHead::DefaultProps();
}

std::unique_ptr<PropDlg> AddSprinklerHeadTool::NewDefaultsPanel() const
{
    return std::make_unique<SprinklerHeadPropDlg>();
}

void AddSprinklerHeadTool::PlacePreview(const Vec3& point)
{
    // The defaults are applied anew at each point; a preview that is null or of another class is
    // left alone.
    if (auto* head = dynamic_cast<SprinklerHead*>(preview))
        head->ApplyDefaults(point);
}
