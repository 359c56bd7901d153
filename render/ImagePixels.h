#pragma once

// Pictures for the windows of dialogs: a picture file loaded and scaled, a pixel block scaled
// into a picture of a given size, and the thumbnail of a texture.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <string>

// Sides of the pictures made here; a request beyond them is refused, not honoured.
constexpr int kMaxImagePixelsSide = 8192;

// The rectangle a picture of the aspect (width / height) fills in the target: the full width or
// height, the other side by the aspect, centred. An aspect that is no positive number counts as 1.
Rect FitAspect(float aspect, const Rect& target);

// The picture file (any picture the textures read) as width x height; a side below 1 keeps the
// picture's own. Null when it is missing or cannot be read, or a side is too large.
DrawBitmap LoadImagePixels(const std::wstring& path, int width, int height);

// A picture of targetWidth x targetHeight, transparent black, with the 32-bit pixels (RGBA,
// pitch in pixels) drawn over it: stretched over the whole picture, or, with keepAspect, fitted
// by the aspect and centred. Null for an empty block or target, or sides too large.
DrawBitmap ScaleImageToBitmap(const uint32_t* pixels, int width, int height, int pitch, int targetWidth,
                              int targetHeight, float aspect, bool keepAspect);
