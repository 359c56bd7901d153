// Rich text over QTextDocument.
#include "platform/draw/RichText.h"

#include "platform/draw/QtDraw.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>

namespace {
// The one setup path for measuring and drawing, so a height measured at a width matches what is
// drawn at that width with the same font.
void Prepare(QTextDocument& doc, const std::wstring& html, int width, const DrawFont& font, Color color)
{
    // Qt's own document margin is cleared, so text starts at the corner and may use the full
    // width.
    doc.setDefaultFont(ToQFont(font));
    doc.setDocumentMargin(0);
    // Must come before setHtml: a default style sheet does not touch content already set.
    doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(ToQColor(color).name()));
    QString text = ToQString(html);
    // HTML folds a line feed into a space, so it has to become a break tag.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    doc.setHtml(QStringLiteral("<body>") + text + QStringLiteral("</body>"));
    doc.setTextWidth(width);
}
} // namespace

int MeasureRichText(const std::wstring& html, int width, const DrawFont& font)
{
    if (!HaveGuiApplication())
        return 0;
    QTextDocument doc;
    Prepare(doc, html, width, font, 0);
    // Rounds a fraction up, so 30.2 gives 31 and the last line is not cut.
    return static_cast<int>(doc.size().height() + 0.999);
}

void DrawRichText(DrawContext& dc, const std::wstring& html, const Rect& rect, const DrawFont& font, Color color)
{
    if (!HaveGuiApplication() || dc.Target().IsNull())
        return;
    QTextDocument doc;
    Prepare(doc, html, rect.Width(), font, color);
    // Drawn into a layer of its own, then blended: the context's painter stays untouched.
    DrawBitmap layer(rect.Width(), std::max(1, rect.Height()));
    {
        // The inner scope ends this painter before the layer is blended.
        QPainter painter(&layer.Image());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, ToQColor(color));
        doc.documentLayout()->draw(&painter, context);
    }
    dc.AlphaBlend(rect.left, rect.top, layer, {0, 0, layer.Width(), layer.Height()});
}
