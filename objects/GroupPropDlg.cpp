/*
 * Turns a press of the Ungroup button, when something is selected, into a command message posted
 * to the main window.
 */
#include "objects/GroupPropDlg.h"

#include "objects/Group.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiHost.h"

void GroupPropDlg::OnControlChanged(int childId)
{
    if (childId != Group::kUngroupRow || !HasSelection())
        return;
    if (Wnd* frame = TheUiHost().MainFrame())
        frame->PostMessage(WM_COMMAND, MakeWParam(unsigned(kUngroupCommand), 0), 0);
}
