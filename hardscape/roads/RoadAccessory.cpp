/*
 * Derives a road accessory's property rows from the base accessory's: row 11 is dropped, row 13
 * becomes a model row on the road accessory folder, and the rest pass through unchanged.
 * InitDefaultProps does this once for the class defaults and ListProperties does it for a placed
 * object. DefaultProps returns an empty table until InitDefaultProps has run.
 */
#include "hardscape/roads/RoadAccessory.h"

#include "catalog/AccessoryPropDlg.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {

constexpr int kRoadModelRowType = 6;
constexpr int kRoadAccessoryText = 8307; // "Road Accessory"

Prop RoadModelRow(const std::wstring& path, int flag)
{
    return Prop(13, path, kRoadModelRowType, StringTable::Text(6329), RoadAccessory::kModelFolder,
                StringTable::Text(8106), RoadAccessory::kClassId, flag);
}

} // namespace

PropList& RoadAccessory::DefaultProps()
{
    static PropList table;
    return table;
}

void RoadAccessory::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, so repeated calls are harmless.
    if (!table.empty())
        return;
    // The base table has to be filled first, or the loop below would have no rows to copy.
    Accessory::InitDefaultProps();
    table.Set(Prop(26, FormatWithText(StringTable::Text(6438), StringTable::Text(kRoadAccessoryText)), 0, {}, {}, {},
                   0, 0));
    for (const Prop& row : Accessory::DefaultProps()) {
        if (row.id == 11)
            continue;
        table.Set(row.id == 13 ? RoadModelRow(kDefaultModel, 0) : row);
    }
    RegisterDefaultProps(kClassId, table);
}

void RoadAccessory::ListProperties(PropList& list) const
{
    // A list that already holds rows gets no second title.
    if (list.empty())
        list.Set(Prop(26, FormatWithText(L"%s", StringTable::Text(kRoadAccessoryText)), 0, {}, {}, {}, 0, 0));
    // The base writes to a separate list so that its rows can be filtered before they reach the
    // caller's.
    PropList own;
    Accessory::ListProperties(own);
    for (const Prop& row : own) {
        if (row.id == 11)
            continue;
        list.Set(row.id == 13 ? RoadModelRow(StripPathOptions(ModelPath()), kMaterialButtonId) : row);
    }
}

std::unique_ptr<PropDlg> RoadAccessory::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<RoadAccessoryPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring RoadAccessory::GetDescription(int& nameId) const
{
    // The base call comes first because it may set nameId, which is then replaced; its returned
    // text is dropped.
    Accessory::GetDescription(nameId);
    nameId = kRoadAccessoryText;
    return GetResourceName();
}

void RoadAccessory::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(7238, 8207, GetModel(), 1.0f, 0);
}
