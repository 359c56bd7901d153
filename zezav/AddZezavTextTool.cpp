/*
 * Points the inherited text tool at the photo text class: its class id, its own defaults table,
 * filled before use, and the panel that edits that table in place.
 */
#include "zezav/AddZezavTextTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "zezav/ZezavText.h"
#include "zezav/ZezavTextPropDlg.h"

#include <memory>

int AddZezavTextTool::PreviewClassId() const { return ZezavText::kClassId; }

const PropList& AddZezavTextTool::PlacementDefaults() const
{
    ZezavText::InitDefaultProps();
    return ZezavText::DefaultProps();
}

void AddZezavTextTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavTextPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(&PlacementDefaults()), ZezavText::kClassId);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}
