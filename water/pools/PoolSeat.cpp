/*
 * Supplies what sets the plain pool seat apart from its shared base: row numbers, a table of
 * defaults, a panel and the rebuild. A rebuild has three steps: the base prepares outline and
 * materials, BuildPoolSeat makes the geometry, and the base takes over the resulting elevation and
 * pool.
 */
#include "water/pools/PoolSeat.h"

#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "water/pools/PoolSeatBuilder.h"
#include "water/pools/PoolSeatPropDlg.h"

const PoolSeatBase::Rows PoolSeat::kRows = {PoolSeat::kClassId, PoolSeat::kClassName, 6524, PoolSeat::kBodyKind,
                                            37, 38, 39, 40, 41, 42, 43, 65, 66, 67, 68, 69, 70, 79, 80, 81};

PropList& PoolSeat::DefaultProps()
{
    static PropList table;
    return table;
}

void PoolSeat::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so a second call neither rebuilds nor registers it again.
    if (!table.empty())
        return;
    BuildDefaults(table, kRows, false);
    RegisterDefaultProps(kClassId, table);
}

PoolSeat::PoolSeat(const ObjectHandle& handle) : PoolSeatBase(handle, kRows, L"PoolSeat") { PrepareOutline(); }

void PoolSeat::PrepareOutline() { m_outline.mergeHoles = true; }

void PoolSeat::Rebuild()
{
    PoolSeatMaterials record;
    // False during shape editing or without a model, so GetModel() can be dereferenced below.
    if (!BeginRebuild(record))
        return;
    Pool* host = nullptr;
    const float reference = BuildPoolSeat(record, m_outline, *GetModel(), UsePoolMaterial, NosingSize, AddNosing, AddTile, TileSize,
                                    Depth, host, outlineLines, outlineClosed, edgeLines, edgeClosed, solid, SingleTile);
    EndRebuild(reference, host);
}

std::unique_ptr<PropDlg> PoolSeat::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolSeatPropDlg>(selection);
}
