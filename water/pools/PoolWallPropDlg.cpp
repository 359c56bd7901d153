#include "water/pools/PoolWallPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolWall.h"

namespace {
const PoolCopedPropDlg::RowIds kWallPanelRows{27, 29, 30, 33, 54, 55, 59, 56, 59, 61, 62, 73, 63, 72};
}

PoolWallPropDlg::PoolWallPropDlg(PropList* defaults) : PoolCopedPropDlg(kWallPanelRows)
{
    InitForDefaults(defaults, PoolWall::kClassId, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::PoolWallPropDlg(const std::vector<Object*>& selection) : PoolCopedPropDlg(kWallPanelRows)
{
    InitForSelection(selection, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::~PoolWallPropDlg() = default;

void PoolWallPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    m_coping = std::make_unique<ViewMaterialPropDlg>();
    m_coping->Init(PoolWall::kCopingBase, this, true);
    m_face = std::make_unique<ObjectMaterialPropDlg>();
    m_face->Init(PoolWall::kFaceBase, this);
    m_tile = std::make_unique<ObjectMaterialPropDlg>();
    m_tile->Init(PoolWall::kTileBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolWallPropDlg::OnViewChanged()
{
    if (m_coping)
        m_coping->UpdateTabs();
    ShapePropDlg::OnViewChanged();
}

void PoolWallPropDlg::SetWallEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId))
            static_cast<PoolWall*>(o)->editMode = mode;
}

int PoolWallPropDlg::FirstEditMode() const
{
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId))
            return static_cast<PoolWall*>(o)->editMode;
    return 0;
}

void PoolWallPropDlg::CopingTests(bool& coping, bool& copingMaterial) const
{
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId)) {
            const int type = static_cast<PoolWall*>(o)->CopingType;
            coping = coping && type != 0;
            copingMaterial = copingMaterial && type != 0 && type != 3;
        }
}

void PoolWallPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    int mode = 0;
    bool copingMaterial = true;
    bool layout = RefreshCopedRows(mode, copingMaterial);
    if (m_coping)
        layout = m_coping->UpdateVisibility() || layout;
    for (ObjectMaterialPropDlg* panel : {m_face.get(), m_tile.get()})
        if (panel)
            layout = panel->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void PoolWallPropDlg::OnControlChanged(int childId)
{
    // Only the coping's view tabs and custom-view box answer here.
    if (m_coping)
        m_coping->OnControlChanged(childId);
    switch (childId) {
    case kEditPointsRow: ToggleEditPoints(); break;
    case kEditCopingRow: ToggleEditCoping(); break;
    default: break;
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
