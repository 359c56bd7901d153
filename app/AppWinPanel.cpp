// The frame's side of the property panel: the one way the panel on screen is replaced, and the
// panel the design asks the frame for.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "ui/MultiPropDlg.h"
#include "ui/PropDlg.h"

#include <algorithm>

void AppWin::ShowPropertyPanel(std::unique_ptr<PropDlg> panel)
{
    // The panel is a child window of the frame: without the frame's window there is no place.
    if (!panel || !HasWindow())
        return;
    Rect rect;
    if (m_propDlg && m_propDlg->HasWindow()) {
        // A child's window rectangle is in its frame's client coordinates already.
        rect = m_propDlg->GetWindowRect();
        // A drag still in progress on the old panel ends as one undo step before it goes.
        m_propDlg->FinishPendingChange();
    }
    std::unique_ptr<PropDlg> old = std::move(m_propDlg);
    m_propDlg = std::move(panel);
    m_propDlg->Create(this);
    m_propDlg->MoveWindow(rect, true);
    m_propDlg->ShowWindow(true);
    m_propDlg->Layout();
    old.reset();
    m_propDlg->UpdateWindow();
}

void AppWin::ClearPropertyPanel(bool multi)
{
    if (m_propDlg && (!m_propDlg->Rows() || m_propDlg->Rows()->empty()) && m_propDlg->IsMultiTypes() == multi &&
        !m_propDlg->HasSelection() && !m_propDlg->IsDefaults())
        return;
    ShowPropertyPanel(multi ? std::make_unique<MultiPropDlg>() : std::make_unique<PropDlg>());
}
