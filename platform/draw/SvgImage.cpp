// SVG over QtSvg's renderer.
#include "platform/draw/SvgImage.h"

#include "platform/draw/QtDraw.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

struct SvgImage::Impl
{
    QSvgRenderer renderer;
};

SvgImage::SvgImage() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete; the header only declares it, and unique_ptr needs the full
// type to delete it.
SvgImage::~SvgImage() = default;

bool SvgImage::Load(const std::string& path)
{
    return m_impl->renderer.load(QString::fromStdString(path)) && IsValid();
}

bool SvgImage::LoadData(const std::string& bytes)
{
    // The length is passed along, so zero bytes in the data do not end it early.
    return m_impl->renderer.load(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))) &&
           IsValid();
}

bool SvgImage::IsValid() const
{
    const QSize size = m_impl->renderer.defaultSize();
    // A picture that parses but has no area counts as invalid too, which also makes both loads
    // return false.
    return m_impl->renderer.isValid() && size.width() > 0 && size.height() > 0;
}

int SvgImage::Width() const { return IsValid() ? m_impl->renderer.defaultSize().width() : 0; }
int SvgImage::Height() const { return IsValid() ? m_impl->renderer.defaultSize().height() : 0; }

bool SvgImage::Render(DrawBitmap& target, const Rect& rect) const
{
    if (!IsValid() || target.IsNull() || rect.IsEmpty())
        return false;
    QPainter painter(&target.Image());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The picture is stretched to fill the rectangle: a 16 x 16 one in 32 x 16 comes out twice as
    // wide.
    m_impl->renderer.render(&painter, QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
    return true;
}
