#pragma once

// Rasterising the program's SVG icons into pixel blocks, and recolouring rendered icons.
#include "platform/draw/DrawBitmap.h"

#include <cstddef>
#include <string>
#include <vector>

class SvgImage;

// Renders the SVG file into the cell (x, y, width, height) of the target, fitted into it keeping
// the aspect ratio and placed at the cell's top-left corner; false when the file is missing or
// not an SVG picture.
bool RenderSvgToPixels(const std::wstring& path, DrawBitmap& target, const Rect& cell);
// Renders the SVG file at the height (width by its aspect ratio; both at least 1 and at most
// the cell's) at the cell's top-left corner; answers the drawn width, or -1 when it failed.
int RenderSvgIntoCell(const std::wstring& path, DrawBitmap& target, const Rect& cell, int height);
// The same two from a picture already read.
bool RenderSvgToPixels(const SvgImage& svg, DrawBitmap& target, const Rect& cell);
int RenderSvgIntoCell(const SvgImage& svg, DrawBitmap& target, const Rect& cell, int height);
// Rasterises the SVG file into the cell of the strip that starts at x = cellX (maxWidth x
// maxHeight pixels): with fitLonger and a drawing wider than high, size is its width, otherwise
// its height (the other side by the aspect ratio, cut to whole pixels), both within 1 and the
// maximum. The whole cell is cleared to a transparent light grey first; the icon goes to the
// left or the centre, the top or the middle, and its colours are tuned like every strip icon's.
// The drawn size goes to actualSize. False (the cell untouched) when the file cannot be read,
// parsed or rendered.
bool RasterizeSvgIcon(const std::wstring& path, int size, int maxWidth, int maxHeight, DrawBitmap& strip, int cellX,
                      bool fitLonger, bool leftAlign, bool topAlign, Point* actualSize);
// Brightness, contrast and saturation in percent over the part of the picture, alpha kept:
// brightness adds brightness / 100 * 0.35 * 255, contrast scales around middle grey, saturation
// mixes with the luminance.
void AdjustImageColors(DrawBitmap& picture, const Rect& part, int brightness, int contrast, int saturation);
// The program-form path (data-relative or full, "\" or "/") as the file system opens it; empty
// when it names no file (nor an icon strip kept in memory).
std::string IconFilePath(const std::wstring& path);
// Writes an icon strip as a PNG file with the trailer bytes after it (none when trailerSize is
// 0). A cache file may lie in a folder others can write to: the bytes go to a new temporary file
// beside the path that replaces whatever stands at the path (a planted link included, never
// written through) only when complete. A strip that cannot be written (a full disk, a folder
// the user may not write) is kept in memory under its path for the run, said once in the log,
// and answers false as a strip that cannot be encoded does.
bool SaveIconStrip(const std::string& path, const DrawBitmap& strip, const unsigned char* trailer = nullptr,
                   size_t trailerSize = 0);
// The icon strip at the native path: the one kept in memory for it, else the file's.
bool LoadIconStrip(const std::string& path, DrawBitmap& picture);
// The trailer bytes of the strip kept in memory for the native path; false when none is kept.
bool KeptIconStripTrailer(const std::string& path, std::vector<unsigned char>& trailer);
