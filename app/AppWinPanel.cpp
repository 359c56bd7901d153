// The frame's side of the property panel: the one way the panel on screen is replaced, and the
// hooks through which the design and the panel reach the frame, the view and the undo stack.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "ui/MultiPropDlg.h"
#include "ui/PanelQueries.h"
#include "ui/UICurveCmds.h"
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
    PropDlg::Services& panel = PropDlg::GetServices();
    panel.doCommand = [](std::unique_ptr<Cmd> command) { App::DoCommand(std::move(command)); };
    panel.markModified = [] {
        if (Scene* scene = App::GetScene())
            scene->SetModifiedNow();
    };
    panel.editPointsMode = [] { return App::GetScene() && App::GetScene()->editPointsMode; };
    panel.layoutFrame = [] {
        if (AppWin* frame = AppWin::Current())
            frame->LayoutChildren();
        if (Scene* scene = App::GetScene())
            scene->redraw = true;
    };
    panel.viewWheel = [](int delta) {
        bool taken = false;
        for (Control* listener : App::InputListeners())
            if (listener && listener->OnMouseWheel(delta > 0 ? 1 : -1)) {
                taken = true;
                break;
            }
        return taken;
    };
    panel.keyToView = [](int key) { return App::ForwardKeyDown(key); };

    panel.setEditPointsMode = [](bool on) {
        if (Scene* scene = App::GetScene())
            scene->SetEditPointsMode(on);
    };
    panel.selectedPoints = [](std::vector<std::pair<Object*, int>>& points) {
        points.clear();
        if (Scene* scene = App::GetScene())
            scene->GetObjectList().GetSelectedSubObjects(points);
    };
    PanelQueries::showsClassDefaults = [](UIControl* shown) {
        auto* dlg = dynamic_cast<PropDlg*>(shown);
        return dlg && dlg->IsDefaults();
    };
    PanelQueries::copyValue = [](UIControl* shown, int propertyId, std::wstring& value) {
        auto* dlg = dynamic_cast<PropDlg*>(shown);
        const std::vector<Object*> selection = dlg ? dlg->Selection() : std::vector<Object*>{};
        if (selection.size() != 1)
            return false;
        value = L"COPY";
        selection.front()->GetProperty(propertyId, value);
        return true;
    };
    UICurveCmds::hooks.selection = [](UIControl* shown) {
        auto* dlg = dynamic_cast<PropDlg*>(shown);
        return dlg ? dlg->Selection() : std::vector<Object*>{};
    };
}
