/*
 * Keeps a row of tabs with one selected and one hovered index, and repaints when either changes.
 * The constructor measures the captions into rectangles that both TabAt and OnPaint use, so hit
 * areas match the drawing. Mouse moves and the timer both feed UpdateHover; a click selects and
 * posts a command, while SelectCommand selects silently.
 */
#include "app/MainTabs.h"

#include "app/App.h"
#include "document/Scene.h"
#include "platform/window/WindowMessages.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

MainTabs::MainTabs(Wnd* parent, const std::vector<MainTab>& tabs, const Rect& rect, int unused)
    : m_tabs(tabs)
{
    (void)unused;
    SetBackgroundColor(kNoBackground);
    // Without a parent no window is made, but the tabs are still laid out.
    if (parent && !CreateChild(parent, rect, 0, 0))
        App::FatalError("Error creating maintabs");
    LayoutTabs(BaseUnitX(), BaseUnitY());
}

MainTabs::~MainTabs()
{
    DestroyWindow();
}

void MainTabs::LayoutTabs(int u, int h)
{
    // With u = 8 and h = 16 the margin is 10: a caption 40 wide gets {10, 1, 70, 32}, and the next
    // tab starts at 72.
    const int a = 5 * u / 4;
    int x = a;
    for (MainTab& tab : m_tabs) {
        const int width = MeasureTextWidth(UiFont(), tab.caption);
        tab.rect = Rect{x, 1, x + width + 2 * a, 2 * h};
        x = tab.rect.right + u / 4;
    }
}

int MainTabs::TabAt(Point point) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].rect.Contains(point))
            return static_cast<int>(i);
    return -1;
}

void MainTabs::UpdateHover(Point point)
{
    int candidate = TabAt(point);
    const Scene* scene = App::GetScene();
    // No tab lights up during a walkthrough, behind a modal dialog or while the program is
    // inactive.
    if ((scene && scene->walkthroughRunning) || !IsAppActive() || ModalDialogActive())
        candidate = -1;
    if (candidate != m_hovered) {
        m_hovered = candidate;
        Invalidate();
    }
}

bool MainTabs::SelectCommand(int command)
{
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].command != command)
            continue;
        // Returns false for the current tab and for an unknown command; both leave the selection
        // alone.
        if (m_selected == static_cast<int>(i))
            return false;
        m_selected = static_cast<int>(i);
        Invalidate();
        return true;
    }
    return false;
}

void MainTabs::OnCreate()
{
    SetTimer(kHoverTimer, kHoverPeriodMs);
}

void MainTabs::OnDestroy()
{
    KillTimer(kHoverTimer);
}

void MainTabs::OnTimer(int id)
{
    // While a window holds the mouse capture, polling leaves the highlight unchanged.
    if (id != kHoverTimer || App::ShuttingDown() || GetCapture())
        return;
    UpdateHover(ScreenToClient(GetCursorPos()));
}

void MainTabs::OnMouseMove(unsigned flags, Point point)
{
    (void)flags;
    UpdateHover(point);
}

void MainTabs::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    const int hit = TabAt(point);
    // Focus moves here even when the click misses the tabs.
    SetFocus();
    if (hit < 0 || hit == m_selected)
        return;
    m_selected = hit;
    // Posted, not sent, so the parent handles the command after this handler has returned and the
    // new selection is in place.
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(m_tabs[hit].command), 0),
                            static_cast<intptr_t>(reinterpret_cast<uintptr_t>(Handle())));
    Invalidate();
}

void MainTabs::OnRButtonDown(unsigned flags, Point point)
{
    OnLButtonDown(flags, point);
}

void MainTabs::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    if (client.right - client.left <= 0)
        return;
    const UiThemeColors& colors = UiColors();
    dc.FillRect(client, colors.MainTabBackColor);
    const UiTheme* theme = GetUiTheme();
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const int index = static_cast<int>(i);
        // Selected wins over hovered when both apply.
        const int state = index == m_selected ? 1 : index == m_hovered ? 2 : 0;
        const Color text =
            index == m_selected ? colors.MainTabDownTextColor : colors.MainTabUpTextColor;
        dc.SetFont(UiFont());
        if (theme)
            DrawSkinnedButton(dc, m_tabs[i].rect, m_tabs[i].caption.c_str(), state, text,
                              Point{0, 0}, true, theme->tabsMain, 9);
    }
}
