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

// round-away-from-zero(v * dpi / 96), as (|v| * dpi + 95) / 96 with the sign of v.
int ScaleSigned(int v, int dpi)
{
    const int scaled = (std::abs(v) * dpi + 95) / 96;
    return v < 0 ? -scaled : scaled;
}

} // namespace

std::array<Slot, kSlots>& Table()
{
    static std::array<Slot, kSlots> table = MakeTable();
    return table;
}

int CellWidth(int dpi) { return (dpi * 40 + 95) / 96; }
int CellHeight(int dpi) { return (dpi * 20 + 95) / 96; }

void ScaleIconTable()
{
    static bool scaled = false;
    if (scaled)
        return;
    scaled = true;
    const int dpi = ScreenDpi();
    for (Slot& slot : Table()) {
        slot.drawnWidth = ScaleSigned(slot.drawnWidth, dpi);
        slot.renderSize = ScaleSigned(slot.renderSize == 0 ? 18 : slot.renderSize, dpi);
        slot.offset = ScaleSigned(slot.offset, dpi);
    }
}

std::string PrepareStrip(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder)
{
    const std::wstring cache = StripFileName(suffix, cellHeight, customFolder);
    std::vector<std::string> candidates;
    if (!IconFilePath(L"data\\ui\\svg2\\line.svg").empty()) {
        candidates.push_back(IconFilePath(StripFileName(suffix, cellHeight, L"")));
        candidates.push_back(IconFilePath(cache));
    } else {
        candidates.push_back(IconFilePath(L"data\\ui\\sm_icon_strip.png"));
    }
    unsigned char trailer[kTrailerSize];
    std::string path;
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && ReadIconStripTrailer(candidate, trailer)) {
            path = candidate;
            break;
        }
    if (path.empty()) {
        CreateFolderTree(customFolder + L"temp\\");
        path = NativePath(ResolvePath(cache)).string();
        // Building sets the table's widths itself: nothing to read back.
        if (path.empty() || !BuildIconStrip(path))
            return {};
        return path;
    }
    const int cellWidth = CellWidth(ScreenDpi());
    for (int i = 0; i < kSlots; ++i)
        Table()[static_cast<size_t>(i)].drawnWidth = std::min<int>(trailer[2 + i], cellWidth);
    return path;
}

std::wstring StripFileName(const std::wstring& suffix, int cellHeight, const std::wstring& customFolder)
{
    wchar_t name[128];
    std::swprintf(name, 128, L"sm_icon_strip%ls_%d_%d.png", suffix.c_str(), 102, cellHeight);
    return customFolder.empty() ? std::wstring(L"data\\ui\\") + name : customFolder + L"temp\\" + name;
}

bool BuildIconStrip(const std::string& path)
{
    const int dpi = ScreenDpi();
    const int cw = CellWidth(dpi);
    const int ch = CellHeight(dpi);
    DrawBitmap strip(kSlots * cw, ch);
    const std::wstring suffix = GetThemeSuffix();
    auto& table = Table();
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = table[static_cast<size_t>(i)];
        if (!slot.name)
            continue;
        std::wstring svg = std::wstring(L"data\\ui\\svg2\\") + slot.name + suffix + L".svg";
        if (IconFilePath(svg).empty()) {
            svg = std::wstring(L"data\\ui\\svg2\\") + slot.name + L".svg";
            if (IconFilePath(svg).empty())
                Log("Error loading %s", WideToUtf8(svg).c_str());
        }
        const Rect cell{i * cw, 0, (i + 1) * cw, ch};
        // A light, fully transparent fill: the anti-aliased edges of the icon blend towards it.
        for (int y = 0; y < ch; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                strip.SetPixel(x, y, 0x00F2EEEE);
        const int width = RenderSvgIntoCell(svg, strip, cell, slot.renderSize > 0 ? slot.renderSize : ScalePx(18));
        if (width < 0) {
            Log("Error loading %s", WideToUtf8(svg).c_str());
            continue;
        }
        AdjustImageColors(strip, {cell.left, 0, cell.left + width, ch}, 10, -2, -20);
        slot.drawnWidth = width;
    }
    unsigned char trailer[kTrailerSize] = {0x66, 0x60};
    for (int i = 0; i < kSlots; ++i)
        trailer[2 + i] = static_cast<unsigned char>(table[static_cast<size_t>(i)].drawnWidth & 0xFF);
    if (!SaveIconStrip(path, strip, trailer, kTrailerSize)) {
        Log("Error writing %s", path.c_str());
        return false;
    }
    return true;
}

bool ReadIconStripTrailer(const std::string& path, unsigned char (&trailer)[kTrailerSize])
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, -kTrailerSize, SEEK_END) == 0 &&
              std::fread(trailer, 1, kTrailerSize, file) == kTrailerSize;
    std::fclose(file);
    return ok && trailer[0] == 0x66 && trailer[1] == 0x60;
}

} // namespace SmallIconStrip
