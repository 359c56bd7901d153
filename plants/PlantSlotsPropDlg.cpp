/*
 * Drives the property panel for plant fills and plant rows with one body of code; the two kinds
 * differ in the id table handed to the constructor. Refresh reads the current slot of each
 * selected object, folds the answers into a few flags and one merged slot list, and passes the
 * flags to UpdatePlantControls, which shows and enables the rows. Changes come back through
 * OnControlChanged, which refreshes first and then lays the panel out if that is marked as needed.
 * Size choices pass through OnControl, where the last list entry opens a dialog.
 */
#include "plants/PlantSlotsPropDlg.h"

#include "document/PathUtils.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "plants/ExplodePlantFillCmd.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantFillPropDlg.h"
#include "plants/PlantInfo.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantRow.h"
#include "plants/PlantRowPropDlg.h"
#include "plants/PlantSizeDlg.h"
#include "ui/UIListBox.h"
#include "ui/UIListBoxString.h"

#include <algorithm>
#include <cwchar>

namespace {

// The current slot's plant of a fill or a row, and its slot names.
const Plant* CurrentOf(const Object* object, std::vector<std::wstring>* names, bool* enabled)
{
    // For a null object, or one that is neither a fill nor a row, slots stays null and names and
    // enabled are left as they were, so a caller must initialise both.
    const PlantSlots* slots = nullptr;
    int current = 0;
    if (object && object->IsKindOf(PlantFill::kClassId)) {
        const auto* fill = static_cast<const PlantFill*>(object);
        slots = &fill->Slots();
        current = fill->CurPlant;
    } else if (object && object->IsKindOf(PlantRow::kClassId)) {
        const auto* row = static_cast<const PlantRow*>(object);
        slots = &row->Slots();
        current = row->CurPlant;
    }
    if (!slots)
        return nullptr;
    if (names)
        *names = slots->SlotNames();
    if (enabled)
        *enabled = slots->Enabled(current);
    return slots->Template(current);
}

} // namespace

const PlantSlotsPropDlg::RowIds& PlantFillPropDlg::FillRows()
{
    // The values fill RowIds by position: a field inserted in the middle of that struct shifts the
    // rest of both tables. Fills have no picture rows and leave angle at -1.
    static const RowIds rows{PlantFill::kClassId, kToggleRow, kCurveTypeRow, 20, 26, 27, 42, 47, 43, 49,
                           28, 49, 30, 41, 39, {28, 40}, {47, 43, 44, 45, 46}, {}, 693, 694};
    return rows;
}

void PlantFillPropDlg::Explode() { ExplodeSelectedPlantFills(); }

const PlantSlotsPropDlg::RowIds& PlantRowPropDlg::RowRows()
{
    // Row 26 is both a picture row and the angle: it shows only for picture plants and is greyed
    // when all of them face the viewer.
    static const RowIds rows{PlantRow::kClassId, kToggleRow, kCurveTypeRow, 17, 23, 24, 41, 46, 42, 48,
                           25, 48, 31, 40, 28, {25, 29}, {46, 42, 43, 44, 45}, {27, 26}, 695, 696, 26};
    return rows;
}

void PlantRowPropDlg::ExplodeSelection() { ExplodeSelected(PlantRow::kClassId); }

PlantSlotsPropDlg::PlantSlotsPropDlg(const RowIds& rows, PropList* defaults) : m_ids(rows)
{
    InitForDefaults(defaults, rows.classId, -1, -1, rows.toggle, rows.curveType, -1);
}

PlantSlotsPropDlg::PlantSlotsPropDlg(const RowIds& rows, const std::vector<Object*>& selection) : m_ids(rows)
{
    InitForSelection(selection, -1, -1, rows.toggle, rows.curveType, -1);
}

bool PlantSlotsPropDlg::Checked(int id) const
{
    const Prop* row = m_rows ? m_rows->Find(id) : nullptr;
    return row && std::wcstol(row->value.c_str(), nullptr, 10) > 0;
}

void PlantSlotsPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (!m_rows)
        return;
    // These ids hold for the fill panel only. In the row panel 17 is the Explode button, which
    // this call would switch as well.
    if (m_ids.classId == PlantFill::kClassId)
        EnableIfChecked(16, 17, 17, 0);
    if (IsDefaults())
        return;
    const std::vector<Object*> selection = Selection();
    // The "all" flags for season and pictures start false on an empty selection, so those rows do
    // not show for nothing. An object without a current plant is skipped and changes no flag.
    bool allHighDetail = !selection.empty(), noPicture = true, allPictures = !selection.empty(), allEnabled = true;
    bool allFacing = !selection.empty();
    std::vector<std::wstring> merged;
    for (const Object* object : selection) {
        std::vector<std::wstring> names;
        bool enabled = false;
        const Plant* plant = CurrentOf(object, &names, &enabled);
        if (!plant)
            continue;
        allEnabled = allEnabled && enabled;
        const std::wstring path = plant->Model ? plant->Model->path : std::wstring();
        const PlantInfo& info = PlantModelDb::Instance().Get(path)->info;
        allHighDetail = allHighDetail && info.Kind != 0 && info.VerdalisVariant;
        noPicture = noPicture && info.Kind != 0;
        allPictures = allPictures && info.Kind == 0;
        allFacing = allFacing && plant->Facing;
        // Lists are merged by position up to the longest one, and each slot takes its longest
        // name: "Oak" and "Red Oak" in slot 0 give "Red Oak". On equal lengths the earlier
        // object's name stays.
        merged.resize(std::max(merged.size(), names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].size() > merged[i].size())
                merged[i] = names[i];
    }
    bool changed = ShowControls(allHighDetail, m_ids.season, m_ids.season);
    // The |= runs its right side even when changed is already true; joining the calls with ||
    // would leave the later rows unswitched.
    changed |= ShowControls(noPicture, m_ids.align, m_ids.align);
    if (auto* list = dynamic_cast<UIListBox*>(FindControl(m_ids.slotList)); list && !merged.empty())
        list->SetItems(merged);
    changed |= UpdatePlantControls(allEnabled, allPictures, allPictures && allFacing);
    if (changed)
        m_layoutNeeded = true;
}

bool PlantSlotsPropDlg::UpdatePlantControls(bool enabled, bool allPictures, bool allFacing)
{
    // The symbol row is left out here because its state depends on the page and the default box,
    // and is set at the end.
    for (int id = m_ids.firstPlantRow; id <= m_ids.lastPlantRow; ++id)
        if (id != m_ids.detailsGroup && id != m_ids.symbol)
            if (UIControl* control = FindControl(id))
                control->Enable(enabled && !(allFacing && id == m_ids.angle));
    const Prop* tabbar = m_rows ? m_rows->Find(m_ids.tabbar) : nullptr;
    const bool symbolPage = tabbar && std::wcstol(tabbar->value.c_str(), nullptr, 10) == 1;
    bool changed = false;
    for (int id : m_ids.plantPage)
        changed |= ShowControls(!symbolPage, id, id);
    for (int id : m_ids.symbolPage)
        changed |= ShowControls(symbolPage, id, id);
    for (int id : m_ids.pictureRows)
        changed |= ShowControls(!symbolPage && allPictures, id, id);
    if (UIControl* symbol = FindControl(m_ids.symbol))
        symbol->Enable(symbolPage && !Checked(m_ids.useDefault));
    return changed && (!HasWindow() || IsWindowVisible());
}

void PlantSlotsPropDlg::OnControlChanged(int id)
{
    if (id == m_ids.explode) {
        Explode();
        return;
    }
    // The tab bar and the default box skip the base handling but still reach Refresh, which
    // switches the page.
    if (id != m_ids.tabbar && id != m_ids.useDefault)
        ShapePropDlg::OnControlChanged(id);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

bool PlantSlotsPropDlg::AskCustomSize(std::wstring& text)
{
    auto* list = dynamic_cast<UIListBoxString*>(FindControl(m_ids.size));
    PlantSizeDlg dialog(this, m_rows ? m_rows->ValueOf(m_ids.size) : text);
    if (dialog.DoModal(this) != 1)
        return false;
    text = dialog.size.empty() ? std::wstring(L"\n") : dialog.size;
    if (list)
        list->SelectText(text);
    return true;
}

void PlantSlotsPropDlg::OnControl(int id, const std::wstring& value, bool isFinal)
{
    std::wstring text = value;
    // Values that arrive while the panel is being built must not open the dialog. The custom entry
    // is the last one: of 6 entries it is index 5, since 6 == 5 + 1. After a cancel the value goes
    // no further.
    if (id == m_ids.size && !m_building) {
        auto* list = dynamic_cast<UIListBoxString*>(FindControl(m_ids.size));
        const bool customEntry = list && list->list.GetCount() == list->list.GetCurSel() + 1;
        if (customEntry && !AskCustomSize(text)) {
            Refresh();
            return;
        }
    }
    PropDlg::OnControl(id, text, isFinal);
}
