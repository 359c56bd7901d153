#pragma once

// Menus: items carry command numbers; an item may open a submenu.
#include <cstdint>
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
