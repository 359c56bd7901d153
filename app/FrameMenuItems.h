#pragma once

// What the 3D frame's and the photo frame's tables hold alike: the menu builders, the menu
// groups both editions show, and the accelerators both answer. Each edition's table names only
// what is its own and takes the rest from here.
#include "app/FrameTables.h"

#include <initializer_list>

namespace FrameTables::MenuItems {

inline MenuDef I(int command, std::wstring_view text) { return MenuDef{command, text, {}, false}; }
inline MenuDef S() { return MenuDef{}; }
inline MenuDef P(std::wstring_view text, std::vector<MenuDef> items)
{
    return MenuDef{0, text, std::move(items), true};
}
// The groups one after another, as one menu's items.
std::vector<MenuDef> Cat(std::initializer_list<std::vector<MenuDef>> groups);

// File: New to Archive and its separator; Recent File to Exit.
std::vector<MenuDef> FileHead();
std::vector<MenuDef> FileTail();
// Help: from the separator after context help to the one after the website.
std::vector<MenuDef> HelpBody();
// Edit: Undo to Delete and its separator.
std::vector<MenuDef> EditClipboard();
// Bring to Front to Send Backward, with their keys.
std::vector<MenuDef> DrawOrder();
std::vector<MenuDef> GroupItems();
MenuDef MoveToLayer();

// The keys both frames answer alike, before each one's own.
std::span<const Accelerator> SharedAccelerators();
// The shared keys, then the edition's own.
std::vector<Accelerator> WithSharedAccelerators(std::span<const Accelerator> own);

} // namespace FrameTables::MenuItems
