/*
 * Maps command numbers to the frame's print handlers. The id list and the switch must change
 * together: a case missing from the list is never reached, and a listed id without a case returns
 * true but does nothing.
 */
#include "app/PrintCommands.h"

#include "app/AppWin.h"
#include "plan/print/ZezavPrintDlg.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPrintCommandIds[] = {1043, 1045, 1046, 1047, 1048, 1044, 1051};

} // namespace

namespace PrintCommands {

bool Handles(int command) { return std::find(std::begin(kPrintCommandIds), std::end(kPrintCommandIds), command) != std::end(kPrintCommandIds); }

bool Run(AppWin& frame, int command)
{
    if (!Handles(command))
        return false;
    switch (command) {
    case 1043:
    case 1045: frame.OnPrintPlanView(); break;
    // Cancelling the dialog prints nothing, yet the command still counts as handled.
    case 1048: {
        ZezavPrintDlg photo;
        if (photo.DoModal(&frame) == IDOK)
            frame.OnPrintPlanView();
        break;
    }
    case 1046: frame.OnPrintCurrentView(); break;
    case 1047: frame.OnPrintScreenshot(); break;
    case 1044:
    case 1051: frame.OnCommand1044(); break;
    default: break;
    }
    return true;
}

} // namespace PrintCommands
