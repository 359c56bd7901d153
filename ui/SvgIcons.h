#pragma once

// Rasterising the program's SVG icons into pixel blocks, and recolouring rendered icons.
#include "platform/draw/DrawBitmap.h"

#include <string>

// Renders the SVG file into the cell (x, y, width, height) of the target, fitted into it keeping
// the aspect ratio and placed at the cell's top-left corner; false when the file is missing or
// not an SVG picture.
bool RenderSvgToPixels(const std::wstring& path, DrawBitmap& target, const Rect& cell);
// Renders the SVG file at the height (width by its aspect ratio; both at least 1 and at most
// the cell's) at the cell's top-left corner; answers the drawn width, or -1 when it failed.
int RenderSvgIntoCell(const std::wstring& path, DrawBitmap& target, const Rect& cell, int height);
// Brightness, contrast and saturation in percent over the part of the picture, alpha kept:
// brightness adds brightness / 100 * 0.35 * 255, contrast scales around middle grey, saturation
// mixes with the luminance.
void AdjustImageColors(DrawBitmap& picture, const Rect& part, int brightness, int contrast, int saturation);
// The program-form path (data-relative or full, "\" or "/") as the file system opens it; empty
// when it names no file.
std::string IconFilePath(const std::wstring& path);
