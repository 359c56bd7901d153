#pragma once

// The pixel algorithms of the painting tools, fills and filters, as free functions over Image
// (the rest are members of Image). Two pictures handed to one operation must have the same
// size, else it does nothing. Channels are computed in floats and truncated toward zero.
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace retoucher {

class Image;

// The state of the two fills; the caller makes it zeroed and releases it after the fill.
struct FillContext
{
    int width = 0;
    int height = 0;
    int stride = 0; // pixels
    unsigned tolerance = 0;
    uint32_t matchColor = 0; // pixel value
    uint32_t fillColor = 0;  // pixel value
    const uint32_t* source = nullptr;
    uint32_t* target = nullptr;
    const uint32_t* mask = nullptr;
    std::vector<uint8_t> visited; // one byte a pixel, rows of width
    bool spareKeys = false;

    void Release();
};

// Lays the layer (weight in its fourth byte) onto the selected pixels of the picture; a key
// pixel of the layer erases, a key pixel of the picture takes the layer pixel as it is unless
// key pixels are spared.
void BlendLayer(Image* picture, const Image* layer, const Image* mask, bool spareKeys);
// a × (1 − f) + b × f per channel, f limited to 0..1 (not a number counts as 0).
std::unique_ptr<Image> BlendImages(const Image* a, const Image* b, float f);
// Copies every layer pixel of nonzero weight, all four bytes.
void PasteLayer(Image* picture, const Image* layer);
void SetLayerAlpha(Image* layer, int weight);
// Layer pixels whose place in the picture (placement's top-left added) lies outside bounds
// (right and bottom exclusive) get weight 0.
void ClipLayer(Image* layer, const Rect& placement, const Rect& bounds);
void CopyAlpha(Image* target, const Image* source);
// The 3 x 3 sharpening in place on a raw buffer, fourth bytes kept, borders left.
void SharpenPixels(uint32_t* pixels, int width, int height, int stride, int amount);
// Selected becomes unselected and back.
void InvertMask(Image* mask);
// The connected area of colours within the tolerance of the seed's, painted with the
// COLORREF where the mask selects (and, with spareKeys, where the source is no key pixel).
void FloodFill(FillContext& context, const Image* source, Image* target, uint32_t color, unsigned tolerance,
               Point seed, const Image* mask, bool spareKeys);
// FillSimilar with the colour at the seed.
void FillSimilarAt(FillContext& context, const Image* source, Image* target, uint32_t color, unsigned tolerance,
                   Point seed, const Image* mask, bool spareKeys);
// Every selected pixel of the whole picture within the tolerance of the matched pixel value.
void FillSimilar(FillContext& context, const Image* source, Image* target, uint32_t color, unsigned tolerance,
                 uint32_t match, const Image* mask, bool spareKeys);

} // namespace retoucher
