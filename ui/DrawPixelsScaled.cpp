/*
 * Copies the packed pixels into a bitmap of their own size, which the context then stretches into
 * the destination.
 */
#include "ui/DrawPixelsScaled.h"

#include "platform/draw/DrawBitmap.h"

void DrawPixelsScaled(DrawContext& dc, const uint32_t* pixels, int width, int height, const Rect& dest)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    DrawBitmap block(width, height);
    // size_t keeps the row offset from overflowing int.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            block.SetPixel(x, y, pixels[size_t(y) * size_t(width) + size_t(x)]);
    dc.StretchBlit(dest, block, {0, 0, width, height});
}
