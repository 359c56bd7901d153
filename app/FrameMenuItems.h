#pragma once

// What the 3D frame's and the photo frame's tables hold alike: the menu rows and their builder,
// the groups of rows both editions show, the palette's opening buttons and the accelerators
// both answer. Sodwick Designer's tables (FrameTables.cpp) are the base; the photo frame's
// (FrameTablesPhoto.cpp) name only the rows that are its own and take the rest from here.
#include "app/FrameTables.h"

struct ToolbarEntry;

namespace FrameTables::MenuItems {

// What a row of a menu table is: a menu resource (its id), whose entries are the rows after it;
// a command and its text; a separator; a popup (its text), whose items are the rows after it
// that stand deeper than it does; or one of the groups that both editions' menus hold alike,
// whose rows stand at the row's depth.
enum class MenuRowKind
{
    Resource,
    Command,
    Separator,
    Popup,
    FileHead,       // File: New to Archive and its separator
    FileTail,       // File: Recent File to Exit
    HelpBody,       // Help: the separator after context help to the one after the website
    EditClipboard,  // Edit: Undo to Delete and its separator
    DrawOrder,      // Bring to Front to Send Backward, with their keys
    GroupItems,     // Group and Ungroup
    MoveToLayer,    // the Move to Layer popup
    SelectTail,     // Edit > Select: Select None to Select Plants
    ViewNavigation, // View: Pan to Zoom to Rectangle
    ViewVisibility, // View: Show/Hide Objects and Edit Layers
    ToolsTail,      // Tools: Plant Hardiness Zones to Project Material List
};
using enum MenuRowKind;
// One entry of a menu table, in the menus' order. A resource row stands at depth 0, its menu's
// own items at depth 1.
struct MenuRow
{
    MenuRowKind kind;
    int depth;
    int command;
    std::wstring_view text;
};

// The menu resource of that id in the edition's table: a popup without text whose items are
// the rows of depth 1 after the resource's row.
MenuDef Menu(std::span<const MenuRow> rows, int resource);

// The palette's first buttons, undo to send to back and the separator after them; the print
// button is the edition's print command.
std::vector<ToolbarEntry> PaletteHead(int printCommand);

// The shared keys, then the edition's own.
std::vector<Accelerator> WithSharedAccelerators(std::span<const Accelerator> own);

} // namespace FrameTables::MenuItems
