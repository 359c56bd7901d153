/*
 * Supplies the placing tool with the 3D text's class id, defaults, panel and preview, and asks for
 * the wording through TakeText. The panel edits the same shared table that GetDefaults returns.
 */
#include "plan/objects/AddTextTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/Text.h"
#include "plan/objects/TextPropDlg.h"

#include <memory>
#include <string>

int AddTextTool::GetClassId() const { return Text::kClassId; }

const PropList* AddTextTool::GetDefaults() const
{
    Text::InitDefaultProps();
    return &Text::DefaultProps();
}

void AddTextTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<TextPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

// Only the point is passed on; the other settings are left to the text's own SetupFromDefaults.
void AddTextTool::UpdatePreview(const Vec3& point) { static_cast<Text*>(preview)->SetupFromDefaults(point); }

bool AddTextTool::TakeText(Object& object) { return AskRichText(object, 13); }
