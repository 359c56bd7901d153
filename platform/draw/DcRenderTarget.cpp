/*
 * Draws pictures into a bound rectangle of a DrawBitmap through a QPainter that exists only
 * between BeginDraw and EndDraw. BindDC comes first and is refused during drawing; the binding
 * then stays for further rounds. BeginDraw and DrawPicture return nothing, so their failures go to
 * a shared error code that EndDraw returns and the next BeginDraw resets.
 */
#include "platform/draw/DcRenderTarget.h"

#include "platform/draw/QtDraw.h"

#include <QImage>
#include <QPainter>

DcRenderTarget::DcRenderTarget() = default;

DcRenderTarget::~DcRenderTarget()
{
    if (m_painter)
        m_painter->end();
}

int32_t DcRenderTarget::BindDC(DrawBitmap& memory, const Rect& rect)
{
    if (m_drawing)
        return kWrongState;
    // The rectangle must equal its own intersection with the picture, so one reaching even a pixel
    // outside is refused, not clipped.
    const Rect whole{0, 0, memory.Width(), memory.Height()};
    if (memory.IsNull() || rect.IsEmpty() || !(rect.Intersect(whole) == rect))
        return kInvalidArg;
    m_memory = &memory;
    m_rect = rect;
    return kOk;
}

void DcRenderTarget::BeginDraw()
{
    m_error = kOk;
    if (!m_memory || m_drawing) {
        m_error = kWrongState;
        return;
    }
    m_painter = std::make_unique<QPainter>(&m_memory->Image());
    // The clip is set in picture coordinates, so it must come before the translation. With the
    // rectangle at 10,20, a dest at 0,0 then lands on 10,20.
    m_painter->setClipRect(ToQRect(m_rect));
    m_painter->translate(m_rect.left, m_rect.top);
    m_drawing = true;
}

void DcRenderTarget::DrawPicture(const DrawBitmap& picture, const Rect& dest, float opacity, bool cubic)
{
    if (!m_drawing) {
        m_error = kWrongState;
        return;
    }
    if (picture.IsNull() || dest.IsEmpty()) {
        // Later successful draws do not clear this, so EndDraw still reports it.
        m_error = kInvalidArg;
        return;
    }
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, cubic);
    m_painter->setOpacity(std::clamp(double(opacity), 0.0, 1.0));
    m_painter->drawImage(ToQRect(dest), picture.Image());
}

int32_t DcRenderTarget::EndDraw()
{
    if (!m_drawing)
        return kWrongState;
    m_painter->end();
    m_painter.reset();
    m_drawing = false;
    return m_error;
}

DrawBitmap DcRenderTarget::CreateBitmap(int width, int height, const uint8_t* pixels, int pitch, bool rgba)
{
    if (!pixels || width <= 0 || height <= 0 || width > DrawBitmap::kMaxSide || height > DrawBitmap::kMaxSide ||
        pitch < width * 4)
        return {};
    DrawBitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = pixels + size_t(y) * size_t(pitch);
        uint8_t* to = picture.Row(y);
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            // The target bytes are blue, green, red, alpha: rgba input has its first and third
            // bytes swapped, other input keeps its order.
            to[0] = rgba ? from[2] : from[0];
            to[1] = from[1];
            to[2] = rgba ? from[0] : from[2];
            to[3] = 255;
        }
    }
    return picture;
}
