#pragma once

// The small icons of panels and help texts (point types, visibility and lock marks, mouse
// buttons, text styles, seasons, painting modes, ...): 96 cells of one strip picture rendered
// from SVG files at the screen's DPI and cached as a PNG file with a 98-byte trailer that
// records each icon's drawn width.
#include <array>
#include <string>

namespace SmallIconStrip {

constexpr int kSlots = 96;
constexpr int kTrailerSize = 98;

struct Slot
{
    const wchar_t* name = nullptr; // SVG file name, or null for an empty cell
    int drawnWidth = 0;            // pixels, from the last build or the strip's trailer
    int renderSize = 0;            // height the icon is drawn at (0 = 18), 96-DPI pixels until scaled
    int offset = 0;                // horizontal adjustment (9, 10: -2; 16: 3)
};
// The table, slot by slot.
std::array<Slot, kSlots>& Table();

// Cell size for the DPI: 40 x 20 at 96 DPI.
int CellWidth(int dpi);
int CellHeight(int dpi);

// Scales drawn widths, render sizes (0 counting as 18) and offsets from 96 DPI to the screen,
// once per run.
void ScaleIconTable();
// The strip to load, for the theme suffix and cell height: with the SVG set, the data folder's
// strip when there is one, else the cache file below the user's data folder; without it the
// fixed "data\ui\sm_icon_strip.png". The first of them whose trailer is sound is taken; when
// none is, the strip is built into the cache file (the program's own folder is never written).
// The trailer's widths, at most a cell wide, go into the table. Answers the native path, empty
// when no strip could be had.
std::string PrepareStrip(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder);
// The strip's file name for the theme suffix and cell height, in the data folder or (custom)
// below the user's data folder: "data\ui\sm_icon_strip<suffix>_102_<h>.png",
// "<custom>temp\sm_icon_strip<suffix>_102_<h>.png".
std::wstring StripFileName(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder);

// Renders every small icon into a new strip and writes it with its trailer (0x66, 0x60, then
// each icon's drawn width) to the path (a native path); false (and a log line) when it cannot
// be written.
bool BuildIconStrip(const std::string& path);
// True when the file's last 98 bytes could be read and begin with 0x66 0x60; they are copied
// into the buffer.
bool ReadIconStripTrailer(const std::string& path, unsigned char (&trailer)[kTrailerSize]);

} // namespace SmallIconStrip
