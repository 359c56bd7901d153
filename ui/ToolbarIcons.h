#pragma once

// The toolbars' icon strip: 148 icons of one size side by side, rendered from the SVG files of
// data/ui/svg/ (per-theme variants "<name>_med.svg" and "<name>_dark.svg" where they exist) and
// cached as a PNG file per theme and icon size.
#include <string>

constexpr int kToolbarIconCount = 148;

struct ToolbarIconEntry
{
    int index;
    const wchar_t* name;
};
// The icon table in strip order; indices without an entry stay empty cells.
const ToolbarIconEntry* ToolbarIconTable(int* count);

// What tells one program's toolbar strip from another's: its icons and cells, file names, and
// how an icon sits in its cell. The design programs' set is DesignerToolbarIcons().
struct ToolbarIconSet
{
    const ToolbarIconEntry* entries = nullptr;
    int count = 0;
    int cells = kToolbarIconCount;
    const wchar_t* baseName = L"ui_icon_strip";
    int version = 102;
    const wchar_t* shippedFolder = L"data\\ui\\";
    const wchar_t* fallback = L"data\\ui\\ui_icon_strip.png";
    // The theme's own drawing "<name><suffix>.svg" is taken before the plain one.
    bool themedSvg = true;
    // Fitted by the longer side and centred in the cell, cut to whole pixels (else placed at
    // the cell's top-left corner).
    bool centred = false;
};
const ToolbarIconSet& DesignerToolbarIcons();

// Renders every icon of the table at the size into a strip and saves it at the native path;
// missing or unreadable SVG files log "Error loading <path>" and leave their cell empty; a strip
// that cannot be saved logs "Error writing <path>" and answers false.
bool BuildIconStrip(const std::string& path, int iconSize);
bool BuildIconStrip(const ToolbarIconSet& set, const std::string& path, int iconSize);
// The strip the toolbars use for the theme suffix and icon size: the data folder's
// "data\ui\ui_icon_strip<suffix>_102_<size>.png" when it exists, else the cache file
// "<customFolder>temp\ui_icon_strip<suffix>_102_<size>.png", built when missing. Without the SVG
// folder the fixed "data\ui\ui_icon_strip.png". Answers the program-form path.
std::wstring ToolbarIconStripPath(const std::wstring& suffix, int iconSize, const std::wstring& customFolder);
// The same for the set. A cached strip that does not decode is built again.
std::wstring ToolbarIconStripPath(const ToolbarIconSet& set, const std::wstring& suffix, int iconSize,
                                  const std::wstring& customFolder);
