/*
 * Runs the property panel rows shared by pool outline objects that have coping and tile. The mode
 * of the selected objects is 0 for none, 1 for editing points and 2 for editing the coping, and
 * the two toggle buttons, the active tool and the objects have to agree on it. The toggle methods
 * set all three at once, and Refresh brings them back into line when the selection or tool has
 * changed. Row ids, the class and the material panels come from the constructor, so one class can
 * serve several panels.
 */
#include "water/pools/PoolCopedPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolOutlineObject.h"

#include <utility>
#include <vector>

PoolCopedPropDlg::PoolCopedPropDlg(const RowIds& ids, int classId, int copingBase,
                                   std::initializer_list<int> materialBases)
    : m_ids(ids), m_classId(classId), m_copingBase(copingBase), m_materialBases(materialBases)
{
}

PoolCopedPropDlg::~PoolCopedPropDlg() = default;

void PoolCopedPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The sub-panels must exist before the Refresh below, which asks each of them for its
    // visibility. Clearing the list first keeps a repeated Create from doubling them.
    m_coping = std::make_unique<ViewMaterialPropDlg>();
    m_coping->Init(m_copingBase, this, true);
    m_materials.clear();
    for (int base : m_materialBases) {
        m_materials.push_back(std::make_unique<ObjectMaterialPropDlg>());
        m_materials.back()->Init(base, this);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolCopedPropDlg::OnViewChanged()
{
    if (m_coping)
        m_coping->UpdateTabs();
    ShapePropDlg::OnViewChanged();
}

void PoolCopedPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    int mode = 0;
    bool copingMaterial = true;
    bool layout = RefreshCopedRows(mode, copingMaterial);
    RefreshOwnRows(copingMaterial);
    // The call stands on the left of the || so that it runs even when a layout is already due; the
    // other way round, panels could miss their update.
    if (m_coping)
        layout = m_coping->UpdateVisibility() || layout;
    for (const std::unique_ptr<ObjectMaterialPropDlg>& panel : m_materials)
        layout = panel->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

int PoolCopedPropDlg::FirstEditMode() const
{
    // The first selected object of the panel's class speaks for the whole selection; with none,
    // the mode is 0.
    for (Object* o : Selection())
        if (o && o->IsKindOf(m_classId))
            return static_cast<PoolOutlineObject*>(o)->editMode;
    return 0;
}

// A missing row gives an empty string, which equals neither "1" nor "0", so the controls that
// depend on it are disabled.
std::wstring PoolCopedPropDlg::CopedRowValue(int id) const
{
    const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
    return row ? row->value : std::wstring();
}

// Works out the mode, pushes it to the objects and then sets the rows by it. Returns true when
// rows were shown or hidden and the panel needs a new layout.
bool PoolCopedPropDlg::RefreshCopedRows(int& mode, bool& copingMaterial)
{
    const bool editPoints = EditPointsOn();
    int a = 0;
    if (!IsDefaults()) {
        // Coping editing lasts only while the coping tool does.
        if (editPoints)
            a = 1;
        else if (FirstEditMode() == 2 && (!HasToolMgr() || CurrentTool() == kCopingTool))
            a = 2;
    }
    if (editPoints && a != 1)
        SetEditPoints(false);
    SetObjectsEditMode(a);

    bool layout = false;
    // The defaults panel has no object to edit, so its toggles get -1 in place of on or off.
    SetToggle(m_ids.editPoints, IsDefaults() ? -1 : (a == 1 ? 1 : 0));
    std::vector<std::pair<Object*, int>> points;
    if (a == 1)
        GetSelectedPoints(points);
    if (UIControl* row = FindControl(m_ids.curveType)) {
        // The curve type row needs a selected point while points are edited. Otherwise it is shown
        // and enabled just for the defaults.
        if (a == 1) {
            row->Enable(!points.empty());
            if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                type->commands->UpdateButtons(points);
            layout |= ShowControls(true, m_ids.curveType, m_ids.curveType);
        } else {
            row->Enable(IsDefaults());
            layout |= ShowControls(IsDefaults(), m_ids.curveType, m_ids.curveType);
        }
    }
    EnableControls(a == 1 && !points.empty(), m_ids.cornerType, m_ids.cornerType);
    layout |= ShowControls(EditPointsOn(), m_ids.cornerType, m_ids.cornerType);
    SetToggle(m_ids.editCoping, IsDefaults() ? -1 : (a == 2 ? 1 : 0));

    bool coping = true;
    copingMaterial = true;
    if (!IsDefaults())
        CopingTests(coping, copingMaterial);
    EnableControls(copingMaterial, m_ids.copingMaterialFirst, m_ids.copingMaterialLast);
    EnableControls(coping, m_ids.copingFirst, m_ids.copingLast);
    // The type can always be changed back.
    EnableControls(true, m_ids.copingType, m_ids.copingType);
    // If the selection no longer allows coping while it is being edited, the mode, tool and both
    // toggles are all reset, so that no coping tool stays active without coping.
    if (!coping && a == 2) {
        a = 0;
        SetObjectsEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(m_ids.editPoints, 0);
        SetToggle(m_ids.editCoping, 0);
    }
    EnableControls(CopedRowValue(m_ids.addTile) == L"1", m_ids.tileFirst, m_ids.tileLast);
    EnableControls(CopedRowValue(m_ids.singleTile) == L"0", m_ids.tileSize, m_ids.tileSize);
    mode = a;
    return layout;
}

void PoolCopedPropDlg::ToggleEditPoints()
{
    SwitchTool(kSelectTool);
    if (ToggleState(m_ids.editCoping) == 1)
        SetToggle(m_ids.editCoping, 0);
    // Read before the toggle is changed, as it decides which way this press goes.
    const bool pressing = ToggleState(m_ids.editPoints) != 1;
    SetToggle(m_ids.editPoints, pressing ? 1 : 0);
    SetEditPoints(pressing);
    // The mode follows the state actually in force after the call, not the one asked for.
    SetObjectsEditMode(EditPointsOn() ? 1 : 0);
}

void PoolCopedPropDlg::ToggleEditCoping()
{
    // Point editing ends first, because the two modes exclude each other.
    SetEditPoints(false);
    if (ToggleState(m_ids.editPoints) == 1)
        SetToggle(m_ids.editPoints, 0);
    if (ToggleState(m_ids.editCoping) == 1) {
        SetToggle(m_ids.editCoping, 0);
        SetObjectsEditMode(0);
        SwitchTool(kSelectTool);
    } else {
        SetToggle(m_ids.editCoping, 1);
        SetObjectsEditMode(2);
        SwitchTool(kCopingTool);
    }
}
