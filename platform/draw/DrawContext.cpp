// The device context over QPainter on the picture's QImage.
#include "platform/draw/DrawContext.h"

#include "platform/draw/QtDraw.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <vector>

// True only when the running application object is a QGuiApplication. With no application at all,
// or a plain QCoreApplication, the cast gives null and the answer is false; the font and text code
// asks here first, since Qt's fonts need the GUI application.
bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

DrawContext::DrawContext(DrawBitmap& target) : m_target(target)
{
    // A null picture leaves m_painter empty, and the drawing methods test for that and do nothing.
    // Measuring text still works on such a context.
    if (!m_target.IsNull()) {
        m_painter = std::make_unique<QPainter>(&m_target.Image());
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    // Puts the context's default font on the painter too. TextOut measures with the painter's font
    // and TextExtent with m_font, so the two have to agree from the start.
    SetFont(m_font);
}

DrawContext::~DrawContext()
{
    // Ends painting while the picture is still there; the context only borrows it by reference.
    if (m_painter)
        m_painter->end();
}

QPainter& DrawContext::Painter()
{
    return *m_painter;
}

void DrawContext::SetFont(const DrawFont& font)
{
    // Kept even when there is no painter or no GUI application, because Font, TextExtent,
    // LineHeight and DrawText read m_font and not the painter's font.
    m_font = font;
    if (m_painter && HaveGuiApplication())
        m_painter->setFont(ToQFont(font));
}

void DrawContext::SetClip(const Rect& rect)
{
    // Replaces the clip that was set before; two calls in a row do not intersect.
    if (m_painter)
        m_painter->setClipRect(ToQRect(rect));
}

void DrawContext::ExcludeClip(const Rect& rect)
{
    if (!m_painter)
        return;
    // Without clipping there is no region to subtract from, so the whole picture is the starting
    // region. Either way clipping is on afterwards, and repeated calls take away more and more.
    QRegion region = m_painter->hasClipping() ? m_painter->clipRegion()
                                              : QRegion(0, 0, m_target.Width(), m_target.Height());
    m_painter->setClipRegion(region.subtracted(QRegion(ToQRect(rect))));
}

void DrawContext::ResetClip()
{
    if (m_painter)
        m_painter->setClipping(false);
}

Rect DrawContext::ClipBox() const
{
    // The answer is kept inside the picture, since a clip may reach past its edges: a clip of {-5,
    // 0, 20, 10} on a 100 by 100 picture gives {0, 0, 20, 10}.
    const Rect whole{0, 0, m_target.Width(), m_target.Height()};
    if (!m_painter || !m_painter->hasClipping())
        return whole;
    const QRect box = m_painter->clipBoundingRect().toAlignedRect();
    // Left plus width gives the excluded right edge that Rect uses; QRect's own right() is one
    // less.
    return {std::max(whole.left, box.left()), std::max(whole.top, box.top()),
            std::min(whole.right, box.left() + box.width()), std::min(whole.bottom, box.top() + box.height())};
}

void DrawContext::FillRect(const Rect& rect, Color color)
{
    // Fills in whatever composition mode the painter has at the moment, which is how FrameRect
    // gets its not-XOR sides through this method.
    if (m_painter && !rect.IsEmpty())
        m_painter->fillRect(ToQRect(rect), ToQColor(color));
}

void DrawContext::FrameRect(const Rect& rect, Color color, int width)
{
    if (!m_painter || rect.IsEmpty())
        return;
    // A frame thicker than the rectangle is capped at its smaller side: a width of 6 on a 10 by 4
    // rectangle becomes 4, so no side reaches outside.
    const int w = std::min({width, rect.Width(), rect.Height()});
    // The saved state brings the normal composition mode back afterwards; AlphaBlend and the fills
    // rely on finding it unchanged.
    m_painter->save();
    if (m_rasterMode == RasterMode::NotXor)
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The four sides do not overlap: in not-XOR mode no pixel is inverted twice.
    FillRect({rect.left, rect.top, rect.right, rect.top + w}, color);
    FillRect({rect.left, rect.bottom - w, rect.right, rect.bottom}, color);
    FillRect({rect.left, rect.top + w, rect.left + w, rect.bottom - w}, color);
    FillRect({rect.right - w, rect.top + w, rect.right, rect.bottom - w}, color);
    m_painter->restore();
}

void DrawContext::Line(int x0, int y0, int x1, int y1, Color color, int width)
{
    if (!m_painter)
        return;
    if (y0 == y1 && x0 != x1) {
        // Horizontal and vertical lines are most lines here; as fills they land on whole pixels.
        const int a = x1 > x0 ? x0 : x1 + 1;
        // Keeps the start pixel and leaves out the end pixel in both directions. From x 2 to 5 the
        // fill is [2, 5), pixels 2, 3, 4; from 5 to 2 it is [3, 6), pixels 3, 4, 5.
        const int b = x1 > x0 ? x1 : x0 + 1;
        // Centres the thickness on y0: a width of 3 covers y0 - 1 to y0 + 1. An even width has its
        // extra row below, so 2 covers y0 and y0 + 1.
        FillRect({a, y0 - (width - 1) / 2, b, y0 - (width - 1) / 2 + width}, color);
        return;
    }
    if (x0 == x1 && y0 != y1) {
        // The same rule along y; an even width has its extra column on the right.
        const int a = y1 > y0 ? y0 : y1 + 1;
        const int b = y1 > y0 ? y1 : y0 + 1;
        FillRect({x0 - (width - 1) / 2, a, x0 - (width - 1) / 2 + width, b}, color);
        return;
    }
    m_painter->save();
    m_painter->setPen(QPen(ToQColor(color), width));
    m_painter->drawLine(x0, y0, x1, y1);
    m_painter->restore();
}

void DrawContext::FillPolygon(const PointF* points, int count, Color color, bool antialias)
{
    // Fewer than three points enclose no area.
    if (!m_painter || count < 3)
        return;
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x, points[i].y);
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, antialias);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(ToQColor(color));
    // Uses Qt's default odd-even rule, so areas that the outline covers twice stay unfilled,
    // unlike in FillWindingPolygon. The points are not shifted by half a pixel here either.
    m_painter->drawPolygon(polygon);
    m_painter->restore();
}

void DrawContext::FillWindingPolygon(const PointF* points, int count, Color color, float outlineWidth)
{
    // Two points are let through because the outline pen can still stroke them as a line.
    if (!m_painter || count < 2)
        return;
    QPolygonF polygon;
    // Whole coordinates name pixel centres, as the program's outlines and masks count cells.
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x + 0.5, points[i].y + 0.5);
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    // Zero needs its own branch: Qt draws a pen of width 0 as a one-pixel line, not as no line.
    if (outlineWidth > 0)
        m_painter->setPen(QPen(ToQColor(color), outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    else
        m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(ToQColor(color));
    m_painter->drawPolygon(polygon, Qt::WindingFill);
    m_painter->restore();
}

void DrawContext::FillEllipse(const Rect& rect, Color color, bool antialias)
{
    if (!m_painter || rect.IsEmpty())
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, antialias);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(ToQColor(color));
    m_painter->drawEllipse(QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
    m_painter->restore();
}

void DrawContext::FrameEllipse(const Rect& rect, Color color, bool antialias)
{
    if (!m_painter || rect.IsEmpty())
        return;
    m_painter->save();
    // Inverting pixels by shares makes no sense: a not-XOR ring is aliased, each pixel once.
    const bool notXor = m_rasterMode == RasterMode::NotXor;
    m_painter->setRenderHint(QPainter::Antialiasing, antialias && !notXor);
    if (notXor)
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    m_painter->setPen(QPen(ToQColor(color), 1));
    m_painter->setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel pen inside the rectangle. For {0, 0, 10, 10} the
    // path runs from 0.5 to 9.5 and the stroke covers 0 to 10.
    m_painter->drawEllipse(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
    m_painter->restore();
}

void DrawContext::TextOut(int x, int y, std::wstring_view text)
{
    if (!m_painter || text.empty() || !HaveGuiApplication())
        return;
    m_painter->setPen(ToQColor(m_textColor));
    const QFontMetrics metrics(m_painter->font());
    // Qt places text by its baseline, so the ascent is added to make y the top of the line.
    m_painter->drawText(x, y + metrics.ascent(), ToQString(text));
}

Point DrawContext::TextExtent(std::wstring_view text) const
{
    // Measuring needs no painter, only the GUI application; without one the extent is {0, 0}.
    if (!HaveGuiApplication())
        return {};
    const QFontMetrics metrics(ToQFont(m_font));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

int DrawContext::LineHeight() const
{
    return HaveGuiApplication() ? QFontMetrics(ToQFont(m_font)).height() : 0;
}

// Shortens the text first, then builds the alignment, then either measures or draws, so measuring
// sees the same text and layout that drawing would use.
int DrawContext::DrawText(std::wstring_view text, Rect& rect, unsigned flags)
{
    if (!HaveGuiApplication())
        return 0;
    const QFont font = ToQFont(m_font);
    const QFontMetrics metrics(font);
    QString q = ToQString(text);
    // Text is one line unless kTextWordBreak is given alone; kTextSingleLine wins when both are
    // set.
    const bool single = (flags & kTextSingleLine) || !(flags & kTextWordBreak);
    if (single) {
        q.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The end ellipsis wins when both ellipsis flags are set. With neither, long text runs
        // past the rectangle, as TextDontClip below allows.
        if (flags & kTextEndEllipsis)
            q = metrics.elidedText(q, Qt::ElideRight, rect.Width());
        else if (flags & kTextPathEllipsis)
            q = metrics.elidedText(q, Qt::ElideMiddle, rect.Width());
    }
    int align = Qt::TextDontClip;
    align |= (flags & kTextCenter) ? Qt::AlignHCenter : (flags & kTextRight) ? Qt::AlignRight : Qt::AlignLeft;
    if (single)
        align |= (flags & kTextVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    else
        align |= Qt::AlignTop | Qt::TextWordWrap;
    // Comes before the painter test, so a context without a picture can still measure.
    if (flags & kTextCalcRect) {
        // Wrapped text takes the rectangle's present width as its wrapping width, at least 1, and
        // a height large enough not to limit it. The caller must therefore set the width before
        // asking.
        const QRect bound = single ? QRect(0, 0, metrics.horizontalAdvance(q), metrics.height())
                                   : metrics.boundingRect(QRect(0, 0, std::max(1, rect.Width()), 100000),
                                                          align, q);
        rect.right = rect.left + bound.width();
        rect.bottom = rect.top + bound.height();
        return bound.height();
    }
    if (!m_painter)
        return 0;
    m_painter->setPen(ToQColor(m_textColor));
    QRect drawn;
    m_painter->drawText(ToQRect(rect), align, q, &drawn);
    return drawn.height();
}

void DrawContext::Blit(int x, int y, const DrawBitmap& source, const Rect& part)
{
    if (!m_painter || source.IsNull())
        return;
    m_painter->save();
    // Source mode writes the source pixels as they are; the painter's default mode would blend
    // them by alpha.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(QPoint(x, y), source.Image(), ToQRect(part));
    m_painter->restore();
}

void DrawContext::StretchBlit(const Rect& dest, const DrawBitmap& source, const Rect& part)
{
    if (!m_painter || source.IsNull() || dest.IsEmpty() || part.IsEmpty())
        return;
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(ToQRect(dest), source.Image(), ToQRect(part));
    m_painter->restore();
}

void DrawContext::AlphaBlend(int x, int y, const DrawBitmap& source, const Rect& part)
{
    if (!m_painter || source.IsNull())
        return;
    // Works in the painter's default source-over mode, which the methods that change the mode
    // restore when they finish.
    m_painter->drawImage(QPoint(x, y), source.Image(), ToQRect(part));
}

bool DrawContext::BlendScaled(const Rect& dest, const DrawBitmap& source, const Rect& part,
                              float opacity, const Rect& bound)
{
    const Rect whole{0, 0, source.Width(), source.Height()};
    // The intersection equals the part only if the part lies wholly inside the source. For a 10 by
    // 10 source, {5, 5, 12, 10} is cut to {5, 5, 10, 10}, differs, and is refused.
    if (!m_painter || source.IsNull() || dest.IsEmpty() || bound.IsEmpty() || part.IsEmpty() ||
        !(part.Intersect(whole) == part))
        return false;
    m_painter->save();
    // Narrows the caller's clip to bound, or makes bound the clip if there was none; the restore
    // below brings the caller's clip back.
    m_painter->setClipRect(ToQRect(bound),
                           m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setOpacity(std::clamp(double(opacity), 0.0, 1.0));
    m_painter->drawImage(ToQRect(dest), source.Image(), ToQRect(part));
    m_painter->restore();
    // True means the drawing was carried out, not that pixels changed: an opacity of 0 also ends
    // here.
    return true;
}
