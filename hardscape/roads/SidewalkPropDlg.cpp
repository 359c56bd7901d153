/*
 * Builds property panels for sidewalks and curbs on top of the shared shape panel, either for a
 * class's defaults or for a selection of objects. Both classes bind the same toggle and curve type
 * rows and differ in the base id they pass. The sidewalk panel also owns a material sub-panel,
 * made in Create only when the rows include the curb's. Every handled control change ends in
 * Refresh, which sets what is enabled and visible again from current values.
 */
#include "hardscape/roads/SidewalkPropDlg.h"

#include "hardscape/roads/Sidewalk.h"
#include "objects/properties/PropList.h"
#include "ui/UIControl.h"
#include "ui/ViewMaterialPropDlg.h"

namespace {
constexpr int kCurbTypeRow = 64;
constexpr int kCurbWidthRow = 65;
constexpr int kOutlineStyleRow = 34;
constexpr int kJointStyleRow = 35;
} // namespace

SidewalkPropDlg::SidewalkPropDlg(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, Sidewalk::kWalkBase, -1, kToggleRow, kCurveTypeRow, -1);
}

SidewalkPropDlg::SidewalkPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Sidewalk::kWalkBase, -1, kToggleRow, kCurveTypeRow, -1);
}

SidewalkPropDlg::~SidewalkPropDlg() = default;

// One sidewalk with CurbType 0 disables the rows for the whole selection. Null entries and other
// classes are skipped, so an empty selection gives true.
bool SidewalkPropDlg::CurbRowsEnabled(const std::vector<Object*>& selection)
{
    for (const Object* o : selection)
        if (o && o->IsKindOf(Sidewalk::kClassId) && static_cast<const Sidewalk*>(o)->CurbType == 0)
            return false;
    return true;
}

void SidewalkPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    if (Rows() && Rows()->Find(Sidewalk::kCurbBase)) {
        m_curbMaterial = std::make_unique<ViewMaterialPropDlg>();
        m_curbMaterial->Init(Sidewalk::kCurbBase, this, true);
    }
    Refresh();
}

void SidewalkPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    if (FindControl(kCurbTypeRow)) {
        const bool curb = IsDefaults() || CurbRowsEnabled(Selection());
        // Both ends of the range are included, as the single-row call below shows, so this covers
        // 22 ids.
        EnableControls(curb, Sidewalk::kCurbBase, Sidewalk::kCurbBase + 21);
        EnableControls(curb, kCurbWidthRow, kCurbWidthRow);
    }
    bool relayout = false;
    UIControl* outline = FindControl(kOutlineStyleRow);
    UIControl* joint = FindControl(kJointStyleRow);
    const Prop* jointRow = Rows() ? Rows()->Find(kJointStyleRow) : nullptr;
    // The joint style row follows the outline style row's visibility, but a row hidden for good
    // must not be shown again here.
    if (outline && joint && !(jointRow && jointRow->IsHiddenForGood()))
        relayout = ShowControls(!outline->hidden, kJointStyleRow, kJointStyleRow);
    // Called whatever relayout already holds, since UpdateVisibility does the work as well as
    // reporting a change.
    if (m_curbMaterial && m_curbMaterial->UpdateVisibility())
        relayout = true;
    if (relayout)
        Layout();
}

void SidewalkPropDlg::OnControlChanged(int childId)
{
    // The material sub-panel gets the change first; one it handles never reaches the base panel.
    if (m_curbMaterial && m_curbMaterial->OnControlChanged(childId)) {
        Refresh();
        return;
    }
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}

CurbPropDlg::CurbPropDlg(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, Sidewalk::kCurbBase, -1, SidewalkPropDlg::kToggleRow,
                    SidewalkPropDlg::kCurveTypeRow, -1);
}

CurbPropDlg::CurbPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Sidewalk::kCurbBase, -1, SidewalkPropDlg::kToggleRow, SidewalkPropDlg::kCurveTypeRow,
                     -1);
}
