/*
 * Places a photo light from its class defaults: the tool supplies the class id, the defaults table
 * and its panel, and sets the preview up at each point it is given.
 */
#include "zezav/AddZezavLightTool.h"

#include "document/DocumentHost.h"
#include "zezav/ZezavLight.h"
#include "zezav/ZezavLightPropDlg.h"

int AddZezavLightTool::GetClassId() const { return ZezavLight::kClassId; }

const PropList* AddZezavLightTool::GetDefaults() const
{
    ZezavLight::InitDefaultProps();
    return &ZezavLight::DefaultProps();
}

void AddZezavLightTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavLightPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddZezavLightTool::PlacePreview(const Vec3& point)
{
    // The cast gives null for no preview or one of another class, and the call then does nothing.
    if (auto* light = dynamic_cast<ZezavLight*>(preview))
        light->Setup(point);
}
