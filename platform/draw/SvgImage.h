#pragma once

// SVG pictures (the program's icons), rasterised with anti-aliasing.
#include "platform/draw/DrawBitmap.h"

#include <string>

// Reads the file; false when it is missing or not a valid SVG picture. Size gives the picture's
// own size (its view box) in pixels.
class SvgImage
{
public:
    SvgImage();
    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    bool Load(const std::string& path);
    bool LoadData(const std::string& bytes);
    bool IsValid() const;
    int Width() const;
    int Height() const;
    // Renders the whole picture over the rectangle of the target (blended over what is there).
    bool Render(DrawBitmap& target, const Rect& rect) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
