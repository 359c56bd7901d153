/*
 * Lays out, paints and operates a row of tabs, telling the parent of a new choice by WM_COMMAND.
 * Positions are not stored: each user of them adds up the widths of the visible tabs from the
 * left, so hidden tabs take no room. Clicks post the command, while arrow keys go through
 * kStepPageMessage and send it. Mouse moves and a timer both feed the hover mark.
 */
#include "ui/Tabbar.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "ui/CursorTable.h"
#include "ui/ThemedDraw.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr int kTabHoverTimer = 1;

// Measured by the routine that understands icons in text, on a one-pixel bitmap that is thrown
// away.
int TabTextWidth(const std::wstring& text)
{
    DrawBitmap probe(1, 1);
    DrawContext dc(probe);
    dc.SetFont(UiFont());
    Point size;
    DrawTextWithIcons(dc, text, {0, 0}, 0, 0, &size);
    return size.x;
}
} // namespace

// How far the selected tab reaches over its neighbours on either side.
int Tabbar::Raise() { return ScalePx(3); }

Tabbar::Tabbar(Wnd* parent, int id, const std::vector<Tab>& tabs, const Rect& rect, bool lower)
    : m_tabs(tabs), m_lower(lower)
{
    // Text narrower than the minimum is widened before the padding: where ScalePx changes nothing,
    // 12 gives 50 and 80 gives 100. This is done before the window is created, so the widths are
    // ready for the first paint.
    for (Tab& tab : m_tabs)
        tab.width = std::max(TabTextWidth(tab.text), ScalePx(30)) + ScalePx(20);
    if (!CreateChild(parent, rect, id, 0))
        TheUiHost().FatalError(L"Error creating tab bar");
    Invalidate();
}

// Destroyed here, not left to the base class, while this class's overrides can still be called.
Tabbar::~Tabbar() { DestroyWindow(); }

// Mouse moves stop arriving once the pointer is off the bar, so the timer is what notices that it
// has left.
void Tabbar::OnCreate() { SetTimer(kTabHoverTimer, 100); }
void Tabbar::OnDestroy() { KillTimer(kTabHoverTimer); }

// Changes the mark without telling the parent; a command that no tab has leaves the selection
// alone.
void Tabbar::SelectTab(int command)
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].command == command && m_selected != int(i)) {
            m_selected = int(i);
            Invalidate();
        }
}

int Tabbar::GetTotalWidth() const
{
    int total = 0;
    for (const Tab& tab : m_tabs)
        if (tab.visible)
            total += tab.width;
    return total;
}

// The start leaves out the raise: with widths 50, 60, 70, tab 2 starts at 110, or at 50 when tab 1
// is hidden.
int Tabbar::TabStart(int index) const
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        if (m_tabs[size_t(i)].visible)
            x += m_tabs[size_t(i)].width;
    return x;
}

// Gives the same edges as OnPaint uses: for those widths and a raise of 3, tab 1 spans 47 to 113,
// and tab 0 spans 0 to 53 because the ends are cut to the row. Both are 0 when no visible tab is
// selected.
void Tabbar::GetSelectedExtent(int& left, int& right) const
{
    left = right = 0;
    if (m_selected < 0 || m_selected >= int(m_tabs.size()) || !m_tabs[size_t(m_selected)].visible)
        return;
    const int start = TabStart(m_selected);
    left = std::max(start - Raise(), 0);
    right = std::min(start + m_tabs[size_t(m_selected)].width + Raise(), GetTotalWidth());
}

int Tabbar::HitTest(Point point, Rect* rect) const
{
    int x = 0;
    const int height = 2 * BaseUnitY();
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs[i].visible)
            continue;
        // The selected tab's hit area is the raise wider, pushing those right of it along.
        const int w = m_tabs[i].width + (int(i) == m_selected ? Raise() : 0);
        const Rect r{x, 0, x + w, height};
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            if (rect)
                *rect = r;
            return int(i);
        }
        x += w;
    }
    return -1;
}

void Tabbar::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    if (client.Width() == 0)
        return;
    dc.FillRect(client, UiColors().BackColor);
    const UiTheme* theme = GetUiTheme();
    // Without a theme there are no pictures to draw with, so the bar stays plain background.
    if (!theme)
        return;
    const DrawBitmap& strip = m_lower ? theme->tabsLower : theme->tabsUpper;
    const int corner = m_lower ? 1 : 9;
    const int height = 2 * BaseUnitY();
    const int total = GetTotalWidth();
    // The selected tab is drawn in the second pass, since its raised edges overlap its neighbours
    // and would be painted over by the one to its right. Both passes walk all the visible tabs to
    // keep x correct.
    for (int pass = 0; pass < 2; ++pass) {
        int x = 0;
        for (size_t i = 0; i < m_tabs.size(); ++i) {
            const Tab& tab = m_tabs[i];
            if (!tab.visible)
                continue;
            const bool selected = int(i) == m_selected;
            if (selected == (pass == 1)) {
                if (selected) {
                    const Rect r{std::max(x - Raise(), 0), 0, std::min(x + tab.width + Raise(), total), height};
                    DrawSkinnedButton(dc, r, tab.text.c_str(), 1, UiColors().DownTabTextColor, {0, 0}, true, strip,
                                      corner);
                } else {
                    const Rect r{x, 0, x + tab.width, height};
                    DrawSkinnedButton(dc, r, tab.text.c_str(), int(i) == m_hover ? 2 : 0, UiColors().UpTabTextColor,
                                      {0, m_lower ? -2 : 2}, true, strip, corner);
                }
            }
            x += tab.width;
        }
    }
}

void Tabbar::Press(Point point)
{
    const int index = HitTest(point);
    // Taken even when the click hits no tab or the selected one, so the arrow keys work
    // afterwards.
    SetFocus();
    if (index < 0 || index == m_selected)
        return;
    // Set before the command goes out, so the parent finds the new tab selected when it handles
    // it.
    m_selected = index;
    // Posted, so the parent changes pages after this click has been dealt with. The low word is
    // the tab's command, and lParam carries this object's pointer.
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(unsigned(m_tabs[size_t(index)].command), 0),
                            reinterpret_cast<intptr_t>(this));
    Invalidate();
}

void Tabbar::OnLButtonDown(unsigned, Point point) { Press(point); }
void Tabbar::OnRButtonDown(unsigned, Point point) { Press(point); }

void Tabbar::SetHover(int index)
{
    // The timer calls this ten times a second, so repainting without a change would never stop.
    if (index != m_hover) {
        m_hover = index;
        Invalidate();
    }
}

void Tabbar::OnMouseMove(unsigned, Point point)
{
    if (TheUiHost().WalkthroughRunning() || !IsAppActive() || ModalDialogActive())
        SetHover(-1);
    else
        SetHover(HitTest(point));
}

void Tabbar::OnTimer(int id)
{
    // These cases leave the hover mark as it is, while a mouse move clears it during a
    // walkthrough, under a modal dialog or when the program is inactive.
    if (id != kTabHoverTimer || TheUiHost().ShuttingDown() || TheUiHost().WalkthroughRunning() || GetCapture() || !IsAppActive())
        return;
    // A pointer outside the bar hits nothing, and the resulting -1 removes the mark.
    SetHover(HitTest(ScreenToClient(GetCursorPos())));
}

bool Tabbar::OnSetCursor()
{
    SetProgramCursor(0);
    return true;
}

unsigned Tabbar::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_PAGETABS; }

bool Tabbar::OnKeyDown(int key)
{
    if (key != VK_LEFT && key != VK_RIGHT)
        return false;
    // Goes through the message so that a step sent by another window behaves the same as a key
    // pressed here.
    SendMessage(kStepPageMessage, key == VK_RIGHT ? 1 : 0, 0);
    return true;
}

intptr_t Tabbar::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg != kStepPageMessage)
        return Wnd::OnMessage(msg, wParam, lParam);
    // The visible tab beside the selected one, round the ends; its page is shown before the
    // keys go on (sent, where a click posts), so that the focus can move into it.
    const int n = int(m_tabs.size());
    // Starts at 1 and stops before n, so each other tab is tried once; if none is visible the
    // selection stays.
    for (int k = 1; k < n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: stepping left
        // from tab 0 of 4 gives -1, then 3.
        const int index = ((m_selected + (wParam ? k : -k)) % n + n) % n;
        if (!m_tabs[size_t(index)].visible)
            continue;
        m_selected = index;
        Invalidate();
        if (Wnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(m_tabs[size_t(index)].command), 0),
                                reinterpret_cast<intptr_t>(this));
        break;
    }
    // Answers 1 whether or not a tab was found to move to.
    return 1;
}
