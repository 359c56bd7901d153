// The frame's side of the property panel: the one way the panel on screen is replaced, and the
// hooks through which the design reaches the panel and the frame.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Cmd.h"
#include "document/DocumentServices.h"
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

void InstallPanelServices()
{
    DocumentServices& design = GetDocumentServices();
    design.refreshPropertyPanel = [] {
        AppWin* frame = AppWin::Current();
        PropDlg* shown = frame ? frame->GetPropertyPanel() : nullptr;
        if (!shown)
            return;
        shown->GatherProps();
        shown->Refresh();
        shown->Layout();
        shown->UpdateWindow();
    };
    design.panelViewChanged = [] {
        AppWin* frame = AppWin::Current();
        if (PropDlg* shown = frame ? frame->GetPropertyPanel() : nullptr)
            shown->OnViewChanged();
    };
    design.showSelectionPanel = [](const std::vector<Object*>& selection) {
        AppWin* frame = AppWin::Current();
        if (!frame || selection.empty())
            return;
        PropDlg* shown = frame->GetPropertyPanel();
        if (shown && shown->HasSelection() && !shown->IsMultiTypes() &&
            shown->ClassIdShown() == selection.front()->ClassId()) {
            shown->SetSelection(selection);
            return;
        }
        frame->ShowPropertyPanel(selection.front()->NewPropDlg(selection));
    };
    design.showPropertyPanel = [](std::unique_ptr<PropDlg> panel) {
        if (AppWin* frame = AppWin::Current())
            frame->ShowPropertyPanel(std::move(panel));
    };
    design.clearPropertyPanel = [](bool multi) {
        if (AppWin* frame = AppWin::Current())
            frame->ClearPropertyPanel(multi);
    };
    design.panelWheel = [](int notches) {
        AppWin* frame = AppWin::Current();
        PropDlg* shown = frame ? frame->GetPropertyPanel() : nullptr;
        return shown && shown->ScrollByWheel(notches);
    };
    design.updateUi = [] {
        if (AppWin* frame = AppWin::Current())
            frame->UpdateUi();
    };
}
