/*
 * Keeps 32-bit pictures in QImage and draws into them with QPainter, both hidden behind private
 * structs so that users of the header need no Qt. A Surface owns the pixels and gives direct
 * access to its rows, while a Canvas borrows a Surface and holds a painter open on its image for
 * its whole life, so the Surface must outlive it. The canvas normally replaces pixels, alpha
 * included, and only text is blended. The two SVG functions stand apart: each parses the document
 * anew, and rendering goes through a temporary image into a plain pixel vector.
 */
#include "platform/draw/DrawSurface.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>

namespace draw {

struct Surface::Impl
{
    QImage image;
};

// The image starts out null; Create gives it its pixels before anyone else sees the object.
Surface::Surface() : m_impl(std::make_unique<Impl>()) {}
Surface::~Surface() = default;

std::unique_ptr<Surface> Surface::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > 32768 || height > 32768)
        return nullptr;
    std::unique_ptr<Surface> s(new Surface());
    // ARGB32 (not premultiplied) lies in memory as blue, green, red, alpha: the blue-first order.
    s->m_impl->image = QImage(width, height, QImage::Format_ARGB32);
    // QImage reports a failed allocation by being null, which becomes a null pointer for the
    // caller.
    if (s->m_impl->image.isNull())
        return nullptr;
    // A new QImage has uninitialised memory, so the zeros must be written.
    s->m_impl->image.fill(0);
    return s;
}

int Surface::Width() const { return m_impl->image.width(); }
int Surface::Height() const { return m_impl->image.height(); }
// The row number is the caller's to keep within 0 to Height() - 1. The const overload uses
// constScanLine, which never makes QImage detach and copy shared pixels.
uint32_t* Surface::Row(int y) { return reinterpret_cast<uint32_t*>(m_impl->image.scanLine(y)); }
const uint32_t* Surface::Row(int y) const { return reinterpret_cast<const uint32_t*>(m_impl->image.constScanLine(y)); }
// Bytes per row divided by the four bytes of a pixel; step between rows by this, not by Width().
int Surface::StridePixels() const { return int(m_impl->image.bytesPerLine() / 4); }

struct Canvas::Painter
{
    explicit Painter(QImage& image) : painter(&image) {}
    QPainter painter;
};

Canvas::Canvas(Surface& target) : m_target(target), m_painter(std::make_unique<Painter>(target.GetImpl().image))
{
    // Copies replace pixels, alpha included, as a bitmap copy does.
    m_painter->painter.setCompositionMode(QPainter::CompositionMode_Source);
}

Canvas::~Canvas() = default;

void Canvas::Copy(const Surface& source, const Rect& r, int x, int y)
{
    m_painter->painter.drawImage(QPoint(x, y), source.GetImpl().image, QRect(r.left, r.top, r.Width(), r.Height()));
}

void Canvas::Stretch(const Surface& source, const Rect& r, const Rect& d, bool smooth)
{
    // Set on every call, so one call's choice of smoothing does not carry over to the next.
    m_painter->painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    m_painter->painter.drawImage(QRect(d.left, d.top, d.Width(), d.Height()), source.GetImpl().image,
                                 QRect(r.left, r.top, r.Width(), r.Height()));
}

void Canvas::Text(const Rect& rect, std::wstring_view text, uint32_t flags, std::wstring_view family, int pointSize,
                  uint32_t colour)
{
    if (text.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QPainter& p = m_painter->painter;
    p.save();
    // Glyph edges have partial coverage and must blend with the picture below; the restore at the
    // end returns the canvas to replacing pixels.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(QFont(QString::fromWCharArray(family.data(), qsizetype(family.size())), pointSize));
    // Red is in the lowest byte: 0x0000FF is pure red. The top byte is ignored.
    p.setPen(QColor(int(colour & 255), int(colour >> 8 & 255), int(colour >> 16 & 255)));
    int align = (flags & kTextCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= (flags & kTextVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (!(flags & kTextSingleLine))
        align |= Qt::TextWordWrap;
    QString s = QString::fromWCharArray(text.data(), qsizetype(text.size()));
    if (!(flags & kTextNoPrefix))
        s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    p.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()), align, s);
    p.restore();
}

void Canvas::FillRect(const Rect& r, uint32_t colour)
{
    // The colour is opaque and replaces what was there, so the filled pixels end with alpha 255.
    m_painter->painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                                QColor(int(colour & 255), int(colour >> 8 & 255), int(colour >> 16 & 255)));
}

void Canvas::FrameRect(const Rect& r, uint32_t colour, int width)
{
    const QColor c(int(colour & 255), int(colour >> 8 & 255), int(colour >> 16 & 255));
    QPainter& p = m_painter->painter;
    // Caps the width at the rectangle's smaller side and raises it to at least 1, so a width of 0
    // still draws a thin frame. The sides overlap at the corners, which does no harm when the same
    // colour replaces itself.
    const int w = std::max(1, std::min({width, r.Width(), r.Height()}));
    p.fillRect(QRect(r.left, r.top, r.Width(), w), c);
    p.fillRect(QRect(r.left, r.bottom - w, r.Width(), w), c);
    p.fillRect(QRect(r.left, r.top, w, r.Height()), c);
    p.fillRect(QRect(r.right - w, r.top, w, r.Height()), c);
}

bool SvgDocumentSize(const std::string& bytes, double* docWidth, double* docHeight)
{
    QSvgRenderer renderer(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (!renderer.isValid())
        return false;
    // The view box is preferred, and the renderer's default size serves when it is empty. The
    // outputs are written only on success.
    const QSizeF size = renderer.viewBoxF().isEmpty() ? QSizeF(renderer.defaultSize()) : renderer.viewBoxF().size();
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    *docWidth = size.width();
    *docHeight = size.height();
    return true;
}

bool RenderSvg(const std::string& bytes, int width, int height, uint32_t background, std::vector<uint32_t>& pixels)
{
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return false;
    QSvgRenderer renderer(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (!renderer.isValid())
        return false;
    QImage image(width, height, QImage::Format_ARGB32);
    // The background goes in as a raw pixel value, alpha in the top byte; transparent parts of the
    // document leave it visible.
    image.fill(background);
    {
        QPainter painter(&image);
        // Fills the whole picture by default, so a document with other proportions is stretched.
        // The inner block ends the painter before the pixels are read.
        renderer.render(&painter);
    }
    // The result is packed: row y starts at y * width. A refused document or size returns earlier
    // and leaves the vector as it was.
    pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), width, pixels.begin() + ptrdiff_t(y) * width);
    return true;
}

} // namespace draw
