/*
 * Derives the column's property rows from the accessory's, once for the class default table and
 * again for each live listing. Both passes drop the terrain alignment row and swap the model row
 * for one that opens on the column folder. The default table is filled on the first call and
 * registered under the class id, while live rows are built anew on each request.
 */
#include "hardscape/buildings/Column.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {
enum RowType { kTitleType = 0, kModelType = 6 };
// The ids are compared with those of the accessory's rows; if they stopped matching, the alignment
// row would slip through and the model row would not be swapped.
constexpr int kModelRow = 13, kAlignRow = 15, kTitleRow = 26;
constexpr int kBuildingCategory = 6064;
} // namespace

Column::Column(const ObjectHandle& handle) : Accessory(handle) { softMaxSize = kSoftMaxSize; }

PropList& Column::DefaultProps()
{
    static PropList table;
    return table;
}

void Column::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The accessory registers first because the loop below copies out of its table.
    Accessory::RegisterDefaults();
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, kTypeNameId), kTitleType, {}, {}, {}, 0, 0));
    for (const Prop& row : Accessory::DefaultProps()) {
        // A column stands upright whatever the ground does.
        if (row.type == kTitleType || row.id == kAlignRow)
            continue;
        if (row.id == kModelRow)
            table.Set(Prop(kModelRow, kDefaultColumn, kModelType, L"Model", kColumnFolder, LoadStr(kFolderCaptionId),
                           kClassId, 0));
        else
            table.Set(row);
    }
    RegisterDefaultProps(kClassId, table);
}

void Column::GetProps(PropList& list) const
{
    if (list.empty())
        list.Set(Prop(kTitleRow, LoadStringWithArg(6445, kTypeNameId), kTitleType, {}, {}, {}, 0, 0));
    PropList rows;
    Accessory::ListProperties(rows);
    for (const Prop& row : rows) {
        if (row.id == kAlignRow || (row.type == kTitleType && row.id != kTitleRow))
            continue;
        // The live row carries the object's own model path, where the default table has the stock
        // column.
        if (row.id == kModelRow)
            list.Set(Prop(kModelRow, ModelPath(), kModelType, L"Model", kColumnFolder, LoadStr(kFolderCaptionId),
                          ClassId(), kMaterialButtonId));
        else
            list.Set(row);
    }
}

std::unique_ptr<PropDlg> Column::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ColumnPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring Column::Describe(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}

void Column::AddMaterialListRows()
{
    // With no design open, nothing is listed.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(kBuildingCategory, kTypeNameId, GetModel(), 1.0f, 0);
}
