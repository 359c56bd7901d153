/*
 * Turns the overlay's property rows into a decal's, both for the class defaults and for a placed
 * decal. DecalRows does the filtering for both callers, which differ in whether they impose the
 * decal's default picture and size or keep the values already in the rows. InitDefaultProps has to
 * run before DefaultProps holds anything.
 */
#include "hardscape/roads/RoadDecal.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "hardscape/roads/RoadDecalPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {

constexpr int kDecalPictureRowType = 5;
constexpr int kDecalTypeText = 8302; // "Road Decal"

Prop DecalPictureRow(int id, const std::wstring& picture)
{
    return Prop(id, picture, kDecalPictureRowType, StringTable::Text(6340), RoadDecal::kPictureFolder,
                StringTable::Text(8102), RoadDecal::kClassId, 1);
}

Prop DecalSizeRow(int id, int labelId, float value)
{
    return Prop::MakeFloat(id, 1, value, 0, RoadDecal::kMinSize, RoadDecal::kMaxSize,
                           StringTable::Text(uint32_t(labelId)), 6, 600);
}

// The overlay's rows as a decal shows them: its own pictures and sizes, no compass and no
// resizing by a known distance.
void DecalRows(PropList& out, const PropList& overlay, const std::wstring* picture, const float* size)
{
    // A null picture or size means keep the row's own value. A placed decal whose row 80 reads
    // "60" therefore gets a float row of 60 within 3 to 36000, while the class defaults put 48 in
    // both size rows whatever the overlay had.
    for (const Prop& row : overlay) {
        if (row.id == 78 || row.id == 84 || row.id == 86)
            continue;
        // Rows 15 and 24 receive the same picture when one is imposed.
        if (row.id == 15 || row.id == 24)
            out.Set(DecalPictureRow(row.id, picture ? *picture : row.value));
        else if (row.id == 80 || row.id == 81)
            out.Set(DecalSizeRow(row.id, row.id == 80 ? 6425 : 6310,
                                 size ? *size : std::wcstof(row.value.c_str(), nullptr)));
        else
            out.Set(row);
    }
}

} // namespace

PropList& RoadDecal::DefaultProps()
{
    static PropList table;
    return table;
}

void RoadDecal::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    Overlay::InitDefaultProps();
    table.Set(Prop(90, FormatWithText(StringTable::Text(6438), StringTable::Text(kDecalTypeText)), 0, {}, {}, {}, 0, 0));
    // Named locals, since DecalRows takes addresses; they need to live just until it returns.
    const std::wstring picture = kDefaultPicture;
    const float size = kDefaultSize;
    DecalRows(table, Overlay::DefaultProps(), &picture, &size);
    RegisterDefaultProps(kClassId, table);
}

void RoadDecal::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(90, FormatWithText(L"%s", StringTable::Text(kDecalTypeText)), 0, {}, {}, {}, 0, 0));
    // Null for both arguments below keeps this decal's current picture and size.
    PropList overlay;
    Overlay::ListProperties(overlay);
    DecalRows(rows, overlay, nullptr, nullptr);
}

std::unique_ptr<PropDlg> RoadDecal::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RoadDecalPropDlg>(selection);
}

void RoadDecal::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(7238, 8202, surfaceMaterial.material3D.texture, 1.0f, 0, 0);
}
