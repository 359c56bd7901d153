#pragma once

// The small icons of panels and help texts (point types, visibility and lock marks, mouse
// buttons, text styles, seasons, painting modes, ...): 96 cells of one strip picture rendered
// from SVG files at the screen's DPI and cached as a PNG file with a 98-byte trailer that
// records each icon's drawn width.
#include <array>
#include <span>
#include <string>
#include <vector>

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

// What tells one program's small strip from another's: its icons, the trailer's first two bytes,
// the file names and the way an icon is fitted into its cell. The design programs' strip is
// DesignerLayout(); the picture editor has its own.
struct Layout
{
    std::span<Slot> slots;
    unsigned char magic[2] = {0x66, 0x60};
    int version = 102;                            // the first number of the file names
    const wchar_t* baseName = L"sm_icon_strip";   // the file names' start
    const wchar_t* shippedFolder = L"data\\ui\\"; // the data folder's strips
    const wchar_t* svgFolder = L"data\\ui\\svg2\\";
    const wchar_t* fallback = L"data\\ui\\sm_icon_strip.png";
    // The theme's own drawing "<name><suffix>.svg" is taken before the plain one.
    bool themedSvg = true;
    // A missing drawing is logged; otherwise its cell is skipped silently.
    bool logMissingSvg = true;
    // The width an icon without one is scaled from (0 keeps it 0).
    int defaultWidth = 0;
    // The icon's width is its height times the aspect ratio cut to whole pixels (else rounded).
    bool truncateWidth = false;
    // The strip is fully transparent where no icon lies (else a light tint under the edges).
    bool clearCells = false;
    // Without the drawings an unusable fallback is replaced by a strip built into the cache
    // (else the fallback's name is answered as it is).
    bool buildWithoutSvg = true;

    size_t TrailerSize() const { return 2 + slots.size(); }
};
const Layout& DesignerLayout();
// The layout the widgets draw small icons with: the design programs' one until a program names
// its own (which must live as long as the widgets draw). The theme's constructor scales a
// program's own table (ScaleIconTable).
const Layout& ActiveLayout();
void UseLayout(const Layout* layout);
bool HasOwnLayout();
inline std::span<Slot> ActiveSlots() { return ActiveLayout().slots; }

// Cell size for the DPI: 40 x 20 at 96 DPI.
int CellWidth(int dpi);
int CellHeight(int dpi);

// Scales drawn widths, render sizes (0 counting as 18) and offsets from 96 DPI to the screen,
// once per run.
void ScaleIconTable();
// Scales the layout's table once per layout and run.
void ScaleIconTable(const Layout& layout);
// The strip to load, for the theme suffix and cell height: with the SVG set, the data folder's
// strip when there is one, else the cache file below the user's data folder; without it the
// fixed "data\ui\sm_icon_strip.png". The first of them whose trailer is sound is taken; when
// none is, the strip is built into the cache file (the program's own folder is never written).
// The trailer's widths, at most a cell wide, go into the table. Answers the native path, empty
// when no strip could be had.
std::string PrepareStrip(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder);
// The same for the layout. A cached strip whose trailer is unsound or whose picture does not
// decode is built again (a shipped one is never written).
std::string PrepareStrip(const Layout& layout, const std::wstring& suffix, int cellHeight,
                         const std::wstring& customFolder);
// The strip's file name for the theme suffix and cell height, in the data folder or (custom)
// below the user's data folder: "data\ui\sm_icon_strip<suffix>_102_<h>.png",
// "<custom>temp\sm_icon_strip<suffix>_102_<h>.png".
std::wstring StripFileName(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder);
std::wstring StripFileName(const Layout& layout, const std::wstring& suffix, int cellHeight,
                           const std::wstring& customFolder);

// Renders every small icon into a new strip and writes it with its trailer (0x66, 0x60, then
// each icon's drawn width) to the path (a native path); false (and a log line) when it cannot
// be written.
bool BuildIconStrip(const std::string& path);
// The layout's strip: one cell of CellWidth for each of its slots, each icon at its render
// height, left and top in its cell; the trailer (magic, then each width's low byte) goes into
// the same atomic write as the picture, so a strip cut short never carries a sound trailer.
bool BuildIconStrip(const Layout& layout, const std::string& path);
// True when the file's last 98 bytes could be read and begin with 0x66 0x60; they are copied
// into the buffer.
bool ReadIconStripTrailer(const std::string& path, unsigned char (&trailer)[kTrailerSize]);
// The layout's trailer (TrailerSize bytes, beginning with its magic); false leaves the buffer
// empty.
bool ReadIconStripTrailer(const Layout& layout, const std::string& path, std::vector<unsigned char>& trailer);
// Sets the table's widths from a sound trailer, each at most a cell wide.
void ApplyTrailer(const Layout& layout, const std::vector<unsigned char>& trailer);

} // namespace SmallIconStrip
