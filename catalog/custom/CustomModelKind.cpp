/*
 * Answers what depends on a custom model's kind from two constant tables, one for the photo
 * program and one for the rest. Names, folders, classes and tools are all read through one row
 * function, which picks the table by the running edition and turns an index outside it into the 3D
 * Accessory, so callers need no range check for these. Only the default-model setter changes
 * anything: it writes a saved model's path into the class defaults that new objects start from.
 */
#include "catalog/custom/CustomModelKind.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "objects/ClassIds.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {

struct CustomModelKindRow
{
    int nameId;
    // Ends in a backslash, because callers append the file name directly.
    const wchar_t* folder;
    // Kept apart from the default-model class: Baluster shows the Deck icon although no type takes
    // its model.
    int iconClassId;
    int defaultModelClassId; // 0: no type takes the model
    int tool;                // -1: no add tool
};

// One row per kind, by kind index; the indices are stored in the profile and never change.
constexpr CustomModelKindRow kCustomModelKindRows[CustomModelKinds::kCount] = {
    {6428, L"accessory\\Custom\\", ClassIds::Accessory, ClassIds::Accessory, 40},
    {8397, L"deck_fence\\baluster\\Custom\\", ClassIds::Deck, 0, -1},
    {6435, L"column\\Custom\\", ClassIds::Column, ClassIds::Column, 21},
    {6443, L"building\\door\\Custom\\", ClassIds::Door, ClassIds::Door, 18},
    {6448, L"deck_fence\\gate\\Custom\\", ClassIds::FenceGate, ClassIds::FenceGate, 23},
    {6449, L"fountain\\Custom\\", ClassIds::Fountain, ClassIds::Fountain, 59},
    {6432, L"building\\light\\Custom\\", ClassIds::BuildingLight, ClassIds::BuildingLight, 20},
    {6456, L"light\\Custom\\", ClassIds::Light, ClassIds::Light, 46},
    {8339, L"panelfence\\Custom\\", ClassIds::PanelFence, ClassIds::PanelFence, 24},
    {8340, L"panelfence\\gate\\Custom\\", ClassIds::PanelFenceGate, ClassIds::PanelFenceGate, 25},
    {7130, L"part\\Custom\\", ClassIds::PartObj, ClassIds::PartObj, 127},
    {6469, L"plant\\Custom\\", ClassIds::Plant, ClassIds::Plant, 43},
    {6529, L"pool\\accessory\\Custom\\", ClassIds::PoolAccessory, ClassIds::PoolAccessory, 55},
    {6528, L"pool\\light\\Custom\\", ClassIds::PoolLight, ClassIds::PoolLight, 54},
    {8307, L"road\\accessory\\Custom\\", ClassIds::RoadAccessory, ClassIds::RoadAccessory, 88},
    {6474, L"rock\\model\\Custom\\", ClassIds::Rock, ClassIds::Rock, 39},
    {10090, L"stoneedging\\Custom\\", ClassIds::StoneEdging, ClassIds::StoneEdging, 37},
    {8306, L"road\\light\\Custom\\", ClassIds::StreetLight, ClassIds::StreetLight, 89},
    {6484, L"waterfall\\Custom\\", ClassIds::Waterfall, ClassIds::Waterfall, 58},
    {6485, L"building\\window\\Custom\\", ClassIds::Window, ClassIds::Window, 19},
};

// The photo program's kinds, by kind index; any other index is the 3D Accessory (row 0 above).
constexpr CustomModelKindRow kZezavModelKindRows[2] = {
    {6536, L"accessory\\Custom\\", ClassIds::ZezavAccessory, ClassIds::ZezavAccessory, 131},
    {6550, L"light\\Custom\\", ClassIds::ZezavLight, ClassIds::ZezavLight, 132},
};

constexpr int kCustomModelPathRow = 13;

const CustomModelKindRow& CustomModelKindRowOf(CustomModelKind kind)
{
    // The same index means different things in the two programs: 1 is Light here and Baluster
    // below. An index such as 5 leaves the photo table altogether and reads row 0 of the twenty,
    // so its tool is 40 and not the photo Accessory's 131.
    if (TheEdition().photoWizards)
        return kind >= 0 && kind < 2 ? kZezavModelKindRows[kind] : kCustomModelKindRows[0];
    // Both -1 and 20 read row 0, so a missing choice never indexes outside the table.
    return kCustomModelKindRows[kind >= 0 && kind < CustomModelKinds::kCount ? kind : 0];
}

} // namespace

namespace CustomModelKinds {

// Loops over the kinds and checks of stored values must use this bound; kCount is the table's size
// whatever program runs.
CustomModelKind Count() { return TheEdition().photoWizards ? 2 : kCount; }
bool IsWallMounted(CustomModelKind kind)
{
    // The named constants index the table of twenty, so they are not compared in the photo
    // program, which numbers its kinds separately.
    return !TheEdition().photoWizards && (kind == kDoor || kind == kHouseLight || kind == kWindow);
}
bool IsPlant(CustomModelKind kind) { return !TheEdition().photoWizards && kind == kPlant; }
int NameId(CustomModelKind kind) { return CustomModelKindRowOf(kind).nameId; }
int DefaultModelClassId(CustomModelKind kind) { return CustomModelKindRowOf(kind).defaultModelClassId; }
int ToolIndex(CustomModelKind kind) { return CustomModelKindRowOf(kind).tool; }
const wchar_t* FolderText(CustomModelKind kind) { return CustomModelKindRowOf(kind).folder; }

} // namespace CustomModelKinds

std::wstring GetKindName(CustomModelKind kind) { return LoadStr(CustomModelKindRowOf(kind).nameId); }

// No separator is added between the two texts, so CustomDataFolder() has to end in a backslash
// itself.
std::wstring GetKindFolder(CustomModelKind kind) { return CustomDataFolder() + CustomModelKindRowOf(kind).folder; }

int GetKindClassId(CustomModelKind kind) { return CustomModelKindRowOf(kind).iconClassId; }

void SetKindDefaultModel(CustomModelKind kind, const std::wstring& modelPath)
{
    // Zero marks a kind without a default-model type, so it must leave here and not be searched
    // for as a class id.
    const int classId = CustomModelKindRowOf(kind).defaultModelClassId;
    if (classId == 0)
        return;
    for (const DefaultPropsEntry& entry : GetDefaultPropsRegistry()) {
        // An entry of the right class but without a table does not end the search; a later one of
        // that class may have it.
        if (entry.classId != classId || !entry.table)
            continue;
        if (Prop* row = entry.table->Find(kCustomModelPathRow))
            row->value = MakeRelativePath(modelPath);
        // The first entry with a table settles the search, even when that table has no model path
        // row and nothing was changed.
        return;
    }
}
