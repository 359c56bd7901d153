/*
 * Gives each legend column the default label of its kind from the string table, and packs a
 * four-character style text into bits.
 */
#include "plan/print/PlantLegendColumn.h"

#include "core/StringTable.h"

namespace {
// String ids of the kinds' names, by kind.
constexpr uint32_t kPlantLegendColumnNames[PlantLegendColumnKind::kCount] = {5116, 5114, 5113, 5111, 5112, 5115};
} // namespace

PlantLegendColumn::PlantLegendColumn() = default;

PlantLegendColumn::PlantLegendColumn(int32_t kindIn, const std::wstring& labelIn, bool enabledIn)
    : kind(kindIn), enabled(enabledIn), label(labelIn)
{
    SetDefaultLabel();
}

int32_t PlantLegendColumn::KnownKind() const
{
    // An unknown kind is read as Common, which keeps the name lookup inside its array; the stored
    // kind is left unchanged.
    return kind >= 0 && kind < PlantLegendColumnKind::kCount ? kind : int32_t(PlantLegendColumnKind::Common);
}

void PlantLegendColumn::SetDefaultLabel() { defaultLabel = StringTable::Text(kPlantLegendColumnNames[KnownKind()]); }

uint32_t PlantLegendStyleBits(const std::wstring& style)
{
    if (style.size() != 4)
        return 0;
    uint32_t bits = 0;
    // Character i sets bit i when it is '2', so "2112" gives 1 + 8 = 9.
    for (size_t i = 0; i < 4; ++i)
        if (style[i] == L'2')
            bits |= 1u << i;
    return bits;
}
