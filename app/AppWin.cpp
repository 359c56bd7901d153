#include "app/AppWin.h"

#include "app/App.h"
#include "app/ProductIdentity.h"
#include "app/WindowPlacement.h"
#include "document/PathUtils.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <algorithm>

namespace {
AppWin* g_appWin = nullptr;

constexpr Rect kDefaultRect{60, 40, 60 + 1280, 40 + 800};
} // namespace

AppWin::AppWin() { g_appWin = this; }

AppWin::~AppWin()
{
    DestroyWindow();
    if (g_appWin == this)
        g_appWin = nullptr;
}

AppWin* AppWin::Current() { return g_appWin; }

Wnd* AppWin::ViewArea() const { return View::Current(); }

Viewport* AppWin::GetViewport() const { return View::Current() ? View::Current()->viewport : nullptr; }

bool AppWin::HasView() const { return View::Current() && View::Current()->HasWindow(); }

bool AppWin::Create()
{
    Rect rect = kDefaultRect;
    if (const auto stored = WindowPlacement::Load())
        rect = stored->StartRect(MonitorRectNearest(stored->normal.left, stored->normal.top));
    SetWindowText(Product().Caption.empty() ? Product().ProductNameYear : Product().Caption);
    if (!CreatePopup(nullptr, rect, kWndCloseMessage))
        return false;
    SetMainWindow(Handle());
    SetIconFromFile(NativePath(ProgramFolder() + L"data\\ui\\sodwick-designer.svg").string());
    View* view = View::Current();
    if (!view || !view->Create(this, GetClientRect()))
        return false;
    LayoutChildren();
    return true;
}

void AppWin::ActivateFrame(int showCommand) { ShowWindowState(showCommand); }

void AppWin::UpdateUi() { Invalidate(); }

bool AppWin::GetPlacement(WindowPlacement& placement) const
{
    if (!HasWindow())
        return false;
    placement.showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.normal = GetNormalRect();
    return true;
}

intptr_t AppWin::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

void AppWin::OnClose()
{
    App::Log("App close requested");
    App::RequestClose();
}

void AppWin::OnSize(int cx, int cy)
{
    (void)cx, (void)cy;
    LayoutChildren();
}

void AppWin::LayoutChildren()
{
    View* view = View::Current();
    if (m_layoutGuard || !view || !view->HasWindow())
        return;
    m_layoutGuard = 1;
    view->MoveWindow(GetClientRect());
    m_layoutGuard = 0;
}
