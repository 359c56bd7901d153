/*
 * Finds or renders a one-row picture of icon cells and keeps the matching widths in the layout's
 * slots. PrepareStrip tries strip files in order, checks them with UsableStrip and hands the
 * accepted trailer to ApplyTrailer; when none will do and the layout allows it, BuildIconStrip
 * draws the cells from SVG files, sets the widths and saves both. A const Layout still gives
 * writable slots through its span, so these functions change the shared table. ScaleIconTable has
 * to run before PrepareStrip, because widths from a trailer or a build are already screen pixels
 * and would be scaled again.
 */
#include "ui/SmallIconStrip.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "ui/SvgIcons.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace SmallIconStrip {

namespace {

struct Named
{
    int slot;
    const wchar_t* name;
};
// The slot is both the icon's cell in the strip and its place in the trailer. Renumbering entries
// calls for a new Layout::version, or a cached strip in the old order is still accepted.
const Named kNames[] = {
    {0, L"line"},          {1, L"spline"},        {2, L"bezier"},        {3, L"corner"},
    {4, L"PickColor"},     {5, L"DownArrow"},     {6, L"Hidden"},        {7, L"Locked"},
    {8, L"RulerOrigin"},   {9, L"leftmouse"},     {10, L"rightmouse"},   {11, L"vertdivider"},
    {16, L"Plus"},         {19, L"Play"},         {20, L"Pause"},        {21, L"Hidden"},
    {22, L"Locked"},       {23, L"Insert"},       {24, L"Delete"},       {25, L"Split"},
    {26, L"Help"},         {27, L"EditPoints"},   {28, L"Join"},         {29, L"Roof"},
    {30, L"RockBorder"},   {31, L"Coping"},       {32, L"Depth"},        {33, L"LineStyle"},
    {34, L"Railing"},      {35, L"Sidewalk"},     {36, L"Fillet"},       {37, L"Chamfer"},
    {38, L"NegEdge"},      {39, L"YouTube"},      {40, L"Calculate"},    {41, L"AccentBorder"},
    {42, L"Miter"},        {43, L"SquareL"},      {44, L"SquareR"},      {45, L"CtrlPoint"},
    {46, L"SelCtrlPoint"}, {47, L"Winter"},       {48, L"Spring"},       {49, L"Summer"},
    {50, L"Fall"},         {51, L"DwgLayer"},     {52, L"Visible"},      {53, L"Unlocked"},
    {54, L"Apply"},        {55, L"Cancel"},       {56, L"Print"},        {57, L"GrOptions"},
    {58, L"Layers"},       {59, L"WaterFlow"},    {60, L"RaiseLower"},   {61, L"Flatten"},
    {62, L"ClampMin"},     {63, L"ClampMax"},     {64, L"Smooth"},       {65, L"Roughen"},
    {66, L"Erase"},        {67, L"Overhang"},     {68, L"Bold"},         {69, L"Italic"},
    {70, L"Underline"},    {71, L"Strikethrough"}, {72, L"LeftAlign"},   {73, L"CenterAlign"},
    {74, L"RightAlign"},   {75, L"Arc"},          {76, L"PrevView"},     {77, L"NextView"},
    {78, L"EditView"},     {79, L"EnvSettings"}};

// Slots missing here keep 0, which ScaleIconTable turns into a scaled 18.
const struct
{
    int slot;
    int size;
} kRenderSizes[] = {{0, 16},  {1, 16},  {2, 18},  {3, 16},  {5, 8},   {8, 15},  {11, 18}, {12, 18},
                    {13, 18}, {14, 18}, {15, 18}, {17, 18}, {18, 18}, {16, 10}, {21, 14}, {22, 16},
                    {28, 16}, {33, 14}, {45, 10}, {46, 10}, {58, 18}, {62, 14}, {63, 14}, {64, 14},
                    {65, 14}, {68, 12}, {69, 12}, {70, 12}, {71, 10}, {72, 12}, {73, 12}, {74, 12},
                    {75, 14}};

std::array<Slot, kSlots> MakeTable()
{
    std::array<Slot, kSlots> table{};
    for (const Named& named : kNames)
        table[static_cast<size_t>(named.slot)].name = named.name;
    for (const auto& size : kRenderSizes)
        table[static_cast<size_t>(size.slot)].renderSize = size.size;
    table[9].offset = -2;
    table[10].offset = -2;
    table[16].offset = 3;
    return table;
}

} // namespace

std::array<Slot, kSlots>& Table()
{
    // Built on first use. DesignerLayout refers to this same array, so scaling and new widths are
    // seen through both.
    static std::array<Slot, kSlots> table = MakeTable();
    return table;
}

const Layout& DesignerLayout()
{
    static const Layout layout = [] {
        Layout designer;
        // The span copies no slots; it points at the static array in Table(), which lasts as long
        // as the layout is used.
        designer.slots = Table();
        return designer;
    }();
    return layout;
}

namespace {
// Not owned. Null selects the designer layout, so UseLayout(nullptr) goes back to it.
const Layout* g_active = nullptr;
}

const Layout& ActiveLayout() { return g_active ? *g_active : DesignerLayout(); }
void UseLayout(const Layout* layout) { g_active = layout; }
bool HasOwnLayout() { return g_active != nullptr; }

// Adding 95 rounds up: at 100 DPI, 4095 / 96 gives 42, where the exact width is 41.67.
int CellWidth(int dpi) { return (dpi * 40 + 95) / 96; }
int CellHeight(int dpi) { return (dpi * 20 + 95) / 96; }

void ScaleIconTable() { ScaleIconTable(DesignerLayout()); }

void ScaleIconTable(const Layout& layout)
{
    // Once per table: a second call must not scale the sizes twice.
    static std::vector<const Slot*> scaled;
    // The address of the first slot identifies a table, so two layouts over one slot array are
    // scaled once between them.
    if (layout.slots.empty() || std::find(scaled.begin(), scaled.end(), layout.slots.data()) != scaled.end())
        return;
    scaled.push_back(layout.slots.data());
    for (Slot& slot : layout.slots) {
        slot.drawnWidth = ScaleToDpi(slot.drawnWidth == 0 ? layout.defaultWidth : slot.drawnWidth);
        slot.renderSize = ScaleToDpi(slot.renderSize == 0 ? 18 : slot.renderSize);
        slot.offset = ScaleToDpi(slot.offset);
    }
}

std::string PrepareStrip(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder)
{
    return PrepareStrip(DesignerLayout(), suffix, cellHeight, customFolder);
}

namespace {

// A strip is usable when its trailer is sound and its picture decodes: a file cut short in the
// middle of its picture may still end in bytes that look like a trailer.
bool UsableStrip(const Layout& layout, const std::string& path, std::vector<unsigned char>& trailer)
{
    if (!ReadIconStripTrailer(layout, path, trailer))
        return false;
    DrawBitmap picture;
    if (LoadIconStrip(path, picture) && !picture.IsNull())
        return true;
    // Cleared so that no widths from a rejected strip reach the caller.
    trailer.clear();
    return false;
}

} // namespace

std::string PrepareStrip(const Layout& layout, const std::wstring& suffix, int cellHeight,
                         const std::wstring& customFolder)
{
    const std::wstring cache = StripFileName(layout, suffix, cellHeight, customFolder);
    std::vector<std::string> candidates;
    // The presence of line.svg stands for the whole SVG set.
    const std::wstring marker = std::wstring(layout.svgFolder) + L"line.svg";
    if (!IconFilePath(marker).empty()) {
        // The shipped strip goes before the cached one; with an empty customFolder both names are
        // the same.
        candidates.push_back(IconFilePath(StripFileName(layout, suffix, cellHeight, L"")));
        candidates.push_back(IconFilePath(cache));
    } else {
        candidates.push_back(IconFilePath(layout.fallback));
    }
    std::vector<unsigned char> trailer;
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && UsableStrip(layout, candidate, trailer)) {
            // The widths in the table have to belong to the picture that is returned, so the
            // trailer is applied for the accepted candidate alone.
            ApplyTrailer(layout, trailer);
            return candidate;
        }
    // Without the SVG set the list holds just the fallback, so front() exists and is that path,
    // although it did not pass UsableStrip.
    if (IconFilePath(marker).empty() && !layout.buildWithoutSvg)
        return candidates.front();
    CreateFolderTree(customFolder + L"temp\\");
    const std::string path = NativePath(ResolvePath(cache)).string();
    // Building sets the table's widths itself: nothing to read back.
    if (path.empty())
        return {};
    // A strip that could not be saved is still drawn, from the copy kept in memory for the run.
    std::vector<unsigned char> kept;
    if (!BuildIconStrip(layout, path) && !KeptIconStripTrailer(path, kept))
        return {};
    return path;
}

void ApplyTrailer(const Layout& layout, const std::vector<unsigned char>& trailer)
{
    // A trailer of another length is ignored and the widths stay as they were.
    if (trailer.size() != layout.TrailerSize())
        return;
    const int cellWidth = CellWidth(ScreenDpi());
    // Bytes 0 and 1 are the magic, so the width of slot 3 is byte 5. The cap keeps a width from
    // reaching into the next cell.
    for (size_t i = 0; i < layout.slots.size(); ++i)
        layout.slots[i].drawnWidth = std::min<int>(trailer[2 + i], cellWidth);
}

std::wstring StripFileName(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder)
{
    return StripFileName(DesignerLayout(), suffix, cellHeight, customFolder);
}

std::wstring StripFileName(const Layout& layout, const std::wstring& suffix, int cellHeight,
                           const std::wstring& customFolder)
{
    wchar_t name[160];
    // Version and cell height are part of the name, so a new version or another DPI looks for its
    // own file. Suffix "_x", version 102 and height 20 give "sm_icon_strip_x_102_20.png".
    std::swprintf(name, 160, L"%ls%ls_%d_%d.png", layout.baseName, suffix.c_str(), layout.version, cellHeight);
    return customFolder.empty() ? std::wstring(layout.shippedFolder) + name : customFolder + L"temp\\" + name;
}

bool BuildIconStrip(const std::string& path) { return BuildIconStrip(DesignerLayout(), path); }

bool BuildIconStrip(const Layout& layout, const std::string& path)
{
    const int dpi = ScreenDpi();
    const int cw = CellWidth(dpi);
    const int ch = CellHeight(dpi);
    const int count = static_cast<int>(layout.slots.size());
    // Dividing the limit avoids an overflow in count * cw. At 96 DPI, 96 slots make a strip 96 *
    // 40 = 3840 pixels wide.
    if (count <= 0 || count > DrawBitmap::kMaxSide / cw)
        return false;
    DrawBitmap strip(count * cw, ch);
    const std::wstring suffix = GetThemeSuffix();
    for (int i = 0; i < count; ++i) {
        Slot& slot = layout.slots[static_cast<size_t>(i)];
        // A slot without a name still takes up its cell, so later icons stay at i * cw.
        if (!slot.name)
            continue;
        const std::wstring plain = std::wstring(layout.svgFolder) + slot.name + L".svg";
        std::wstring svg = plain;
        if (layout.themedSvg) {
            svg = std::wstring(layout.svgFolder) + slot.name + suffix + L".svg";
            if (IconFilePath(svg).empty())
                svg = plain;
        }
        if (IconFilePath(svg).empty()) {
            if (layout.logMissingSvg)
                Log("Error loading %s", WideToUtf8(svg).c_str());
            // Without clearCells the loop goes on, so the tinting branch below still fills the
            // cell before rendering is tried.
            if (layout.clearCells)
                continue;
        }
        // The render size is taken as screen pixels, so the table must have been scaled by now;
        // the fallback of 18 is scaled here.
        const int height = slot.renderSize > 0 ? slot.renderSize : ScalePx(18);
        int width = -1;
        if (layout.truncateWidth) {
            Point size{0, 0};
            // A failure here records width 0, while a failure in the other branch leaves the
            // slot's earlier width.
            if (RasterizeSvgIcon(svg, height, cw, ch, strip, i * cw, false, true, true, &size))
                width = size.x;
            else
                slot.drawnWidth = 0;
        } else {
            const Rect cell{i * cw, 0, (i + 1) * cw, ch};
            // A light, fully transparent fill: the anti-aliased edges of the icon blend towards it.
            for (int y = 0; y < ch; ++y)
                for (int x = cell.left; x < cell.right; ++x)
                    strip.SetPixel(x, y, 0x00F2EEEE);
            width = RenderSvgIntoCell(svg, strip, cell, height);
            // The adjustment stops at the drawn width and leaves the tint in the rest of the cell
            // as filled.
            if (width >= 0)
                AdjustImageColors(strip, {cell.left, 0, cell.left + width, ch}, 10, -2, -20);
        }
        if (width < 0) {
            Log("Error loading %s", WideToUtf8(svg).c_str());
            continue;
        }
        slot.drawnWidth = width;
    }
    // Two magic bytes, then one byte per slot: 98 bytes for 96 slots. The mask below keeps the low
    // 8 bits of a width.
    std::vector<unsigned char> trailer(layout.TrailerSize());
    trailer[0] = layout.magic[0];
    trailer[1] = layout.magic[1];
    for (int i = 0; i < count; ++i)
        trailer[2 + size_t(i)] = static_cast<unsigned char>(layout.slots[static_cast<size_t>(i)].drawnWidth & 0xFF);
    // The slots already hold the new widths here, so they match the rendered picture even when
    // saving fails.
    if (!SaveIconStrip(path, strip, trailer.data(), trailer.size())) {
        Log("Error writing %s", path.c_str());
        return false;
    }
    return true;
}

bool ReadIconStripTrailer(const std::string& path, unsigned char (&trailer)[kTrailerSize])
{
    std::vector<unsigned char> read;
    if (!ReadIconStripTrailer(DesignerLayout(), path, read))
        return false;
    // The designer layout has 96 slots, so a successful read is 98 bytes and fills the array
    // exactly; on failure the array is left untouched.
    std::copy(read.begin(), read.end(), trailer);
    return true;
}

bool ReadIconStripTrailer(const Layout& layout, const std::string& path, std::vector<unsigned char>& trailer)
{
    trailer.clear();
    const long size = static_cast<long>(layout.TrailerSize());
    std::vector<unsigned char> read;
    bool ok = false;
    // A copy kept in memory goes before the file; if its size does not match, the file is not
    // tried.
    if (KeptIconStripTrailer(path, read)) {
        ok = read.size() == size_t(size);
    } else if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        read.resize(size_t(size));
        // Seeking back from the end fails for a file shorter than the trailer, so such a file is
        // rejected before reading.
        ok = std::fseek(file, -size, SEEK_END) == 0 && std::fread(read.data(), 1, read.size(), file) == read.size();
        std::fclose(file);
    }
    // The test of ok must come first, since read can be empty. When ok is true there are at least
    // two bytes, because TrailerSize is 2 plus the slot count.
    if (!ok || read[0] != layout.magic[0] || read[1] != layout.magic[1])
        return false;
    trailer = std::move(read);
    return true;
}

} // namespace SmallIconStrip
