/*
 * Makes a curb out of a sidewalk by filtering and replacing rows of the sidewalk's property list.
 * Both the class defaults and an object's own properties go through CurbRows, so the two tables
 * keep the same layout. The title comes first in that layout, and the code around it relies on
 * that position.
 */
#include "hardscape/roads/Curb.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/roads/SidewalkPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/TextureDisplayName.h"

#include <algorithm>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kList = 13 };
constexpr int kLengthUnits = 1;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }

// A sidewalk's rows turned into a curb's: no walk material or joint style, one material group,
// the curb's own joint and curb type lists and its width in place of the walk's.
PropList CurbRows(const PropList& sidewalk, int titleId, int titleFormat, const std::wstring& jointValue,
                  const std::wstring& typeValue, float width, const wchar_t* className)
{
    PropList rows;
    // The title has to stay at index 0: InitDefaultProps changes its id there, and GetProps skips
    // it by starting at 1.
    rows.Set(Prop(73, FormatWithText(Text(titleFormat), Text(titleId)), kTitle, {}, {}, {}, 0, 0));
    for (const Prop& row : sidewalk) {
        // The sidewalk's own row 65 is dropped because the curb width takes that id, in the place
        // of row 60.
        if (row.id == 11 || (row.id >= 12 && row.id <= 35) || row.id == 65)
            continue;
        if (row.id == 36)
            rows.Set(Prop(36, Text(6227), kGroup, L"0", className, {}, 0, 0));
        else if (row.id == 60)
            rows.Set(Prop::MakeFloat(65, kLengthUnits, width, 1, 2, 36, Text(6425)));
        else if (row.id == 63)
            rows.Set(Prop(63, jointValue, kList, Text(7249) + L"," + Text(8438), {}, {}, 0, 0));
        else if (row.id == 64)
            rows.Set(Prop(64, typeValue, kList, Text(7251) + L"," + Text(8439), {}, {}, 0, 0));
        else
            rows.Set(row);
    }
    return rows;
}

} // namespace

PropList& Curb::DefaultProps()
{
    static PropList table;
    return table;
}

void Curb::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    Sidewalk::InitDefaultProps();
    // The type value is the stored type less one, so "1" matches the CurbType 2 that the
    // constructor sets.
    table = CurbRows(Sidewalk::DefaultProps(), 8303, 6438, L"1", L"1", 12, kClassName);
    // The class table keeps the sidewalk table's title id.
    table[0].id = 11;
    RegisterDefaultProps(kClassId, table);
}

void Curb::Load(PersistStream& stream)
{
    Sidewalk::Load(stream);
    // The lower limit goes on after the base load, which would otherwise overwrite it: 10 becomes
    // 24, 30 stays.
    Width = std::max(Width, 24.0f);
}

void Curb::GetProps(PropList& props) const
{
    // Noted before anything is written. A list that already has rows keeps its title and takes
    // only the other rows.
    const bool fresh = props.empty();
    PropList own;
    // Collected in a list of its own, so the walk's rows can be filtered out before the caller
    // sees them.
    Sidewalk::GetProps(own);
    PropList rows = CurbRows(own, 8303, 6445, std::to_wstring(JointType), std::to_wstring(CurbType - 1), CurbWidth,
                             ClassName());
    if (!fresh) {
        for (size_t i = 1; i < rows.size(); ++i)
            props.Set(rows[i]);
        return;
    }
    props = rows;
}

std::unique_ptr<PropDlg> Curb::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<CurbPropDlg>(selection);
}

std::wstring Curb::GetDescription(int& nameId) const
{
    nameId = 8303;
    return GetTextureDisplayName(SidewalkMaterial.material3D.texture);
}

void Curb::AddToMaterialList()
{
    // A curve with fewer than two points has no length, but its row is still listed, with 0.
    const float length = m_shape.poly.points.size() >= 2 ? m_shape.poly.GetLength() : 0.0f;
    TheDesignHost().AddMaterialListRow(7238, 8203, GetTextureDisplayName(CurbMaterial.material3D.texture), length, 1,
                                       0);
}
