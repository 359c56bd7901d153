/*
 * Keeps one selected button among neighbouring radio siblings. The group is found once, on first
 * need, and each member then holds its own copy of the list and its index in it. Selecting
 * rewrites the state of the whole group, and dialog exchange turns that state into a position and
 * back.
 */
#include "ui/RadioButton.h"

#include "platform/window/Dialog.h"
#include "platform/window/DialogCodes.h"
#include "ui/Checkbox.h"
#include "ui/ThemedDraw.h"
#include "ui/UiTheme.h"

// A group once found is kept, so the siblings must exist and groupStart be set before the first
// call.
void RadioButton::FindGroup()
{
    if (!group.empty())
        return;
    Wnd* parent = GetParent();
    if (!parent) {
        group.push_back(this);
        return;
    }
    const auto& siblings = parent->Children();
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != this)
        ++at;
    // Back to the group's first member, then forwards over the members.
    size_t first = at;
    // With siblings A (start), B, C (start), D, a search from D steps back to C and stops there,
    // giving C index 0 and D index 1.
    while (first > 0) {
        auto* self = dynamic_cast<RadioButton*>(siblings[first]);
        auto* previous = dynamic_cast<RadioButton*>(siblings[first - 1]);
        if ((self && self->groupStart) || !previous)
            break;
        --first;
    }
    for (size_t i = first; i < siblings.size(); ++i) {
        auto* member = dynamic_cast<RadioButton*>(siblings[i]);
        // The first member's own groupStart must not end the run, hence the i > first test.
        if (!member || (i > first && member->groupStart))
            break;
        member->index = static_cast<int>(group.size());
        group.push_back(member);
    }
    // The other members take the same list, so their own FindGroup returns at once.
    for (RadioButton* member : group)
        if (member != this)
            member->group = group;
}

void RadioButton::Select() { SelectInGroup(false); }

void RadioButton::SelectInGroup(bool clearAll)
{
    FindGroup();
    for (RadioButton* member : group) {
        // State 0 means selected. The indexes compared here are valid because FindGroup has
        // numbered the members.
        member->state = !clearAll && member->index == index ? 0 : 1;
        member->Invalidate();
    }
}

void RadioButton::ExchangeGroup(RadioButton* member, DataExchange& dx, int id, int& value)
{
    dx.PrepareCtrl(id);
    // A dialog's first exchange may come before its buttons are made: a button without its
    // window has no siblings yet, and a group found then would hold it alone for good.
    if (!member || !member->HasWindow())
        return;
    member->FindGroup();
    if (!dx.saveAndValidate) {
        // A position outside the group, such as -1 or 3 with three members, leaves the selection
        // as it is.
        if (value >= 0 && value < static_cast<int>(member->group.size()))
            member->group[static_cast<size_t>(value)]->Select();
        return;
    }
    value = 0;
    for (RadioButton* m : member->group)
        if (m->state == 0) {
            value = m->index;
            break;
        }
}

void RadioButton::DrawItem(DrawContext& dc)
{
    dc.FillRect(GetClientRect(), UiColors().BackColor);
    const std::wstring text = GetWindowText();
    DrawRadioButton(dc, MarkSquare(GetClientRect()), text.c_str(), state == 0 ? 0 : 1, hot, !IsWindowEnabled());
}

unsigned RadioButton::OnGetDlgCode()
{
    return DLGC_BUTTON | DLGC_RADIOBUTTON | (groupStart ? DLGC_GROUPSTART : 0u);
}

intptr_t RadioButton::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The message counts the other way round from state: 1 means selected.
    if (msg == BM_GETCHECK)
        return state == 0 ? 1 : 0;
    return PushButtonBase::OnMessage(msg, wParam, lParam);
}
