/*
 * Paints styled runs into an image the layer owns. Drawing first cuts the runs into lines, then
 * measures a line's full width to align it, and finally paints its pieces from left to right.
 * Results blend over what the image already holds, so a caller redrawing a text clears its area
 * first. Fonts and positions are in enlarged units, which the painter's transform shrinks back.
 */
#include "platform/draw/TextLayer.h"

#include "platform/draw/DrawFont.h"
#include "platform/draw/QtDraw.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Fonts are made at this pixel size and the transform scaled down by it: text at size 1 would
// be hinted into nothing.
constexpr int kFontSize = 256;

// Measuring and painting both take their fonts from here, so advances agree with the glyphs drawn.
QFont FontOf(const TextLayoutRun& run)
{
    QFont q = ToQFont(run.style, kFontSize);
    q.setUnderline(run.underline);
    q.setStrikeOut(run.strikeOut);
    return q;
}

// Points into the caller's layout, so it must not outlive the Draw call that made it.
struct Piece
{
    const TextLayoutRun* run;
    QString text;
};
} // namespace

struct TextLayer::Impl
{
    QImage image;
};

TextLayer::TextLayer(int width, int height) : m_impl(std::make_unique<Impl>())
{
    // At least one pixel a side, since a QImage of zero size is null.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_impl->image = QImage(m_width, m_height, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage holds uninitialised pixels.
    m_impl->image.fill(Qt::transparent);
}

TextLayer::~TextLayer() = default;

void TextLayer::Clear(int left, int top, int right, int bottom)
{
    left = std::clamp(left, 0, m_width);
    right = std::clamp(right, 0, m_width);
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height);
    for (int y = top; y < bottom; ++y) {
        uint8_t* row = m_impl->image.scanLine(y);
        // Four bytes a pixel; all zero is transparent in premultiplied form.
        std::fill(row + left * 4, row + right * 4, uint8_t(0));
    }
}

// The pointer belongs to the layer's image and is gone once the layer is destroyed.
const uint8_t* TextLayer::Bits() const { return m_impl->image.constBits(); }

void TextLayer::Draw(const TextLayout& layout, const float transform[6], const float* colour)
{
    if (layout.runs.empty() || !HaveGuiApplication())
        return;
    // One infinite or NaN entry and nothing is drawn.
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(transform[i]))
            return;
    // Lines of pieces, each piece one run's text up to a line feed.
    std::vector<std::vector<Piece>> lines(1);
    // Only a line feed starts a new line, not a new run: "ab\nc" followed by "d" gives the lines
    // "ab" and "cd".
    for (const TextLayoutRun& run : layout.runs) {
        size_t start = 0;
        while (start <= run.text.size()) {
            size_t end = run.text.find(L'\n', start);
            const bool feed = end != std::wstring::npos;
            if (!feed)
                end = run.text.size();
            // Empty stretches are not stored, yet their line stays in the list and keeps its
            // height.
            if (end > start)
                lines.back().push_back({&run, ToQString(run.text.substr(start, end - start))});
            if (!feed)
                break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    // The first run's font sets the line height and ascent for the whole text; larger runs later
    // on do not push lines apart.
    const QFontMetricsF first(FontOf(layout.runs.front()));
    const double spacing = std::isfinite(layout.lineSpacing) && layout.lineSpacing > 0 ? layout.lineSpacing : 1.0;
    const double lineHeight = first.lineSpacing() * spacing, ascent = first.ascent() * spacing;

    QPainter painter(&m_impl->image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = 1.0 / kFontSize;
    // Only the four linear terms are scaled down. The offsets are already in pixels: with a first
    // term of 20, one em of 256 units becomes 20 pixels.
    painter.setTransform(QTransform(transform[0] * s, transform[1] * s, transform[2] * s, transform[3] * s,
                                    transform[4], transform[5]));
    for (size_t l = 0; l < lines.size(); ++l) {
        double width = 0;
        for (const Piece& piece : lines[l])
            width += QFontMetricsF(FontOf(*piece.run)).horizontalAdvance(piece.text);
        double x = layout.alignment == 1 ? -width / 2 : layout.alignment == 2 ? -width : 0.0;
        const double baseline = double(l) * lineHeight + ascent;
        for (const Piece& piece : lines[l]) {
            const QFont font = FontOf(*piece.run);
            const float* c = colour ? colour : piece.run->colour;
            QColor q;
            // Clamped because setRgbF expects parts from 0 to 1. Alpha goes in straight, and the
            // painter premultiplies it for the image.
            q.setRgbF(std::clamp(c[0], 0.0f, 1.0f), std::clamp(c[1], 0.0f, 1.0f), std::clamp(c[2], 0.0f, 1.0f),
                      std::clamp(c[3], 0.0f, 1.0f));
            painter.setFont(font);
            painter.setPen(q);
            painter.drawText(QPointF(x, baseline), piece.text);
            // The next piece starts where this one's advance ends, on the same baseline even if
            // the sizes differ.
            x += QFontMetricsF(font).horizontalAdvance(piece.text);
        }
    }
}
