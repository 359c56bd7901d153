/*
 * Supplies the pool accessory's defaults and panel, and sets up the preview model from the default
 * model and elevation rows, resting it on a surface where the model snaps.
 */
#include "water/features/AddPoolAccessoryTool.h"

#include "objects/SurfaceSnap.h"
#include "objects/properties/PropList.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolAccessoryPropDlg.h"
#include "water/pools/PoolValueText.h"

int AddPoolAccessoryTool::GetClassId() const { return PoolAccessory::kClassId; }

const PropList* AddPoolAccessoryTool::GetDefaults() const
{
    PoolAccessory::InitDefaultProps();
    return &PoolAccessory::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolAccessoryTool::NewDefaultsPanel() const
{
    return std::make_unique<PoolAccessoryPropDlg>();
}

void AddPoolAccessoryTool::PlacePreview(const Vec3& point)
{
    if (!preview)
        return;
    const PropList& table = *GetDefaults();
    const std::wstring path = table.Find(kModelRow) ? table.ValueOf(kModelRow) : std::wstring();
    // Stays 0 when the defaults have no elevation row.
    float value = 0.0f;
    if (table.Find(kElevationRow))
        PoolTakeNumber(table.ValueOf(kElevationRow), value);
    const bool snaps = SnapsToSurfaces(path);
    Vec3 position = point;
    Vec3 angles{0, 0, 0};
    if (snaps) {
        // The pick works on copies, so a miss keeps the given point, the default elevation and
        // zero angles. A hit replaces all three, with the surface's two angles going to x and z.
        Vec3 at = point;
        float height = value, surface[2] = {0, 0};
        if (PickSnapSurface(m_cursor, at, height, surface, preview, &snap)) {
            position = at;
            value = height;
            angles = {surface[0], 0, surface[1]};
        }
    }
    preview->Setup(path, position, {0, 0, 0}, angles, value, false, snaps, true);
}
