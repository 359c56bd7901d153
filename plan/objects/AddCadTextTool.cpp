/*
 * Places a plan text that is set up from default rows and then has its wording asked for through
 * TakeText. The preview shows a stock string until then. The panel edits the table from
 * GetDefaults, while the preview reads the one from PlacementDefaults, which a derived tool can
 * replace on its own.
 */
#include "plan/objects/AddCadTextTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadText.h"
#include "plan/objects/CadTextPropDlg.h"
#include "core/StringTable.h"
#include "plan/dimensions/DimensionRows.h"
#include "render/RenderHost.h"

#include <memory>
#include <string>

int AddCadTextTool::GetClassId() const { return CadText::kClassId; }

const PropList* AddCadTextTool::GetDefaults() const
{
    CadText::InitDefaultProps();
    return &CadText::DefaultProps();
}

void AddCadTextTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<CadTextPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadTextTool::UpdatePreview(const Vec3& point)
{
    auto* text = static_cast<CadText*>(preview);
    const PropList& rows = PlacementDefaults();
    using namespace dimension;
    const std::wstring* face = Row(rows, 14);
    const std::wstring* colour = Row(rows, 21);
    // Missing rows do not stop the setup: without a face the font lookup gets an empty name, and
    // without a colour the text is opaque white.
    text->Setup(point, StringTable::Text(10142), TheRenderHost().FindFontOrDefault(face ? *face : std::wstring()),
                StyleFlagsOfRow(rows, 16), colour ? ReadColor(*colour) : 0xFFFFFFFFu, RowNumber(rows, 17),
                RowNumber(rows, 18), RowInt(rows, 15), RowNumber(rows, 19), RowNumber(rows, 20));
}

bool AddCadTextTool::TakeText(Object& object) { return AskRichText(object, 13); }
