/*
 * Stateless helpers over the platform's window, font, monitor and menu calls; the two that change
 * a window read its current state first and skip needless writes.
 */
#include "core/WindowUtils.h"

#include "core/TextCompare.h"

void SetWindowTextIfChanged(WindowHandle window, std::wstring_view text)
{
    if (!EqualNoCase(GetWindowText(window), text))
        SetWindowText(window, text);
}

int GetFontMetrics(const FontDesc& font, int* averageWidth)
{
    if (averageWidth) {
        // Dividing by 26 gives twice the average of the 52 letters, so adding 1 and halving rounds
        // it: 390 pixels give 15, then 8.
        const int extent =
            FontTextWidth(font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        *averageWidth = (extent / 26 + 1) / 2;
    }
    return FontTextHeight(font);
}

bool MoveChildWindow(WindowHandle child, const WindowRect& rect)
{
    if (!child || GetWindowRectInParent(child) == rect)
        return false;
    MoveWindow(child, rect);
    return true;
}

WindowRect GetMonitorRect(int x, int y)
{
    return MonitorRectNearest(x, y);
}

WindowRect GetMonitorWorkArea(int x, int y)
{
    const WindowRect monitor = MonitorRectNearest(x, y);
    // A rectangle without area counts as no monitor information.
    if (monitor.Width() > 0 && monitor.Height() > 0)
        return monitor;
    const WindowRect desktop = VirtualScreenRect();
    return WindowRect{0, 0, desktop.Width(), desktop.Height()};
}

MenuHandle FindMoveToLayerMenu(MenuHandle menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Each item is tested before its submenu is entered, and the result is the menu directly
        // holding the placeholder, not the outermost one.
        if (GetMenuItemId(menu, i) == kMoveToLayerPlaceholder)
            return menu;
        if (MenuHandle submenu = GetSubMenu(menu, i))
            if (MenuHandle found = FindMoveToLayerMenu(submenu))
                return found;
    }
    return nullptr;
}
