/*
 * Gives the photo text the plan text's property rows with its own title and height row.
 * InitDefaultProps copies CadText's defaults into a separate table, while GetProps lets CadText
 * list the current values and then puts the height row over its own.
 */
#include "zezav/ZezavText.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "zezav/ZezavTextPropDlg.h"

namespace {

constexpr int kZtTitleType = 0;

std::wstring ZtTitle(int formatId)
{
    return FormatWithText(StringTable::Text(uint32_t(formatId)), StringTable::Text(6540));
}

} // namespace

Prop ZezavText::HeightRow(float height)
{
    return Prop::MakeFloat(kHeightRow, 0, height, 0, 1.0f, kMaxPhotoHeight, StringTable::Text(6303));
}

PropList& ZezavText::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavText::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // CadText's table must be filled before the loop copies it.
    CadText::InitDefaultProps();
    for (const Prop& row : CadText::DefaultProps()) {
        if (row.id == 11 && row.type == kZtTitleType)
            table.Set(Prop(11, ZtTitle(6438), kZtTitleType, {}, {}, {}, 0, 0));
        else if (row.id == kHeightRow)
            table.Set(HeightRow(kDefaultHeight));
        else
            table.Set(row);
    }
    RegisterDefaultProps(kClassId, table);
}

void ZezavText::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, ZtTitle(6445), kZtTitleType, {}, {}, {}, 0, 0));
    CadText::ListProperties(props);
    // Set after CadText's listing, so that this row wins; if CadText listed no such row, none is
    // added.
    if (props.Find(kHeightRow))
        props.Set(HeightRow(Height));
}

std::unique_ptr<PropDlg> ZezavText::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavTextPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}
