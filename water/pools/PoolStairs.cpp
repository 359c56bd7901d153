/*
 * Turns a drawn outline plus a rise, run and step count into the stair model, and carries those
 * three values between property rows, defaults table and stream. Shared sizes, materials and
 * outline handling sit in the seat base, and the overrides here add what only stairs have. Rebuild
 * runs in three stages: BeginRebuild fills the material record, BuildPoolStairs makes the
 * geometry, and EndRebuild takes its result. Row ids 37, 38 and 39 tie the listing, the setters,
 * the getters and the defaults together, so they must change together.
 */
#include "water/pools/PoolStairs.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "water/pools/PoolSeatBuilder.h"
#include "water/pools/PoolStairsPropDlg.h"

#include <algorithm>
#include <cmath>

const PoolSeatBase::Rows PoolStairs::kRows = {PoolStairs::kClassId, PoolStairs::kClassName, 6522,
                                              PoolStairs::kBodyKind, 40, 41, 42, 43, 44, 45, 46, 68, 69, 70, 71, 72,
                                              73, 82, 83, 84};

PropList& PoolStairs::DefaultProps()
{
    static PropList table;
    return table;
}

void PoolStairs::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is left alone, so a second call cannot overwrite values
    // changed since the first.
    if (!table.empty())
        return;
    BuildDefaults(table, kRows, true);
    RegisterDefaultProps(kClassId, table);
}

// The call made from inside the constructor runs this class's PrepareOutline, not that of a class
// derived from it.
PoolStairs::PoolStairs(const ObjectHandle& handle) : PoolSeatBase(handle, kRows, L"PoolStairs") { PrepareOutline(); }

// One flight from one outline: holes have no steps.
void PoolStairs::PrepareOutline()
{
    m_outline.mergeHoles = false;
    m_outline.RemoveHoles();
}

void PoolStairs::Rebuild()
{
    PoolSeatMaterials record;
    // Leaving here also keeps the dereference of GetModel() below from being reached.
    if (!BeginRebuild(record))
        return;
    Pool* host = nullptr;
    const float reference = BuildPoolStairs(record, m_outline, *GetModel(), UsePoolMaterial, NosingSize, AddNosing, AddTile,
                                      TileSize, Rise, Run, NumSteps, Depth, host, outlineLines, outlineClosed, edgeLines,
                                      edgeClosed, solid, SingleTile);
    EndRebuild(reference, host);
}

void PoolStairs::AddStepRows(PropList& rows) const
{
    rows.Set(Prop::MakeFloat(37, 1, Rise, 1, kStepRiseRunMin, kStepRiseRunMax, StringTable::Text(10533)));
    rows.Set(Prop::MakeFloat(38, 1, Run, 1, kStepRiseRunMin, kStepRiseRunMax, StringTable::Text(10534)));
    // Depth is listed among the step rows, but the step setter and getter below return false for
    // id 40.
    rows.Set(Prop::MakeFloat(40, 1, Depth, 0, 0, kMaxDepth, StringTable::Text(6423), 0, 60));
    rows.Set(Prop::MakeInt(39, NumSteps, 1, kPoolStairsMaxSteps, StringTable::Text(10535)));
}

bool PoolStairs::SetStepProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 37: Rise = PoolSeatNumber(value); return true;
    case 38: Run = PoolSeatNumber(value); return true;
    case 39: NumSteps = PoolSeatInteger(value); return true;
    default: return false;
    }
}

bool PoolStairs::GetStepProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 37: value = PoolSeatFloatText(Rise); return true;
    case 38: value = PoolSeatFloatText(Run); return true;
    case 39: value = std::to_wstring(NumSteps); return true;
    default: return false;
    }
}

void PoolStairs::ApplyStepDefaults(const PropList& table)
{
    // A row missing from the table sets its field to zero instead of keeping the present value.
    Rise = table.Find(37) ? PoolSeatNumber(table.ValueOf(37)) : 0.0f;
    Run = table.Find(38) ? PoolSeatNumber(table.ValueOf(38)) : 0.0f;
    NumSteps = table.Find(39) ? PoolSeatInteger(table.ValueOf(39)) : 0;
}

void PoolStairs::SaveSteps(PersistStream& stream) const
{
    stream.WriteValue(L"Rise", FloatToText(Rise, 0));
    stream.WriteValue(L"Run", FloatToText(Run, 0));
}

void PoolStairs::LoadSteps(PersistStream& stream)
{
    // A step's rise and run are kept within what their rows take: a flight of a rise of nothing
    // never reaches the floor and lays out every step it may have, each cut by all above it. A
    // record without a rise (or with none) has the rise new stairs get.
    float v = 0.0f;
    // A stored negative rise is not zero, so it is clamped, not replaced by kStepRiseNew.
    Rise = stream.ReadFloat(L"Rise", v) && std::isfinite(v) && v != 0.0f
               ? std::clamp(v, kStepRiseRunMin, kStepRiseRunMax)
               : kStepRiseNew;
    v = 0.0f;
    // A run that is missing or not finite becomes 0, while a stored 0 is clamped like other
    // numbers.
    Run = stream.ReadFloat(L"Run", v) && std::isfinite(v) ? std::clamp(v, kStepRiseRunMin, kStepRiseRunMax) : 0.0f;
}

void PoolStairs::SaveDepthTail(PersistStream& stream) const { stream.WriteInt(L"NumSteps", NumSteps); }

void PoolStairs::LoadDepthTail(PersistStream& stream)
{
    // A count past the row's range is brought back to it where it is read.
    int32_t v = 0;
    // A stored -3 becomes 0, the same as a missing count.
    NumSteps = stream.ReadInt(L"NumSteps", v) ? std::clamp(int(v), 0, kPoolStairsMaxSteps) : 0;
}

std::unique_ptr<PropDlg> PoolStairs::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolStairsPropDlg>(selection);
}
