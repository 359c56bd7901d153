#pragma once

// Small operations on windows and menus that dialogs, property panels and the main frame share.
// A window or menu not given means none; the main window is used where one is needed.
#include "platform/window/Font.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowOps.h"

#include <string_view>

// Sets the text only when it differs from the shown one other than in letter case, so that a
// re-formatted value does not disturb a field whose text means the same.
void SetWindowTextIfChanged(WindowHandle window, std::wstring_view text);

// The font's text height in pixels; with averageWidth, also the average width of its letters
// (from the 52 letters A-Z and a-z, rounded), the base unit of the dialog layout.
int GetFontMetrics(const FontDesc& font, int* averageWidth = nullptr);

// Places the child at the rectangle (parent's client coordinates) unless it is there already;
// true when it was moved.
bool MoveChildWindow(WindowHandle child, const WindowRect& rect);

// The whole rectangle of the monitor nearest to a screen point.
WindowRect GetMonitorRect(int x, int y);

// The whole rectangle of the monitor nearest to a screen point (not its work area, whatever the
// name says: a full-screen window covers the panels too). Without monitor information, the
// desktop's size placed at the origin; never an empty rectangle while a screen exists.
WindowRect GetMonitorWorkArea(int x, int y);

// The command of the placeholder item of the "Move to Layer" popup, which the main frame fills
// with the design's layers.
constexpr uint32_t kMoveToLayerPlaceholder = 12000;
// The menu or submenu (searched depth first) that holds the placeholder; null when none does.
MenuHandle FindMoveToLayerMenu(MenuHandle menu);
