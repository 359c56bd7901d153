/*
 * Looks up items by command and turns the list into a window-system popup that exists for a single
 * TrackPopup call.
 */
#include "ui/OptionsMenu.h"

#include "platform/window/Menu.h"
#include "ui/UiHost.h"

OptionsMenuItem* OptionsMenu::Find(uint32_t command)
{
    // Separators carry command 0, so a search for 0 finds the first separator, if there is one.
    for (OptionsMenuItem& item : items)
        if (item.command == command)
            return &item;
    return nullptr;
}

uint32_t OptionsMenu::Track(Point screen, bool rightAligned) const
{
    return TheUiHost().TrackOptionsMenu(*this, screen, rightAligned);
}

uint32_t OptionsMenu::TrackPopup(Point screen, bool rightAligned) const
{
    MenuHandle popup = CreatePopupMenu();
    if (!popup)
        return 0;
    for (const OptionsMenuItem& item : items) {
        if (item.command == 0) {
            AppendMenuSeparator(popup);
            continue;
        }
        AppendMenuItem(popup, item.command, item.text);
        EnableMenuItem(popup, item.command, item.enabled);
        CheckMenuItem(popup, item.command, item.checked);
    }
    // The width depends on the items, so it is taken after they are added: a right edge at 500 and
    // a width of 120 open the popup at 380.
    if (rightAligned)
        screen.x -= PopupMenuWidth(popup);
    // The chosen command is the answer; nobody is sent it.
    const uint32_t chosen = TrackPopupMenu(popup, screen, nullptr);
    DestroyMenu(popup);
    return chosen;
}
