/*
 * Shows the break row only while at least one selected symbol has no picture set, never on the
 * defaults panel, and turns a change of that row into a posted command, so the handler runs after
 * this call has returned.
 */
#include "plan/objects/CadSymbolPropDlg.h"

#include "plan/objects/CadSymbol.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiHost.h"

void CadSymbolPropDlg::Refresh()
{
    PropDlg::Refresh();
    bool objects = false;
    if (HasSelection() && !IsDefaults())
        for (Object* o : Selection())
            if (o->IsKindOf(CadSymbol::kClassId) && !static_cast<CadSymbol*>(o)->Picture)
                objects = true;
    if (ShowControls(objects, CadSymbol::kBreakRow, CadSymbol::kBreakRow))
        m_layoutNeeded = true;
}

void CadSymbolPropDlg::OnControlChanged(int childId)
{
    if (childId != CadSymbol::kBreakRow || !HasSelection() || IsDefaults())
        return;
    if (Wnd* frame = TheUiHost().MainFrame())
        frame->PostMessage(WM_COMMAND, MakeWParam(unsigned(CadSymbol::kBreakCommand), 0), 0);
}
