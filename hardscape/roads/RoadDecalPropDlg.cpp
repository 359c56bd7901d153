/*
 * Builds the decal defaults panel, filling the defaults table before the base constructor receives
 * it.
 */
#include "hardscape/roads/RoadDecalPropDlg.h"

#include "hardscape/roads/RoadDecal.h"

namespace {
PropList* DecalDefaults()
{
    RoadDecal::InitDefaultProps();
    return &RoadDecal::DefaultProps();
}
} // namespace

RoadDecalPropDlg::RoadDecalPropDlg() : OverlayPropDlg(DecalDefaults())
{
    InitForDefaults(&RoadDecal::DefaultProps(), RoadDecal::kClassId);
}
