#pragma once

// The program's picture for 32-bit device-independent pictures: rows top-down, each pixel blue,
// green, red, alpha, drawn into through the drawing context of its bitmap.
#include "platform/draw/DrawBitmap.h"

#include <cstdint>

class Image
{
public:
    Image() = default;
    virtual ~Image();

    // A cleared 32-bit picture of the size; false (and a null picture) when a side is not
    // positive or larger than the drawing layer takes.
    bool Create(int width, int height);
    // This image becomes a copy of the bitmap of its own: same size, same pixels, top-down. The
    // bitmap is neither changed nor given up; the caller keeps it (and may copy it again).
    void CopyFromBitmap(const DrawBitmap& bitmap);

    bool IsNull() const { return m_bitmap.IsNull(); }
    int GetWidth() const { return m_bitmap.Width(); }
    int GetHeight() const { return m_bitmap.Height(); }
    // Bytes from one row to the next: positive, the rows being top-down.
    int GetPitch() const { return m_bitmap.Width() * 4; }
    uint8_t* GetBits() { return m_bitmap.Row(0); }
    const uint8_t* GetBits() const { return m_bitmap.Row(0); }
    // What a drawing context paints into and what is drawn from.
    DrawBitmap& Bitmap() { return m_bitmap; }
    const DrawBitmap& Bitmap() const { return m_bitmap; }

private:
    DrawBitmap m_bitmap;
};
