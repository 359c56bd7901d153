#pragma once

// The program's check box: the themed box (ticked, clear or indeterminate) with its caption to
// the right.
#include "ui/PushButtonBase.h"

struct DataExchange;

class Checkbox : public PushButtonBase
{
public:
    // 0 checked, 1 unchecked, 2 indeterminate (a multi-selection with differing values).
    int state = 1;

    // Dialog data exchange of the check box with the id: loading shows the value as checked
    // or not; saving stores whether it is checked.
    static void Exchange(DataExchange& dx, int id, bool& checked);

protected:
    // 1 becomes 0; 0 and 2 become 1, so an indeterminate box turns unchecked.
    void PerformClick() override;
    void DrawItem(DrawContext& dc) override;
};

// The square of a check or radio mark in a control of the client rectangle: 13 px, at the left,
// vertically centred.
Rect MarkSquare(const Rect& client);
