/*
 * Specialises an accessory into a part with its own property rows, model folder and panel.
 * InitDefaultProps builds the class-wide table of defaults from the accessory's rows, while
 * ListProperties reports the current values of one object. Both use id 13 for the model row and 26
 * for the title, so the two lists have to stay in step.
 */
#include "catalog/PartObj.h"

#include "catalog/AccessoryPropDlg.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {
enum RowType { kTitleRow = 0, kNumberRow = 4, kModelRow = 6 };
constexpr int kLengthUnits = 1;
} // namespace

PartObj::PartObj(const ObjectHandle& handle) : Accessory(handle)
{
    SetStateBits(StateMaterialList, false);
    softMaxSize = 360.0f;
}

PropList& PartObj::DefaultProps()
{
    static PropList table;
    return table;
}

void PartObj::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the work is done, so repeated calls are harmless. The accessory
    // defaults are registered before the loop below reads them.
    if (!table.empty())
        return;
    Accessory::RegisterDefaults();
    table.Set(Prop(26, LoadStringWithArg(6438, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    for (const Prop& row : Accessory::DefaultProps()) {
        if (row.type == kTitleRow)
            continue;
        // The accessory's model row is swapped for one with the part's default model and folder.
        // Its last argument is 0 here, where ListProperties passes kMaterialButtonId.
        if (row.id == 13)
            table.Set(Prop(13, kDefaultPart, kModelRow, L"Model", kPartFolder, LoadStr(kFolderCaptionId), kClassId, 0));
        else
            table.Set(row);
    }
    RegisterDefaultProps(kClassId, table);
}

void PartObj::ListProperties(PropList& list) const
{
    // A title is added only to an empty list, so a caller that has already put in its own keeps
    // it.
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    Accessory::ListProperties(list);
    // The ids do not follow the axes in order: 18 is x, 20 is z and 19 is y.
    list.Set(Prop::MakeFloat(18, kLengthUnits, size.x, 2, minSize, maxSize, L"Width", minSize, softMaxSize));
    list.Set(Prop::MakeFloat(20, kLengthUnits, size.z, 2, minSize, maxSize, L"Depth", minSize, softMaxSize));
    list.Set(Prop::MakeFloat(19, kLengthUnits, size.y, 2, minSize, maxSize, L"Height", minSize, softMaxSize));
    list.Set(Prop(13, ModelPath(), kModelRow, L"Model", kPartFolder, LoadStr(kFolderCaptionId), ClassId(),
                  kMaterialButtonId));
}

std::unique_ptr<PropDlg> PartObj::NewPropDlg(const std::vector<Object*>& selection) const
{
    // The panel is filled from the selection before it is handed over, and the caller owns it.
    auto panel = std::make_unique<PartPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring PartObj::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}
