#pragma once

// A drawing target bound to a rectangle of a picture (the memory bitmap of a window's paint):
// between BeginDraw and EndDraw pictures are drawn into that rectangle, scaled smoothly and
// blended by an opacity. Failures come back as result codes, as the program logs them.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <memory>

class QPainter;

class DcRenderTarget
{
public:
    static constexpr int32_t kOk = 0;
    static constexpr int32_t kInvalidArg = int32_t(0x80070057u);
    // Drawing outside BeginDraw/EndDraw, or EndDraw without BeginDraw.
    static constexpr int32_t kWrongState = int32_t(0x88990001u);

    DcRenderTarget();
    ~DcRenderTarget();
    DcRenderTarget(const DcRenderTarget&) = delete;
    DcRenderTarget& operator=(const DcRenderTarget&) = delete;

    // The picture must outlive the drawing; the rectangle must lie inside it and not be empty.
    int32_t BindDC(DrawBitmap& memory, const Rect& rect);
    void BeginDraw();
    // Into dest (relative to the bound rectangle); cubic asks for the smooth, high-quality
    // filter. An error is kept for EndDraw.
    void DrawPicture(const DrawBitmap& picture, const Rect& dest, float opacity, bool cubic);
    int32_t EndDraw();

    // A picture of width x height from 32-bit pixels (pitch in bytes), red in the lowest byte
    // when rgba is set, else blue; the alpha is ignored (opaque). Null when a size is not usable.
    static DrawBitmap CreateBitmap(int width, int height, const uint8_t* pixels, int pitch, bool rgba);

private:
    DrawBitmap* m_memory = nullptr;
    Rect m_rect;
    std::unique_ptr<QPainter> m_painter;
    bool m_drawing = false;
    int32_t m_error = kOk;
};
