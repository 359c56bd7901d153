#pragma once

// The fixed tables of the main frame: object buttons, select-by-type classes, palette pages,
// edit toolbar, tab strips, accelerators and menu resources. One list each; everything the
// frame shows is built from them.
#include "app/ObjectButton.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct ToolbarEntry;
struct HelpbarToken;

namespace FrameTables {

std::span<const ObjectButton> ObjectButtons();

struct SelectByType
{
    int command;
    int classId;
};
std::span<const SelectByType> SelectByTypeTable();

// The items of palette page 0..9 (separators have command -1).
std::vector<ToolbarEntry> PalettePage(int page);
inline constexpr int kPalettePages = 10;
// The page that a group command (the tab commands) switches to; -1 for other commands.
int PageOfGroupCommand(int command);
std::vector<ToolbarEntry> EditToolbarItems();
// The help bar's tokens, their texts from the string table.
std::vector<HelpbarToken> HelpTokens();
// The tab commands of the main tab strip and of the view-mode tab bar, in order.
std::span<const int> MainTabCommands();
std::span<const int> ViewTabCommands();

struct Accelerator
{
    int key; // virtual key
    bool control;
    bool shift;
    int command;
};
std::span<const Accelerator> Accelerators();
// The command of the key with the modifiers, 0 for none.
int FindAccelerator(int key, bool control, bool shift);

// A menu resource: items, separators (command 0, no text) and popups (with children).
struct MenuDef
{
    int command = 0;
    std::wstring_view text;
    std::vector<MenuDef> items;
    bool popup = false;
};
const MenuDef& MainMenu();  // 5001
const MenuDef& EditMenu();  // 5000
const MenuDef& LayerMenu(); // 2214
const MenuDef& PointMenu(); // 8310

} // namespace FrameTables
