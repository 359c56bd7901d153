/*
 * Shows the corner box of the rulers with its icon and tooltip, and opens the same popup menu for
 * either mouse button. The menu is owned by the main frame, so the click handlers can ignore the
 * returned command.
 */
#include "render/RulerOrigin.h"

#include "core/StringTable.h"
#include "platform/window/Menu.h"
#include "ui/ThemedDraw.h"
#include "ui/ToolTip.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

RulerOrigin::RulerOrigin(Wnd* parent, const Rect& rect)
{
    // Leaving here means no window and no tooltip, which is why PreTranslateMessage tests
    // m_tooltip.
    if (!parent || !parent->HasWindow())
        return;
    CreateChild(parent, rect, 0, kWndVisible);
    m_tooltip = std::make_unique<ToolTip>(this);
    m_tooltip->AddTool(0, L"", LoadStr(kTooltipText), this, false);
}

// Defined here because the unique_ptr needs the complete ToolTip type to delete it.
RulerOrigin::~RulerOrigin() = default;

void RulerOrigin::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect r = GetClientRect();
    dc.FillRect(r, colours.BackColor);
    DrawUiIcon(dc, r, kIcon, false);
    dc.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, colours.DlgTextColor);
    dc.Line(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, colours.DlgTextColor);
}

uint32_t RulerOrigin::ShowMenu(Point screen)
{
    MenuHandle menu = CreatePopupMenu();
    if (!menu)
        return 0;
    AppendMenuItem(menu, kSetCommand, LoadStr(kSetText));
    AppendMenuItem(menu, kResetCommand, LoadStr(kResetText));
    const uint32_t chosen = TrackPopupMenu(menu, screen, TheUiHost().MainFrame());
    // The menu is built anew for each click, so it is destroyed before the choice is returned.
    DestroyMenu(menu);
    return chosen;
}

void RulerOrigin::OnLButtonDown(unsigned, Point point) { ShowMenu(ClientToScreen(point)); }

void RulerOrigin::OnRButtonDown(unsigned, Point point) { ShowMenu(ClientToScreen(point)); }

bool RulerOrigin::PreTranslateMessage(WndMessage& message)
{
    using Kind = WndMessage::Kind;
    const bool mouse = message.kind == Kind::MouseMove || message.kind == Kind::LButtonDown ||
                       message.kind == Kind::LButtonUp || message.kind == Kind::LButtonDblClk;
    // Other messages, right-button ones included, give false without reaching the tooltip.
    return mouse && m_tooltip && message.target == this && m_tooltip->RelayEvent(message);
}
