/*
 * Sets up the fence panel and keeps its rows enabled in step with the values on show. Each refresh
 * runs the shape panel's own first, then puts the ruled rows through IsRowEnabled. A control
 * change ends in another refresh, so a new rail style or shadow box setting reaches the dependent
 * rows at once.
 */
#include "hardscape/walls/FencePropDlg.h"

#include "hardscape/walls/Fence.h"
#include "objects/properties/PropList.h"

#include <cwchar>

namespace {
constexpr int kShadowBoxRow = 15;
constexpr int kSwitchSidesRow = 16;
constexpr int kRailStyleRow = 22;
constexpr int kRanch = 1;
// Refresh asks IsRowEnabled about these rows only, so a new rule there needs its row listed here
// too.
constexpr int kRuledRows[] = {kSwitchSidesRow, 29, 30, 31, 32, 33, FencePropDlg::kSaveStyleRow};
} // namespace

std::unique_ptr<FencePropDlg> FencePropDlg::ForDefaults()
{
    Fence::InitDefaultProps();
    auto panel = std::make_unique<FencePropDlg>();
    panel->InitForDefaults(&Fence::DefaultProps(), Fence::kClassId, -1, -1, kShapeEditRow, -1, kCurveCommandRow);
    return panel;
}

std::unique_ptr<FencePropDlg> FencePropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<FencePropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, -1, kCurveCommandRow);
    return panel;
}

bool FencePropDlg::IsRowEnabled(int id, const PropList& shown, size_t fences)
{
    switch (id) {
    case kSwitchSidesRow:
        // A mixed selection shows no value: only a checked box turns the sides off.
        return shown.ValueOf(kShadowBoxRow) != L"1";
    case 29:
    case 30:
    case 31:
    case 32:
    case 33: {
        const std::wstring rail = shown.ValueOf(kRailStyleRow);
        // An empty text, as for a mixed selection, leaves the board rows enabled.
        return rail.empty() || std::wcstol(rail.c_str(), nullptr, 10) != kRanch;
    }
    case kSaveStyleRow: return fences == 1;
    default: return true;
    }
}

void FencePropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // Without rows there are no shown values to judge by.
    if (!m_rows)
        return;
    const size_t fences = IsDefaults() ? 0 : Selection().size();
    for (int id : kRuledRows)
        EnableControls(IsRowEnabled(id, *m_rows, fences), id, id);
}

void FencePropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    if (id == kSaveStyleRow && !IsDefaults()) {
        const std::vector<Object*> fences = Selection();
        // The selection holds plain Object pointers, so the kind is checked before the cast.
        if (!fences.empty() && fences.front()->IsKindOf(Fence::kClassId))
            static_cast<Fence*>(fences.front())->SaveStyle();
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
