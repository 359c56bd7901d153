#pragma once

// Filters over blocks of 32-bit pixels in RGBA order (red in the lowest byte). Pitches count
// pixels.
#include <cstdint>

// Recolours a block: tint multiplied in, then hue rotation, saturation and contrast (one matrix)
// plus the contrast and brightness offsets. Values -100 to 100; tint 0 is none. Source and
// destination may be the same block. With swapRedBlue the blocks are in blue-first order.
void AdjustImageColors(const uint32_t* source, uint32_t* destination, int width, int height, int sourcePitch,
                       int destinationPitch, int brightness, int contrast, int saturation, int hue, uint32_t tint,
                       bool swapRedBlue);

// The program-wide 3 x 3 sharpening weights, row by row (corners 0, edges -2, centre 11 at
// first); callers set the centre before filtering. User-interface thread only.
float* SharpenKernel();
// Sharpens the colour bytes of a block in place with SharpenKernel() times scale; the border
// pixels and every alpha byte stay. The integer is not used.
void FilterImage3x3(uint32_t* pixels, int width, int height, int pitch, int unused, float scale);

// Each row a blend per byte from start (left pixel) to end (right pixel), colours 0xAABBGGRR,
// with t summed in float steps of 1 / (width - 1): alpha 255 and the colours' byte order, or,
// with swap, red in bits 16-23, blue in bits 0-7 and alpha 0 (the order of screen pictures).
void FillGradient(uint32_t* pixels, int width, int height, int pitch, uint32_t start, uint32_t end,
                  bool swap = false);

// Repeated 3 x 3 smoothing (centre 4, edges 2, corners 1, over 16) of the interior of a tightly
// packed block; the border rows and columns stay, and a byte that is 0 in the centre pixel stays
// 0, so transparent pixels and empty channels are never filled in from their neighbours.
void SmoothPixels(uint32_t* pixels, int width, int height, int passes);

// The 5-wide mean of the alpha bytes along each row: destination pixel x gets the source pixel's
// colour and (sum of the source alphas of columns x - 2 .. x + 2) / 5, a column beyond either end
// of the row counting as that end's column. Source and destination are separate blocks of the
// same stride.
void BlurAlphaRows(const uint32_t* source, uint32_t* destination, int width, int height,
                   int stride);
// Swaps pixel (row r, column c) with pixel (row c, column r) in place; square blocks only, so a
// block whose width and height differ is left as it is.
void TransposePixels(uint32_t* pixels, int width, int height, int stride);

// A rectangle in pixel indices; right and bottom count as the edges, so the rectangle spans
// right - left columns and bottom - top rows.
struct PixelRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right > left ? right - left : 0; }
    int Height() const { return bottom > top ? bottom - top : 0; }
};
// The smallest rectangle that holds every pixel whose alpha byte is not 0, without margins (a
// row pitch in pixels); the empty rectangle when there is none and for a block of width or
// height 2 or less.
PixelRect FindOpaqueRect(const uint32_t* pixels, int width, int height, int pitch);
// The box of the pixels whose alpha is not 0: each direction in which it spans less than 16 moves
// out by 8 at both ends, then it grows by 8 on every side and is held to 0 .. width and
// 0 .. height. A block without such a pixel gives the 16 x 16 corner at its bottom right; one of
// width or height 2 or less gives (0, 0, 0, 0).
PixelRect FindOpaqueBounds(const uint32_t* pixels, int width, int height, int stride);

// The names the plant symbol's softening and crop give the three steps above.
inline void BlurAlpha5(const uint32_t* source, uint32_t* destination, int width, int height,
                       int stride)
{
    BlurAlphaRows(source, destination, width, height, stride);
}
inline void TransposeImage(uint32_t* pixels, int width, int height, int stride)
{
    TransposePixels(pixels, width, height, stride);
}
inline PixelRect AlphaBounds(const uint32_t* pixels, int width, int height, int stride)
{
    return FindOpaqueBounds(pixels, width, height, stride);
}
