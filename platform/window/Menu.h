#pragma once

// Menus: items carry command numbers; an item may open a submenu.
#include <cstdint>
#include <string>
#include <string_view>

struct NativeMenu;
using MenuHandle = NativeMenu*;

// Menus need the window system (StartWindowSystem); without it CreatePopupMenu gives null.
MenuHandle CreatePopupMenu();
// Destroys the menu with its submenus.
void DestroyMenu(MenuHandle menu);
void AppendMenuItem(MenuHandle menu, uint32_t command, std::wstring_view text);
// The menu takes the submenu over.
void AppendSubmenu(MenuHandle menu, MenuHandle submenu, std::wstring_view text);
void AppendMenuSeparator(MenuHandle menu);

int GetMenuItemCount(MenuHandle menu);
// The command of the item at the position; 0 for separators, submenus and positions outside.
uint32_t GetMenuItemId(MenuHandle menu, int position);
// The submenu the item at the position opens, or null.
MenuHandle GetSubMenu(MenuHandle menu, int position);

class Wnd;
struct Point;

// Items are found by command anywhere in the menu, submenus included; every item of the command
// changes. A menu without such an item ignores the call.
void EnableMenuItem(MenuHandle menu, uint32_t command, bool enabled);
void CheckMenuItem(MenuHandle menu, uint32_t command, bool checked);
void SetMenuItemText(MenuHandle menu, uint32_t command, std::wstring_view text);
// The first item of the command (depth first); false, unchecked and empty when there is none.
bool IsMenuItemEnabled(MenuHandle menu, uint32_t command);
bool IsMenuItemChecked(MenuHandle menu, uint32_t command);
std::wstring GetMenuItemText(MenuHandle menu, uint32_t command);
// The text of the item at the position (submenus: their title).
std::wstring GetMenuItemTextAt(MenuHandle menu, int position);
// Inserts the submenu at the position (at the end when past it) without taking it over: its
// owner removes it again (RemoveMenuItem) before destroying either menu.
void InsertSubmenu(MenuHandle menu, int position, MenuHandle submenu, std::wstring_view text);
// Inserts an item of the command at the position (at the end when past it).
void InsertMenuItem(MenuHandle menu, int position, uint32_t command, std::wstring_view text);
// Removes the item at the position; a submenu it opens is not destroyed.
void RemoveMenuItem(MenuHandle menu, int position);
// Removes and destroys the item at the position with the submenu it opens.
void DeleteMenuItem(MenuHandle menu, int position);
// The menu (the given one or one of its submenus, depth first) that holds an item of the
// command; null when none does.
MenuHandle FindMenuHolding(MenuHandle menu, uint32_t command);

// Shows the menu as the window's menu bar, above the area where the window's children lie; the
// window keeps it until DetachMenuBar. Choosing an item posts WM_COMMAND (the command in the low
// word) to the window; moving over items sends WM_MENUSELECT (MakeWParam(command, flags): flags
// MF_POPUP for an item that opens a submenu, 0xFFFF with command 0 when the menu closes).
// F1 on an open menu sends WM_HELP with kHelpFromMenu in wParam (a window's F1 sends
// kHelpFromWindow). Answers the bar's height in pixels (0 without a window).
constexpr uintptr_t kHelpFromWindow = 1;
constexpr uintptr_t kHelpFromMenu = 2;
int AttachMenuBar(Wnd* window, MenuHandle menu);
// Takes the bar away again without destroying the menu.
void DetachMenuBar(Wnd* window);
// The height of the window's menu bar; 0 without one.
int MenuBarHeight(const Wnd* window);
// Shows the menu at the screen point until an item is chosen or the menu is closed; the chosen
// item is sent to the owner as WM_COMMAND. Answers the chosen command, 0 for none.
uint32_t TrackPopupMenu(MenuHandle menu, Point screen, Wnd* owner);
// The width in pixels the menu takes when shown (to show it right-aligned at a point).
int PopupMenuWidth(MenuHandle menu);
