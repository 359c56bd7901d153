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

// A 5-pixel box blur of the alpha bytes along each row (colours stay); pixels beyond the ends
// repeat the edge pixel.
void BlurAlpha5(uint32_t* pixels, int width, int height, int pitch);
// The block turned about its diagonal: destination (height x width, pitch height) holds pixel
// (x, y) of the source at (y, x). Source and destination must not overlap.
void TransposeImage(const uint32_t* source, uint32_t* destination, int width, int height, int sourcePitch);

// An inclusive pixel rectangle; empty when maxX < minX.
struct PixelRect
{
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool IsEmpty() const { return maxX < minX || maxY < minY; }
    int Width() const { return IsEmpty() ? 0 : maxX - minX + 1; }
    int Height() const { return IsEmpty() ? 0 : maxY - minY + 1; }
};
// The box of the pixels whose alpha is above 0, widened by 8 on each side in a direction in
// which it is narrower than 16, then grown by 8 on every side and held to the block. Empty when
// no pixel has alpha.
PixelRect AlphaBounds(const uint32_t* pixels, int width, int height, int pitch);
