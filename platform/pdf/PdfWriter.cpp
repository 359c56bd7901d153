#include "platform/pdf/PdfWriter.h"

#include "platform/draw/DrawBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

struct PdfWriterDocument::Impl
{
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    QString title, creator;
    int pages = 0;
    double pageHeight = 0;
    bool failed = false;
};

PdfWriterDocument::PdfWriterDocument() : m(std::make_unique<Impl>())
{
    m->buffer.open(QIODevice::WriteOnly);
}

PdfWriterDocument::~PdfWriterDocument()
{
    if (m->painter && m->painter->isActive())
        m->painter->end();
}

void PdfWriterDocument::SetInfo(const std::string& title, const std::string& creator)
{
    m->title = QString::fromStdString(title);
    m->creator = QString::fromStdString(creator);
}

int PdfWriterDocument::AddPage(double widthPoints, double heightPoints)
{
    if (m->failed || !(widthPoints > 0) || !(heightPoints > 0))
        return -1;
    const QPageSize size(QSizeF(widthPoints, heightPoints), QPageSize::Point, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (!m->writer) {
        m->writer = std::make_unique<QPdfWriter>(&m->buffer);
        m->writer->setTitle(m->title);
        m->writer->setCreator(m->creator);
        m->writer->setResolution(72);
        if (!m->writer->setPageLayout(layout))
            return -1;
        m->painter = std::make_unique<QPainter>();
        if (!m->painter->begin(m->writer.get())) {
            m->failed = true;
            return -1;
        }
    } else {
        if (!m->writer->setPageLayout(layout) || !m->writer->newPage())
            return -1;
    }
    m->pageHeight = heightPoints;
    return m->pages++;
}

bool PdfWriterDocument::PlaceImage(const uint8_t* rgba, int width, int height, int pitch, double x, double y, double w,
                                   double h)
{
    if (!m->painter || m->pages == 0 || !rgba || width <= 0 || height <= 0 || pitch < width * 4 || !(w > 0) ||
        !(h > 0))
        return false;
    const QImage image(rgba, width, height, pitch, QImage::Format_RGBA8888);
    // The page's painter counts down from the top.
    m->painter->drawImage(QRectF(x, m->pageHeight - y, w, h), image);
    return true;
}

bool PdfWriterDocument::AddPicturePage(const DrawBitmap& picture, double widthPoints, double heightPoints)
{
    if (m->failed || picture.IsNull() || AddPage(widthPoints, heightPoints) < 0)
        return false;
    const QRectF page(0, 0, widthPoints, heightPoints);
    m->painter->drawImage(page, picture.Image());
    return true;
}

int PdfWriterDocument::PageCount() const { return m->pages; }

bool PdfWriterDocument::Finish(std::vector<uint8_t>& out)
{
    out.clear();
    if (!m->painter || m->pages == 0 || m->failed)
        return false;
    if (!m->painter->end())
        return false;
    m->writer.reset();
    m->buffer.close();
    if (m->bytes.isEmpty())
        return false;
    out.assign(reinterpret_cast<const uint8_t*>(m->bytes.constData()),
               reinterpret_cast<const uint8_t*>(m->bytes.constData()) + m->bytes.size());
    return true;
}
