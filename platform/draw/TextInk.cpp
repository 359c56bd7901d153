/*
 * Measures text by laying out its lines one at a time with Qt's font metrics and joining their ink
 * boxes into one. Work is done at a large pixel size and divided back to em units. Without a GUI
 * application, fixed estimates stand in for the metrics, so callers still get a usable box. The
 * font conversion here also serves the text layer, which keeps measured and painted text in the
 * same font.
 */
#include "platform/draw/TextInk.h"

#include "platform/draw/DrawFont.h"
#include "platform/draw/QtDraw.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
// Measured at a large pixel size and scaled down, so hinting does not bend the ratios.
constexpr int kMeasureSize = 256;

// Qt's stretch factors (percent) of the nine widths.
constexpr int kQtStretch[9] = {50, 62, 75, 87, 100, 112, 125, 150, 200};
} // namespace

QFont ToQFont(const TextInkStyle& style, int pixelSize)
{
    QFont q(ToQString(ResolveFontFamily(style.family.empty() ? std::wstring(L"Arial") : style.family)));
    // Qt does not accept a pixel size of zero or less.
    q.setPixelSize(std::max(1, pixelSize));
    q.setWeight(QFont::Weight(std::clamp(style.weight, 1, 1000)));
    q.setStyle(style.style == 2 ? QFont::StyleItalic : style.style == 1 ? QFont::StyleOblique : QFont::StyleNormal);
    // The normal width is left to the family, so a family of one width is not refused.
    if (style.stretch >= 1 && style.stretch <= 9 && style.stretch != 5)
        q.setStretch(kQtStretch[style.stretch - 1]);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

TextInk MeasureTextInk(const TextInkStyle& style, const std::wstring& text, float lineSpacing, int alignment)
{
    TextInk ink;
    // Zero, negative, infinite or NaN spacing falls back to 1.
    const double spacing = std::isfinite(lineSpacing) && lineSpacing > 0.0f ? lineSpacing : 1.0;
    // Estimates in em, kept only when there is no GUI application to ask for real metrics.
    double ascent = 0.8, lineHeight = 1.0 * 1.15, underline = 0.15;
    std::unique_ptr<QFontMetricsF> metrics;
    if (HaveGuiApplication()) {
        metrics = std::make_unique<QFontMetricsF>(ToQFont(style, kMeasureSize));
        ascent = metrics->ascent() / kMeasureSize;
        lineHeight = metrics->lineSpacing() / kMeasureSize;
        underline = (metrics->underlinePos() + metrics->lineWidth()) / kMeasureSize;
    }
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    size_t start = 0;
    int line = 0;
    // The test includes the end of the text, so empty text counts as one line and "a" followed by
    // a line feed as two.
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring part = text.substr(start, end - start);
        // Spacing scales the ascent as well: with ascent 0.8, line height 1.15 and spacing 2, the
        // second baseline lies at (1.15 + 0.8) * 2 = 3.9.
        const double baseline = (line * lineHeight + ascent) * spacing;
        double advance = 0.5 * part.size(), x0 = 0.0, y0 = -ascent, x1 = advance, y1 = 0.2;
        if (metrics) {
            const QString s = ToQString(part);
            advance = metrics->horizontalAdvance(s) / kMeasureSize;
            const QRectF r = metrics->tightBoundingRect(s);
            x0 = r.left() / kMeasureSize;
            x1 = r.right() / kMeasureSize;
            y0 = r.top() / kMeasureSize;
            y1 = r.bottom() / kMeasureSize;
        }
        // Alignment goes by the advance, not the ink, so overhanging glyphs do not move the line.
        const double shift = alignment == 1 ? -advance / 2.0 : alignment == 2 ? -advance : 0.0;
        if (x1 > x0 || y1 > y0) {
            minX = std::min(minX, x0 + shift);
            maxX = std::max(maxX, x1 + shift);
            minY = std::min(minY, baseline + y0);
            maxY = std::max(maxY, baseline + y1);
        }
        ++line;
        start = end + 1;
    }
    if (minX > maxX) // no ink at all (spaces): the origin alone
        minX = maxX = minY = maxY = 0.0;
    // Left and top are distances outward from the origin, hence the sign change: ink starting at x
    // 0.05 gives left -0.05.
    ink.left = float(-minX);
    ink.right = float(maxX);
    ink.top = float(-minY);
    ink.bottom = float(maxY);
    // After the loop, line holds the number of lines.
    ink.height = float(line * lineHeight * spacing);
    ink.underlineBottom = float(underline);
    return ink;
}
