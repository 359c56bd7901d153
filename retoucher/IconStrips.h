#pragma once

// The picture editor's two icon strips: the toolbar strip (35 icons of the toolbar icon size)
// and the small strip (10 icons used in texts, key hints and buttons) with its size table. Both
// are built from SVG drawings by the shared strip builder and cached per theme and size, each
// icon from its scheme's drawing ("<name>_dark.svg") where there is one, as the design programs'
// are; only the tables, names and trailer differ from theirs.
#include "ui/SmallIconStrip.h"

#include <array>
#include <string>

class DrawBitmap;
struct ToolbarIconSet;

namespace retoucher {

constexpr int kSmallIcons = 10;
constexpr int kToolbarIcons = 35;
constexpr int kSmallTrailerSize = 2 + kSmallIcons;
// The small strip's eyedropper, the face of every colour picker.
constexpr int kPickColorIcon = 0;

// One entry per small icon: drawnWidth is its width, renderSize its height, offset its
// horizontal adjustment (all scaled once by InitSmallIconSizes).
std::array<SmallIconStrip::Slot, kSmallIcons>& SmallIconSizes();
// Scales the table for the screen once per run; a width or height of 0 counts as 18.
void InitSmallIconSizes();
const SmallIconStrip::Layout& SmallStripLayout();
const ToolbarIconSet& ToolbarStripIcons();

// Builds the strip files at the native path (written beside and renamed into place).
bool BuildSmallIconStrip(const std::string& path);
bool BuildToolbarIconStrip(const std::string& path);
// The small strip's 12-byte trailer: "d", line feed, then each icon's width.
bool ReadSmallIconStripTrailer(const std::string& path, unsigned char (&trailer)[kSmallTrailerSize]);
// Writes the picture as a PNG file, making the missing folders first.
bool SaveImagePng(const std::string& path, const DrawBitmap& picture);

// The strip files the main window loads, found or built as the lookup rules say: the shipped
// strip, else the cache in "<customFolder>temp\", built when missing or unusable, else (no SVG
// drawings) the fallback strip. The small strip's sound trailer sets the size table's widths.
std::string FindSmallIconStrip(const std::wstring& suffix, int height, const std::wstring& customFolder);
std::wstring FindToolbarIconStrip(const std::wstring& suffix, int iconSize, const std::wstring& customFolder);

} // namespace retoucher
