/*
 * Shows one page at a time out of a set whose windows are all made in OnInitDialog, and ties their
 * data exchange, closing and rendering together. The pages are held by plain pointers and are not
 * deleted here, so they must outlive the host's use of them. Render requests gather in
 * m_renderPending, which is cleared by the posted message or by the closing of the dialog,
 * whichever comes first.
 */
#include "settings/SettingsTabHost.h"

#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsPage.h"
#include "ui/Tabbar.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

SettingsTabHost::SettingsTabHost(int width, int height, std::wstring title,
                                 std::vector<TabPage> tabs)
    : BaseDialog(width, height, std::move(title)), m_tabs(std::move(tabs))
{
}

SettingsTabHost::~SettingsTabHost()
{
    m_tabbar.reset();
    DestroyWindow();
}

SettingsPage* SettingsTabHost::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_tabs[size_t(index)].page : nullptr;
}

bool SettingsTabHost::OnInitDialog()
{
    const int w = DialogWidth(), h = DialogHeight();
    const int tabHeight = 2 * BaseUnitY();
    // The pages start 4 below the tab bar and leave 40 at the bottom for the buttons. With a base
    // unit of 8 the bar is 16 high and the pages begin at 28.
    m_pageRect = {0, 8 + tabHeight + 4, w, h - 40};
    for (TabPage& tab : m_tabs)
        tab.page->CreatePage(this, m_pageRect);
    std::vector<Tabbar::Tab> tabs;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        Tabbar::Tab tab;
        tab.command = kFirstTab + int(i);
        tab.text = LoadStr(uint32_t(m_tabs[i].stringId));
        tabs.push_back(tab);
    }
    m_tabRect = {8, 8, w, 8 + tabHeight};
    m_tabbar = std::make_unique<Tabbar>(this, kPlaceholderId, tabs, m_tabRect, false);
    m_tabbar->ShowWindow(true);
    m_ok.Create(this, {w - 258, h - 32, w - 178, h - 9}, IDOK, L"OK");
    m_cancel.Create(this, {w - 172, h - 32, w - 92, h - 9}, IDCANCEL, L"Cancel");
    m_help.Create(this, {w - 86, h - 32, w - 6, h - 9}, kHelpId, L"Help");
    AddButtons();
    // A tab index set beforehand may not fit this dialog: 7 with four pages becomes 3. Without
    // pages it becomes 0, which ShowPage ignores.
    current = std::clamp(current, 0, std::max(PageCount() - 1, 0));
    ShowPage(current);
    return BaseDialog::OnInitDialog();
}

void SettingsTabHost::ShowPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    current = index;
    for (int i = 0; i < PageCount(); ++i) {
        SettingsPage* page = m_tabs[size_t(i)].page;
        if (i == index && page->HasWindow())
            page->MoveWindow(m_pageRect, false);
        page->ShowWindow(i == index);
    }
    SetHelpTopic(m_tabs[size_t(index)].page->GetHelpTopic());
    if (m_tabbar)
        m_tabbar->SelectTab(kFirstTab + index);
    Invalidate();
}

void SettingsTabHost::DoDataExchange(DataExchange& dx)
{
    // Runs in tab order and stops at the first refusal. When saving, the pages before it have
    // already taken over their values and those after it have not.
    for (int i = 0; i < PageCount(); ++i)
        if (!m_tabs[size_t(i)].page->UpdateData(dx.saveAndValidate)) {
            // The page whose field refused its text shows, that field focused.
            dx.failed = true;
            if (i != current)
                ShowPage(i);
            return;
        }
}

void SettingsTabHost::OnOK()
{
    // A refused field leaves the dialog open, so the profile, the pages' OnOK and the modified
    // mark must wait for the check below.
    BaseDialog::OnOK();
    if (!IsEnded() || Result() != IDOK)
        return;
    if (tabProfileKey)
        TheUiHost().WriteProfileInt("Settings", tabProfileKey, current);
    for (TabPage& tab : m_tabs)
        tab.page->OnOK();
    if (marksModified)
        TheSettingsHost().MarkDesignModified();
    // Comes last so that the frame shows what the pages' OnOK did, and does not rely on the posted
    // message still arriving after the dialog has ended.
    FlushRender();
}

void SettingsTabHost::OnCancel()
{
    // Ended first, so that a page's edit losing the focus from here on finds IsEnded true and
    // skips its check.
    EndDialog(IDCANCEL);
    for (TabPage& tab : m_tabs)
        tab.page->OnCancel();
    FlushRender();
}

bool SettingsTabHost::OnCommand(int id, int code)
{
    // With four pages the commands 100 to 103 are tabs; other ids go to the base dialog.
    if (id >= kFirstTab && id < kFirstTab + PageCount()) {
        ShowPage(id - kFirstTab);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

Wnd* SettingsTabHost::DefaultFocus()
{
    const std::vector<Wnd*> stops = TabStops();
    // Climbs from each tab stop through its parents, so a control nested deeper in the page counts
    // too. If the page has no stop, the dialog's first one is used.
    if (SettingsPage* page = Page(current))
        for (Wnd* stop : stops)
            for (Wnd* w = stop; w; w = w->GetParent())
                if (w == page)
                    return stop;
    return stops.empty() ? nullptr : stops.front();
}

void SettingsTabHost::OnPaint(DrawContext& dc)
{
    BaseDialog::OnPaint(dc);
    if (!m_tabbar)
        return;
    // The line under the tab bar, open below the selected tab.
    const Color color = UiColors().DivLineColor;
    const Point origin{m_tabRect.left, m_tabRect.top};
    const int y = origin.y + 2 * BaseUnitY();
    int left = 0, right = 0;
    // The extent is relative to the tab bar's left edge. With the bar at 8 and a tab from 60 to
    // 120, the line runs from 0 to 69 and again from 127 to the right edge.
    m_tabbar->GetSelectedTabExtent(left, right);
    dc.Line(0, y, origin.x + left + 1, y, color);
    dc.Line(origin.x + right - 1, y, GetClientRect().Width(), y, color);
}

void SettingsTabHost::ScheduleRender()
{
    if (m_renderPending)
        return;
    // Set before posting, so further requests share the one message. Without a window the request
    // just waits for FlushRender.
    m_renderPending = true;
    if (HasWindow())
        PostMessage(kRenderMessage, 0, 0);
}

void SettingsTabHost::FlushRender()
{
    if (!m_renderPending)
        return;
    // Cleared before rendering, so a request made during the render is not lost. A message that
    // arrives after an earlier flush finds the flag down and does nothing.
    m_renderPending = false;
    TheSettingsHost().RenderView();
}

intptr_t SettingsTabHost::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kRenderMessage) {
        FlushRender();
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}
