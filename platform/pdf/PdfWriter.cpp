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

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A page size in the form a PDF number takes: at most four decimals, no trailing zeros.
std::string PdfNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// The writer keeps page sizes in whole points. Each page's "/MediaBox [0 0 w h]" is replaced by
// the exact size, and every offset of the cross-reference table (and the one after "startxref")
// moves by what the replacements before it added. False when the document is not laid out as the
// writer lays it out: one box per page, in page order, and one classic cross-reference table.
bool SetExactMediaBoxes(QByteArray& bytes, const std::vector<std::pair<double, double>>& sizes)
{
    static const QByteArray kBox = "/MediaBox [0 0 ";
    struct Change
    {
        qsizetype at, length;
        QByteArray text;
    };
    std::vector<Change> changes;
    qsizetype from = 0;
    for (const auto& [width, height] : sizes) {
        const qsizetype at = bytes.indexOf(kBox, from);
        const qsizetype end = at < 0 ? -1 : bytes.indexOf(']', at);
        if (end < 0)
            return false;
        const QByteArray text =
            kBox + QByteArray::fromStdString(PdfNumber(width) + " " + PdfNumber(height)) + "]";
        changes.push_back({at, end + 1 - at, text});
        from = end + 1;
    }
    if (bytes.indexOf(kBox, from) >= 0)
        return false;
    const auto moved = [&changes](qsizetype offset) {
        qsizetype delta = 0;
        for (const Change& c : changes)
            if (c.at < offset)
                delta += c.text.size() - c.length;
        return offset + delta;
    };
    // The table: "xref", "0 n", then n entries of 20 bytes, the first one free.
    const qsizetype start = bytes.lastIndexOf("startxref\n");
    if (start < 0)
        return false;
    const qsizetype xref = bytes.mid(start + 10).split('\n').value(0).toLongLong();
    if (xref <= 0 || xref >= start || bytes.mid(xref, 5) != "xref\n")
        return false;
    const qsizetype countLine = xref + 5, countEnd = bytes.indexOf('\n', countLine);
    const QList<QByteArray> head = bytes.mid(countLine, countEnd - countLine).split(' ');
    const qsizetype count = head.size() == 2 && head[0] == "0" ? head[1].toLongLong() : 0;
    const qsizetype entries = countEnd + 1;
    if (count <= 0 || entries + count * 20 > start)
        return false;
    QByteArray out;
    out.reserve(bytes.size() + 64 * qsizetype(changes.size()));
    qsizetype copied = 0;
    for (const Change& c : changes) {
        out += bytes.mid(copied, c.at - copied);
        out += c.text;
        copied = c.at + c.length;
    }
    out += bytes.mid(copied, entries - copied);
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray entry = bytes.mid(entries + i * 20, 20);
        if (entry.size() != 20 || entry[10] != ' ')
            return false;
        if (entry.mid(17, 1) == "n") {
            char offset[16];
            std::snprintf(offset, sizeof offset, "%010lld",
                          static_cast<long long>(moved(entry.left(10).toLongLong())));
            entry.replace(0, 10, offset);
        }
        out += entry;
    }
    const qsizetype tableEnd = entries + count * 20;
    out += bytes.mid(tableEnd, start - tableEnd);
    out += "startxref\n" + QByteArray::number(static_cast<long long>(moved(xref))) + "\n%%EOF\n";
    bytes = std::move(out);
    return true;
}

} // namespace

struct PdfWriterDocument::Impl
{
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    QString title, creator;
    int pages = 0;
    // The page's height as the painter's flip counts it (whole points), and every page's exact
    // size for its box.
    double pageHeight = 0;
    std::vector<std::pair<double, double>> sizes;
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
    if (m->failed || !(widthPoints > 0) || !(heightPoints > 0) || !std::isfinite(widthPoints) ||
        !std::isfinite(heightPoints) || widthPoints > 1e6 || heightPoints > 1e6)
        return -1;
    // The writer's page holds the exact page in whole points; Finish gives the box its exact size.
    const QSize whole(int(std::ceil(widthPoints)), int(std::ceil(heightPoints)));
    const QPageSize size(whole, QString(), QPageSize::ExactMatch);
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
    m->pageHeight = m->writer->pageLayout().fullRectPoints().height();
    m->sizes.emplace_back(widthPoints, heightPoints);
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
    // The painter's rows count down from the top of the whole-point page; the exact page ends at
    // its bottom.
    const QRectF page(0, m->pageHeight - heightPoints, widthPoints, heightPoints);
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
    if (m->bytes.isEmpty() || !SetExactMediaBoxes(m->bytes, m->sizes))
        return false;
    out.assign(reinterpret_cast<const uint8_t*>(m->bytes.constData()),
               reinterpret_cast<const uint8_t*>(m->bytes.constData()) + m->bytes.size());
    return true;
}
