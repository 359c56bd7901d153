#pragma once

// A 32-bit picture in memory: rows top-down, each pixel blue, green, red, alpha (straight, not
// premultiplied), as the program's off-screen drawings, icon strips and cursors hold them.
// Pictures are drawn into through a DrawContext and read or written pixel by pixel.
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class QImage;

class DrawBitmap
{
public:
    DrawBitmap();
    // A picture of the size, every byte zero (transparent black); null when a side is not
    // positive or larger than kMaxSide.
    DrawBitmap(int width, int height);
    ~DrawBitmap();
    DrawBitmap(const DrawBitmap& other);
    DrawBitmap& operator=(const DrawBitmap& other);
    DrawBitmap(DrawBitmap&&) noexcept;
    DrawBitmap& operator=(DrawBitmap&&) noexcept;

    static constexpr int kMaxSide = 32768;
    // Picture files larger than this are refused unread.
    static constexpr int64_t kMaxFileBytes = int64_t(512) << 20;

    bool IsNull() const;
    int Width() const;
    int Height() const;
    // Bytes of row y (4 per pixel); null outside the picture.
    uint8_t* Row(int y);
    const uint8_t* Row(int y) const;
    // 0xAARRGGBB; 0 outside the picture.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    // Every pixel becomes the colour, opaque.
    void Fill(Color color);

    // The part of the picture inside the rectangle (clipped to it); null when nothing is left.
    DrawBitmap Copy(const Rect& part) const;
    // The picture resized to width x height, smoothly.
    DrawBitmap Scaled(int width, int height) const;

    // PNG, BMP, JPEG by the file's contents; false (picture unchanged) when it cannot be read.
    bool Load(const std::string& path);
    // The format follows the extension (".png", ".bmp", ".jpg"); every write is checked, and
    // a file that could not be written completely is removed.
    bool Save(const std::string& path) const;

    // Inside platform/ only.
    QImage& Image();
    const QImage& Image() const;

private:
    std::unique_ptr<QImage> m_image;
};
