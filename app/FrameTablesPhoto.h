#pragma once

// The photo frame's tables (Sodwick ZezavPlan), beside the 3D program's of FrameTables.h.
#include "app/FrameTables.h"

namespace FrameTables::MenuItems {
struct MenuRow;
}

namespace FrameTables::Photo {

std::span<const Accelerator> Accelerators();
// The rows that follow the 3D program's select-by-type rows.
std::span<const SelectByType> ExtraSelectByType();
std::vector<ToolbarEntry> EditToolbarItems();
// The rows of its main (5001) and edit (5000) menus.
std::span<const MenuItems::MenuRow> MenuRows();
// The photo frame's one tool palette; "3D Design Wizard" only when the program has its icon.
std::vector<ToolbarEntry> PaletteItems();

} // namespace FrameTables::Photo
