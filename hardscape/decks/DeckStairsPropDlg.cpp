/*
 * Keeps the inputs of the stairs panel in step with its checkboxes. A changed control goes to the
 * three material panels first and then to Refresh, which works out afresh which rows take input.
 * Refresh only notes that the layout has to change; Create and OnControlChanged carry it out.
 */
#include "hardscape/decks/DeckStairsPropDlg.h"

#include "hardscape/decks/DeckStairs.h"
#include "ui/UICheckbox.h"

namespace {
// Here 0 means checked and 1 unchecked, so these states must not be tested as booleans.
constexpr int kChecked = 0;
constexpr int kUnchecked = 1;
constexpr int kBases[3] = {DeckStairs::kTreadBase, DeckStairs::kRiserBase, DeckStairs::kStringerBase};
} // namespace

DeckStairsPropDlg::DeckStairsPropDlg(PropList* defaults) { InitForDefaults(defaults, DeckStairs::kClassId); }

DeckStairsPropDlg::DeckStairsPropDlg(const std::vector<Object*>& selection) { InitForSelection(selection); }

DeckStairsPropDlg::~DeckStairsPropDlg() = default;

void DeckStairsPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    for (int i = 0; i < 3; ++i) {
        m_materials[i] = std::make_unique<ObjectMaterialPropDlg>();
        m_materials[i]->Init(kBases[i], this);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void DeckStairsPropDlg::Refresh()
{
    PropDlg::Refresh();
    // A mixed "Auto-calculate height" leaves the height open to input.
    auto* automatic = dynamic_cast<UICheckbox*>(FindControl(kAutoHeightRow));
    EnableControls(!automatic || automatic->box.state != kChecked, kHeightRow, kHeightRow);
    EnableIfChecked(23, 24, 33, kUnchecked);
    EnableIfChecked(35, 36, 44, kUnchecked);
    EnableIfChecked(46, 47, 55, kUnchecked);
    bool layout = false;
    // UpdateVisibility stands before the ||, so each panel is updated even when an earlier one
    // already asked for a layout.
    for (auto& panel : m_materials)
        if (panel)
            layout = panel->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void DeckStairsPropDlg::OnControlChanged(int childId)
{
    for (auto& panel : m_materials)
        if (panel)
            panel->OnControlChanged(childId);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
