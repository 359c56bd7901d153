/*
 * Holds the tables for the picture editor's two icon strips and hands them to the shared strip
 * builder. The names and per-icon sizes feed two descriptions, SmallStripLayout and
 * ToolbarStripIcons, and the build and find functions below pass one of them on with the caller's
 * path, suffix or size. The descriptions and the size table are made on first use and live until
 * the program ends. The size table stays writable, because scaling changes its numbers after it is
 * made.
 */
#include "retoucher/IconStrips.h"

#include "platform/draw/DrawBitmap.h"
#include "ui/SvgIcons.h"
#include "ui/ToolbarIcons.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace retoucher {

namespace {

// The position in this list is the icon's number: kPickColorIcon is 0 because the eyedropper
// stands first, and MakeSizes refers to two icons by position. Moving a name means changing those
// numbers too.
const wchar_t* const kSmallNames[kSmallIcons] = {L"pickcolor", L"selreplace", L"seladd",  L"selsub",
                                                 L"leftmouse", L"rightmouse", L"vertdivider", L"plus",
                                                 L"plus_dark", L"help"};

// Each entry pairs a cell of the strip with the drawing that fills it. The numbers run from 0 to
// 34 without a gap, which is why the set below can give the same constant for its count and its
// cells.
const ToolbarIconEntry kToolbarNames[kToolbarIcons] = {
    {0, L"open"},          {1, L"save"},          {2, L"cut"},              {3, L"copy"},
    {4, L"paste"},         {5, L"undo"},          {6, L"redo"},             {7, L"draw"},
    {8, L"fill"},          {9, L"erase"},         {10, L"clone"},           {11, L"fliph"},
    {12, L"flipv"},        {13, L"rotleft"},      {14, L"rotright"},        {15, L"crop"},
    {16, L"blur"},         {17, L"sharpen"},      {18, L"bright"},          {19, L"replacecolor"},
    {20, L"selrect"},      {21, L"selrect_dark"}, {22, L"selellipse"},      {23, L"selellipse_dark"},
    {24, L"selpoly"},      {25, L"selpoly_dark"}, {26, L"selfreehand"},     {27, L"selfreehand_dark"},
    {28, L"selsimilar"},   {29, L"selsimilar_dark"}, {30, L"pan"},          {31, L"zoom"},
    {32, L"zoomextents"},  {33, L"zoomrect"},     {34, L"rtxoptions"}};

std::array<SmallIconStrip::Slot, kSmallIcons> MakeSizes()
{
    std::array<SmallIconStrip::Slot, kSmallIcons> sizes{};
    // Positions 4 and 5 are the two mouse icons, and they alone start with an adjustment of -2.
    // All sizes here are unscaled.
    for (int i = 0; i < kSmallIcons; ++i)
        sizes[size_t(i)] = {kSmallNames[i], 18, 18, i == 4 || i == 5 ? -2 : 0};
    return sizes;
}

} // namespace

// The caller gets the table itself, not a copy, so a change made through this reference is seen by
// later callers.
std::array<SmallIconStrip::Slot, kSmallIcons>& SmallIconSizes()
{
    static std::array<SmallIconStrip::Slot, kSmallIcons> sizes = MakeSizes();
    return sizes;
}

const SmallIconStrip::Layout& SmallStripLayout()
{
    static const SmallIconStrip::Layout layout = [] {
        SmallIconStrip::Layout own;
        own.slots = SmallIconSizes();
        own.magic[0] = 0x64;
        own.magic[1] = 0x0A;
        own.version = 100;
        own.baseName = L"sm_icon_strip_rtx";
        own.shippedFolder = L"data\\ui\\rtx\\";
        own.fallback = L"data\\ui\\rtx\\sm_icon_strip_rtx.png";
        // The scheme's own drawing first, as in the design programs: the plain ink all but
        // vanishes on the dark scheme's panels.
        own.themedSvg = true;
        own.logMissingSvg = false;
        own.defaultWidth = 18;
        own.truncateWidth = true;
        own.clearCells = true;
        own.buildWithoutSvg = false;
        return own;
    }();
    return layout;
}

const ToolbarIconSet& ToolbarStripIcons()
{
    static const ToolbarIconSet set = [] {
        ToolbarIconSet own;
        own.entries = kToolbarNames;
        own.count = kToolbarIcons;
        own.cells = kToolbarIcons;
        own.baseName = L"ui_icon_strip_rtx";
        own.version = 100;
        own.shippedFolder = L"data\\ui\\rtx\\";
        own.fallback = L"data\\ui\\rtx\\ui_icon_strip_rtx.png";
        own.themedSvg = true;
        own.centred = true;
        return own;
    }();
    return set;
}

void InitSmallIconSizes() { SmallIconStrip::ScaleIconTable(SmallStripLayout()); }

bool BuildSmallIconStrip(const std::string& path) { return SmallIconStrip::BuildIconStrip(SmallStripLayout(), path); }

bool BuildToolbarIconStrip(const std::string& path)
{
    // The size is fixed here at 32 scaled to the screen, whereas FindToolbarIconStrip takes its
    // size from the caller.
    return BuildIconStrip(ToolbarStripIcons(), path, ScaleToDpi(32));
}

bool ReadSmallIconStripTrailer(const std::string& path, unsigned char (&trailer)[kSmallTrailerSize])
{
    std::vector<unsigned char> read;
    if (!SmallIconStrip::ReadIconStripTrailer(SmallStripLayout(), path, read))
        return false;
    // Reached only after a successful read, so on failure the caller's trailer keeps its old
    // contents.
    std::copy(read.begin(), read.end(), trailer);
    return true;
}

bool SaveImagePng(const std::string& path, const DrawBitmap& picture)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so there is no folder to make. The error is not looked at:
    // the result comes from SaveIconStrip alone.
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    return SaveIconStrip(path, picture);
}

std::string FindSmallIconStrip(const std::wstring& suffix, int height, const std::wstring& customFolder)
{
    return SmallIconStrip::PrepareStrip(SmallStripLayout(), suffix, height, customFolder);
}

std::wstring FindToolbarIconStrip(const std::wstring& suffix, int iconSize, const std::wstring& customFolder)
{
    return ToolbarIconStripPath(ToolbarStripIcons(), suffix, iconSize, customFolder);
}

} // namespace retoucher
