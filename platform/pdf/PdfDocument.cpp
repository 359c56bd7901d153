/*
 * Keeps a PDF's bytes in memory and draws parts of its pages through Qt's PDF module. LoadFile
 * reads the file and passes it on to LoadData, which copies the bytes, opens a buffer over them
 * and lets the document read from that buffer, so the three open and close together. The open flag
 * is set only for a loaded document with at least one page. Without it PageCount gives 0, and
 * through that PageSize and RenderPart refuse every page.
 */
#include "platform/pdf/PdfDocument.h"

#include "platform/draw/DrawBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Documents larger than this are refused rather than read whole into memory.
constexpr qint64 kMaxPdfBytes = qint64(1) << 30;
// A rendered page is never larger than this many pixels a side, however small the part.
constexpr double kMaxPageSide = 1 << 16;
} // namespace

struct PdfDocument::Impl
{
    // The document reads from the buffer and the buffer from bytes, so this order matters: members
    // are destroyed from the last to the first.
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
    bool open = false;
    bool encrypted = false;
};

PdfDocument::PdfDocument() : m(std::make_unique<Impl>())
{
}

PdfDocument::~PdfDocument()
{
    Close();
}

void PdfDocument::Close()
{
    // Also after a load that failed: the library keeps what it read of a damaged document
    // until it is closed.
    m->document.close();
    m->open = false;
    if (m->buffer.isOpen())
        m->buffer.close();
    m->bytes.clear();
}

bool PdfDocument::LoadFile(const std::string& path)
{
    // Cleared here too, because a file that cannot be opened returns before LoadData would clear
    // it.
    m->encrypted = false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxPdfBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return false;
    return LoadData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool PdfDocument::WasEncrypted() const { return m->encrypted; }

bool PdfDocument::LoadData(const std::vector<uint8_t>& bytes)
{
    Close();
    m->encrypted = false;
    if (bytes.empty() || qint64(bytes.size()) > kMaxPdfBytes)
        return false;
    m->bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // setBuffer has no effect on an open buffer, which is one reason for the Close above.
    m->buffer.setBuffer(&m->bytes);
    if (!m->buffer.open(QIODevice::ReadOnly))
        return false;
    m->document.load(&m->buffer);
    m->open = m->document.status() == QPdfDocument::Status::Ready && m->document.pageCount() > 0;
    // Asked before Close drops the failed load that the error belongs to.
    const bool encrypted = !m->open && m->document.error() == QPdfDocument::Error::IncorrectPassword;
    if (!m->open)
        Close();
    m->encrypted = encrypted;
    return m->open;
}

int PdfDocument::PageCount() const
{
    return m->open ? m->document.pageCount() : 0;
}

bool PdfDocument::PageSize(int page, float& width, float& height) const
{
    width = height = 0;
    if (page < 0 || page >= PageCount())
        return false;
    const QSizeF points = m->document.pagePointSize(page);
    width = float(points.width());
    height = float(points.height());
    return width > 0 && height > 0;
}

bool PdfDocument::RenderPart(int page, const float part[4], DrawBitmap& target) const
{
    const int w = target.Width(), h = target.Height();
    float pageWidth = 0, pageHeight = 0;
    if (target.IsNull() || !PageSize(page, pageWidth, pageHeight))
        return false;
    const double left = std::clamp(double(part[0]), 0.0, 1.0),
                 top = std::clamp(double(part[1]), 0.0, 1.0);
    const double right = std::clamp(double(part[2]), 0.0, 1.0),
                 bottom = std::clamp(double(part[3]), 0.0, 1.0);
    // Written as negations so that a NaN fraction, which clamp lets through, is refused too.
    if (!(right > left) || !(bottom > top))
        return false;
    // The whole page at the scale that gives the part the picture's size, clipped to the part.
    const double fullWidth = std::min(w / (right - left), kMaxPageSide);
    const double fullHeight = std::min(h / (bottom - top), kMaxPageSide);
    QPdfDocumentRenderOptions options;
    options.setScaledSize(QSize(int(std::lround(fullWidth)), int(std::lround(fullHeight))));
    // For the part 0.25, 0, 0.75, 0.5 and a 200 by 200 picture, the page is scaled to 400 by 400
    // and the clip starts at 100, 0.
    options.setScaledClipRect(
        QRect(int(std::lround(left * fullWidth)), int(std::lround(top * fullHeight)), w, h));
    QImage image = m->document.render(page, QSize(w, h), options);
    if (image.isNull())
        return false;
    // Transparent parts of the page show the white the picture starts with.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int rows = std::min(h, image.height()), columns = std::min(w, image.width());
    for (int y = 0; y < rows; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint8_t* to = target.Row(y);
        for (int x = 0; x < columns; ++x) {
            const uint32_t argb = from[x];
            const uint32_t a = argb >> 24;
            if (a == 0)
                continue;
            uint8_t* px = to + 4 * x;
            // c = 0 is blue, the lowest byte of argb, so the picture's rows hold blue, green, red,
            // alpha. Adding 127 rounds to the nearest: 35 at alpha 128 over 255 gives 36865 / 255,
            // stored as 145 and not 144.
            for (int c = 0; c < 3; ++c) {
                const uint32_t source = (argb >> (8 * c)) & 255u;
                px[c] = uint8_t((source * a + px[c] * (255u - a) + 127u) / 255u);
            }
            px[3] = 255;
        }
    }
    return true;
}
