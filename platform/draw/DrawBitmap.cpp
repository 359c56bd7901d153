// Pictures over QImage in its straight-alpha 32-bit format, whose bytes lie blue, green, red,
// alpha in memory on this (little-endian) machine.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/PngEncode.h"
#include "platform/file/ReplacementFile.h"

#include "platform/texkit/TexCodecs.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace {
// Row, Pixel and SetPixel take 4 bytes per pixel without asking for the format, so Load and Scaled
// convert their results to it.
constexpr QImage::Format kFormat = QImage::Format_ARGB32;
}

// Even a null picture owns a QImage, an empty one, so the methods can use m_image without checking
// the pointer.
DrawBitmap::DrawBitmap() : m_image(std::make_unique<QImage>()) {}

DrawBitmap::DrawBitmap(int width, int height) : m_image(std::make_unique<QImage>())
{
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
        *m_image = QImage(width, height, kFormat);
        // A failed allocation leaves a null image. A new QImage's pixels are uninitialised, hence
        // the fill.
        if (!m_image->isNull())
            m_image->fill(0);
    }
}

DrawBitmap::~DrawBitmap() = default;
// QImage shares its pixels between copies until one is written to, so copying is cheap and the two
// still change independently.
DrawBitmap::DrawBitmap(const DrawBitmap& other) : m_image(std::make_unique<QImage>(*other.m_image)) {}
DrawBitmap& DrawBitmap::operator=(const DrawBitmap& other)
{
    if (this != &other)
        *m_image = *other.m_image;
    return *this;
}
DrawBitmap::DrawBitmap(DrawBitmap&& other) noexcept : m_image(std::make_unique<QImage>())
{
    // The source is left with the new empty image: a null picture that can still be used.
    m_image->swap(*other.m_image);
}
DrawBitmap& DrawBitmap::operator=(DrawBitmap&& other) noexcept
{
    // The source receives this object's former picture, not a null one. Moving onto itself changes
    // nothing.
    m_image->swap(*other.m_image);
    return *this;
}

bool DrawBitmap::IsNull() const { return m_image->isNull(); }
int DrawBitmap::Width() const { return m_image->width(); }
int DrawBitmap::Height() const { return m_image->height(); }

uint8_t* DrawBitmap::Row(int y)
{
    // scanLine first gives this image pixels of its own if they are shared with a copy; the const
    // overload reads them without that.
    return y >= 0 && y < m_image->height() ? m_image->scanLine(y) : nullptr;
}
const uint8_t* DrawBitmap::Row(int y) const
{
    return y >= 0 && y < m_image->height() ? m_image->constScanLine(y) : nullptr;
}

uint32_t DrawBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return 0;
    // On a little-endian machine the bytes blue, green, red, alpha read as one number give
    // 0xAARRGGBB: 33 22 11 FF is 0xFF112233.
    return reinterpret_cast<const uint32_t*>(m_image->constScanLine(y))[x];
}

void DrawBitmap::SetPixel(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return;
    reinterpret_cast<uint32_t*>(m_image->scanLine(y))[x] = argb;
}

void DrawBitmap::Fill(Color color)
{
    // qRgb sets the alpha to 255, which makes the fill opaque.
    if (!m_image->isNull())
        m_image->fill(qRgb(RedOf(color), GreenOf(color), BlueOf(color)));
}

DrawBitmap DrawBitmap::Copy(const Rect& part) const
{
    DrawBitmap result;
    // Clipped first because QImage's copy would pad the area outside the picture. From a 100 x 100
    // picture, a part reaching from 90 to 120 on both axes gives 10 x 10.
    const Rect clipped = part.Intersect({0, 0, Width(), Height()});
    if (!clipped.IsEmpty())
        *result.m_image = m_image->copy(clipped.left, clipped.top, clipped.Width(), clipped.Height());
    return result;
}

DrawBitmap DrawBitmap::Scaled(int width, int height) const
{
    DrawBitmap result;
    // Smooth scaling may answer in another format, such as premultiplied alpha, so the result is
    // converted back.
    if (!IsNull() && width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
        *result.m_image = m_image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(kFormat);
    return result;
}

bool DrawBitmap::Load(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // A picture's header and chunks name what the decoder allocates, some of it (a chunk's stated
    // length, a compressed text) before the size can even be asked for: they are bounded by our
    // own reading of the bytes before the decoder sees them.
    if (!texkit::PictureBounded(bytes.constData(), size_t(bytes.size()), uint32_t(kMaxSide)))
        return false;
    // The decoder reads the same bytes that were just checked; the file is not opened a second
    // time.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Formats the bounds above do not know still give no size beyond the largest side.
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        return false;
    QImage image = reader.read();
    // A format that states no size in advance is measured only here. The held picture is replaced
    // after this check, so a failure up to this point keeps the old one.
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return false;
    *m_image = image.convertToFormat(kFormat);
    return !m_image->isNull();
}

bool DrawBitmap::Save(const std::string& path) const
{
    if (IsNull())
        return false;
    const std::string ext = std::filesystem::path(path).extension().string();
    // PNG is also what a path without an extension gets.
    const char* format = "PNG";
    if (ext == ".bmp" || ext == ".BMP")
        format = "BMP";
    else if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG")
        format = "JPEG";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded completely in memory first, so a failing encoder never touches the file at the path.
    if (!m_image->save(&buffer, format))
        return false;
    return file::ReplacementFile::WriteWhole(path, bytes.constData(), size_t(bytes.size())) == 0;
}

bool EncodePng(const DrawBitmap& picture, std::vector<uint8_t>& out)
{
    // Cleared before any check, so a false result leaves out empty and no bytes of an earlier
    // picture remain.
    out.clear();
    if (picture.IsNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.Image().save(&buffer, "PNG") || bytes.isEmpty())
        return false;
    out.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
               reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
    return true;
}

// The QImage object stays the same for this picture's lifetime: assignments and Load change its
// contents, never the pointer.
QImage& DrawBitmap::Image() { return *m_image; }
const QImage& DrawBitmap::Image() const { return *m_image; }
