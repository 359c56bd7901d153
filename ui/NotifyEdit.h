#pragma once

// The program's edit that tells its parent when it loses the focus (WM_COMMAND with the control
// id and EN_KILLFOCUS, sent at once), so that a dialog can tidy the field the user has just left.
#include "platform/window/WindowMessages.h"
#include "ui/Edit.h"

constexpr unsigned EN_KILLFOCUS = 0x0200;

class NotifyEdit : public Edit
{
protected:
    void OnKillFocus(Wnd* newFocus) override
    {
        Edit::OnKillFocus(newFocus);
        if (Wnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND,
                                MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), EN_KILLFOCUS), 0);
    }
};
