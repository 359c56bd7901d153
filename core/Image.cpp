#include "core/Image.h"

#include <cstring>

Image::~Image() = default;

bool Image::Create(int width, int height)
{
    m_bitmap = DrawBitmap(width, height);
    return !m_bitmap.IsNull();
}

void Image::CopyFromBitmap(const DrawBitmap& bitmap)
{
    // Pixels of its own, row by row: the two images a dialog makes of one bitmap must not share
    // them, and the bitmap must stay as it was for the second copy.
    if (bitmap.IsNull() || !Create(bitmap.Width(), bitmap.Height())) {
        m_bitmap = DrawBitmap();
        return;
    }
    const size_t rowBytes = size_t(bitmap.Width()) * 4;
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(m_bitmap.Row(y), bitmap.Row(y), rowBytes);
}
