#pragma once

// The program's radio button. Its group is the run of RadioButton siblings that starts at a
// button with groupStart set (or at the first child of the parent) and ends before the next
// groupStart or non-radio sibling; clicking one selects it and clears the others.
#include "ui/PushButtonBase.h"

#include <vector>

struct DataExchange;

class RadioButton : public PushButtonBase
{
public:
    int state = 1;           // 0 selected, 1 not selected
    int index = 0;           // position in the group
    bool groupStart = false; // the first button of a group
    std::vector<RadioButton*> group;

    // Makes this button the selected one of its group.
    void Select();
    // Finds the group (on first need) and numbers its members.
    void FindGroup();
    // The picture editor's names for the same group: BuildGroup is FindGroup; SelectInGroup
    // selects this button, or with clearAll leaves every member unselected.
    void BuildGroup() { FindGroup(); }
    void SelectInGroup(bool clearAll);
    // Dialog data exchange of the group of the control id: loading selects the member at the
    // value's position (when within the group); saving stores the first selected position, 0
    // when none is. Before the member's window exists nothing is exchanged.
    static void ExchangeGroup(RadioButton* member, DataExchange& dx, int id, int& value);

protected:
    void PerformClick() override { Select(); }
    // One of a group that the arrow keys walk; selected, it answers BM_GETCHECK with 1.
    unsigned OnGetDlgCode() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void DrawItem(DrawContext& dc) override;
};
