/*
 * Collects pages and pictures in memory and writes them out as one PDF 1.4 file. AddPage starts a
 * page and PlaceImage draws on the last one: it copies the pixels, adds the drawing operators to
 * the page and hands the copy to a worker, which turns it into a JPEG or deflated stream. Finish
 * waits for the workers, numbers the objects and writes them, noting where each begins for the
 * cross-reference table at the end. A picture that could not be encoded therefore shows only in
 * Finish.
 */
#include "platform/pdf/PdfWriter.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/tasks/TaskGroup.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Pictures being encoded at once: each holds a copy of its pixels until its worker is done.
constexpr int kMaxPendingImages = 4;
// A picture whose rows change colour at fewer than this share of their pixels is drawing (flat
// fills, lines, text): it is kept losslessly. Any other (textures, photographs) goes as JPEG.
constexpr double kDrawingChangeShare = 0.08;
constexpr int kJpegQuality = 90;

// A number as a PDF writes it: at most four decimals, no trailing zeros.
std::string PdfNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // The decimal point stops the stripping, so 100 goes from "100.0000" to "100." and then to
    // "100". A tiny negative such as -0.00001 ends as "-0" and is written as "0".
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    if (out == "-0" || out.empty())
        out = "0";
    return out;
}

// A PDF text string: the Latin-1 characters as they are, the syntax's own escaped.
std::string PdfText(const QString& text)
{
    std::string out = "(";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char b = u < 256 && u >= 32 ? char(u) : '?';
        if (b == '(' || b == ')' || b == '\\')
            out += '\\';
        out += b;
    }
    return out + ")";
}

// zlib's stream of the bytes (qCompress puts their length in four bytes before it).
QByteArray Deflate(const QByteArray& raw, int level)
{
    QByteArray packed = qCompress(raw, level);
    return packed.size() > 4 ? packed.mid(4) : QByteArray();
}

// One picture of the document, encoded on a worker.
struct PdfImage
{
    int width = 0, height = 0;
    QByteArray rgb;     // until encoded
    QByteArray alpha;   // one byte a pixel; empty when the picture is opaque
    QByteArray data;    // the encoded stream
    QByteArray mask;    // the encoded soft mask, or empty
    bool jpeg = false;
    bool failed = false;

    void Encode()
    {
        const qsizetype pixels = qsizetype(width) * height;
        // A picture of one colour is drawn as one pixel stretched over its rectangle.
        if (pixels > 1 && alpha.isEmpty()) {
            const char* p = rgb.constData();
            bool flat = true;
            for (qsizetype i = 1; i < pixels && flat; ++i)
                flat = std::memcmp(p, p + 3 * i, 3) == 0;
            if (flat) {
                rgb.truncate(3);
                width = height = 1;
            }
        }
        // A picture shrunk to 1 by 1 above fails the size test, so it is deflated. So is a
        // transparent one, whatever its content.
        jpeg = width >= 16 && height >= 16 && alpha.isEmpty() && !LooksDrawn();
        if (jpeg) {
            // The rows are packed without padding, so the line length must be given: QImage would
            // otherwise expect rows aligned to four bytes. It only refers to rgb, which therefore
            // has to stay until the picture is written.
            QImage picture(reinterpret_cast<const uchar*>(rgb.constData()), width, height, width * 3,
                           QImage::Format_RGB888);
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(kJpegQuality);
            jpeg = writer.write(picture);
            buffer.close();
        }
        // Also reached when the JPEG writer fails; the assignment then replaces whatever it left
        // in data.
        if (!jpeg) {
            data = Deflate(rgb, 6);
            failed = data.isEmpty();
        }
        if (!alpha.isEmpty()) {
            mask = Deflate(alpha, 6);
            failed = failed || mask.isEmpty();
        }
        rgb = QByteArray();
        alpha = QByteArray();
    }

    // Rows sampled every eighth: how often a pixel differs from the one to its left.
    bool LooksDrawn() const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(rgb.constData());
        qsizetype changes = 0, seen = 0;
        // A 100 by 80 picture has 10 sampled rows with 99 comparisons each, 990 in all. The limit
        // is then 79.2, so 79 changes still count as drawn and 80 do not.
        for (int y = 0; y < height; y += 8) {
            const uint8_t* row = p + qsizetype(y) * width * 3;
            for (int x = 1; x < width; ++x, ++seen)
                changes += std::memcmp(row + 3 * x, row + 3 * (x - 1), 3) != 0;
        }
        return seen == 0 || double(changes) < kDrawingChangeShare * double(seen);
    }
};

// content gathers plain drawing operators, which Finish deflates. The place of an entry in images
// gives its name on this page: the first is /Im0.
struct PdfPage
{
    double width = 0, height = 0;
    std::string content;
    std::vector<int> images; // indexes into the document's pictures, in drawing order
};

} // namespace

struct PdfWriterDocument::Impl
{
    QString title, creator;
    std::vector<PdfPage> pages;
    // Held by pointer, so that the PdfImage a worker is using stays where it is when the vector
    // grows.
    std::vector<std::unique_ptr<PdfImage>> images;
    std::atomic<int> pending{0};
    // Last: its destructor waits for the workers before the pictures they encode go.
    std::unique_ptr<TaskGroup> encoders = std::make_unique<TaskGroup>();

    ~Impl() { encoders.reset(); }

    void Encode(PdfImage* image)
    {
        // Counted before the task starts, so the worker's decrement cannot come first. If four are
        // pending after this one is added, the caller blocks until the workers are done.
        ++pending;
        encoders->Run([this, image] {
            image->Encode();
            --pending;
        });
        // Memory stays bounded by a few pictures whatever the page holds.
        if (pending.load() >= kMaxPendingImages)
            encoders->Wait();
    }
};

PdfWriterDocument::PdfWriterDocument() : m(std::make_unique<Impl>()) {}

PdfWriterDocument::~PdfWriterDocument() = default;

void PdfWriterDocument::SetInfo(const std::string& title, const std::string& creator)
{
    m->title = QString::fromStdString(title);
    m->creator = QString::fromStdString(creator);
}

int PdfWriterDocument::AddPage(double widthPoints, double heightPoints)
{
    // The negated comparisons refuse NaN as well. The result is the page's index, counted from 0,
    // or -1.
    if (!(widthPoints > 0) || !(heightPoints > 0) || !std::isfinite(widthPoints) || !std::isfinite(heightPoints) ||
        widthPoints > 1e6 || heightPoints > 1e6)
        return -1;
    PdfPage page;
    page.width = widthPoints;
    page.height = heightPoints;
    m->pages.push_back(std::move(page));
    return int(m->pages.size()) - 1;
}

// Draws on the last page added. x and y give the picture's top left corner in points from the
// page's bottom left, and pitch is the byte length of a row, which may include padding. The pixels
// are copied before the return, so the caller need not keep them.
bool PdfWriterDocument::PlaceImage(const uint8_t* rgba, int width, int height, int pitch, double x, double y, double w,
                                   double h)
{
    if (m->pages.empty() || !rgba || width <= 0 || height <= 0 || pitch < width * 4 || !(w > 0) || !(h > 0) ||
        !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || width > 65536 ||
        height > 65536)
        return false;
    auto image = std::make_unique<PdfImage>();
    image->width = width;
    image->height = height;
    image->rgb.resize(qsizetype(width) * height * 3);
    char* out = image->rgb.data();
    bool opaque = true;
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = rgba + size_t(row) * size_t(pitch);
        for (int k = 0; k < width; ++k, in += 4, out += 3) {
            std::memcpy(out, in, 3);
            opaque = opaque && in[3] == 255;
        }
    }
    // The alpha plane is built only if some pixel is not fully opaque, since its absence is what
    // lets a picture become a JPEG or shrink to one pixel.
    if (!opaque) {
        image->alpha.resize(qsizetype(width) * height);
        char* a = image->alpha.data();
        for (int row = 0; row < height; ++row) {
            const uint8_t* in = rgba + size_t(row) * size_t(pitch);
            for (int k = 0; k < width; ++k)
                *a++ = char(in[4 * k + 3]);
        }
    }
    PdfPage& page = m->pages.back();
    const int index = int(m->images.size());
    // An image fills the unit square, which the matrix stretches to w by h. PDF counts y upwards
    // and the matrix places the lower edge, hence y - h: with y = 800 and h = 800 the picture
    // starts at 0. The name uses the count before push_back, which matches the numbering in
    // Finish.
    page.content += "q " + PdfNumber(w) + " 0 0 " + PdfNumber(h) + " " + PdfNumber(x) + " " + PdfNumber(y - h) +
                    " cm /Im" + std::to_string(page.images.size()) + " Do Q\n";
    page.images.push_back(index);
    m->images.push_back(std::move(image));
    m->Encode(m->images.back().get());
    return true;
}

bool PdfWriterDocument::AddPicturePage(const DrawBitmap& picture, double widthPoints, double heightPoints)
{
    if (picture.IsNull() || AddPage(widthPoints, heightPoints) < 0)
        return false;
    // PlaceImage reads the bytes as red, green, blue, alpha, with colours not multiplied by alpha,
    // which is this format.
    const QImage rgba = picture.Image().convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull() ||
        !PlaceImage(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), 0, heightPoints,
                    widthPoints, heightPoints)) {
        // A refused PlaceImage adds nothing, so taking the page back restores the document.
        m->pages.pop_back();
        return false;
    }
    return true;
}

int PdfWriterDocument::PageCount() const { return int(m->pages.size()); }

// Gives false with out empty when there are no pages or a picture could not be encoded. The pages
// and pictures are not changed.
bool PdfWriterDocument::Finish(std::vector<uint8_t>& out)
{
    out.clear();
    // The workers write failed, data and mask without a lock, so nothing may read them before
    // this.
    m->encoders->Wait();
    if (m->pages.empty())
        return false;
    for (const auto& image : m->images)
        if (image->failed)
            return false;

    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    auto begin = [&](int number) {
        if (size_t(number) > offsets.size())
            offsets.resize(size_t(number));
        offsets[size_t(number) - 1] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n";
    };
    auto stream = [&](const std::string& dictionary, const QByteArray& bytes) {
        pdf += "<< " + dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n";
        pdf.append(bytes.constData(), size_t(bytes.size()));
        pdf += "\nendstream\nendobj\n";
    };

    // Objects: 1 catalog, 2 page tree, 3 information, then each page and its contents, then the
    // pictures (each with its mask); pictures of the same pixels are written once.
    int next = 4;
    // Each page takes two numbers, one for itself and one for its contents: two pages get 4 and 6,
    // with contents 5 and 7, and the first picture is 8.
    std::vector<int> pageObjects;
    for (size_t i = 0; i < m->pages.size(); ++i) {
        pageObjects.push_back(next);
        next += 2;
    }
    std::vector<int> imageObject(m->images.size(), 0), maskObject(m->images.size(), 0);
    std::unordered_map<std::string, int> same;
    for (size_t i = 0; i < m->images.size(); ++i) {
        const PdfImage& image = *m->images[i];
        std::string key = std::to_string(image.width) + "x" + std::to_string(image.height) + (image.jpeg ? "j" : "f");
        key.append(image.data.constData(), size_t(image.data.size()));
        key.append(image.mask.constData(), size_t(image.mask.size()));
        const auto [it, added] = same.emplace(std::move(key), int(i));
        if (!added) {
            // A repeat notes the first picture's index as a negative: index 0 becomes -1, index 2
            // becomes -3. Without the added 1, index 0 could not be marked.
            imageObject[i] = -(it->second + 1);
            continue;
        }
        imageObject[i] = next++;
        if (!image.mask.isEmpty())
            maskObject[i] = next++;
    }
    // The map holds only first occurrences, whose numbers are positive, so one pass settles every
    // repeat.
    for (size_t i = 0; i < m->images.size(); ++i)
        if (imageObject[i] < 0)
            imageObject[i] = imageObject[size_t(-imageObject[i] - 1)];

    begin(1);
    pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin(2);
    pdf += "<< /Type /Pages /Kids [";
    for (int page : pageObjects)
        pdf += " " + std::to_string(page) + " 0 R";
    pdf += " ] /Count " + std::to_string(pageObjects.size()) + " >>\nendobj\n";
    begin(3);
    pdf += "<< /Producer (Sodwick)";
    if (!m->title.isEmpty())
        pdf += " /Title " + PdfText(m->title);
    if (!m->creator.isEmpty())
        pdf += " /Creator " + PdfText(m->creator);
    pdf += " >>\nendobj\n";
    for (size_t i = 0; i < m->pages.size(); ++i) {
        const PdfPage& page = m->pages[i];
        begin(pageObjects[i]);
        pdf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PdfNumber(page.width) + " " +
               PdfNumber(page.height) + "] /Resources << /XObject <<";
        for (size_t k = 0; k < page.images.size(); ++k)
            pdf += " /Im" + std::to_string(k) + " " + std::to_string(imageObject[size_t(page.images[k])]) + " 0 R";
        pdf += " >> >> /Contents " + std::to_string(pageObjects[i] + 1) + " 0 R >>\nendobj\n";
        begin(pageObjects[i] + 1);
        stream("/Filter /FlateDecode",
               Deflate(QByteArray(page.content.data(), qsizetype(page.content.size())), 6));
    }
    std::vector<bool> written(size_t(next), false);
    for (size_t i = 0; i < m->images.size(); ++i) {
        const int number = imageObject[i];
        // Repeats share a number. The first occurrence comes first in this loop and is the one
        // with the mask number, so it is the one that must write both.
        if (written[size_t(number)])
            continue;
        written[size_t(number)] = true;
        const PdfImage& image = *m->images[i];
        begin(number);
        std::string dictionary = "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) +
                                 " /Height " + std::to_string(image.height) +
                                 " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter " +
                                 (image.jpeg ? "/DCTDecode" : "/FlateDecode");
        if (maskObject[i])
            dictionary += " /SMask " + std::to_string(maskObject[i]) + " 0 R";
        stream(dictionary, image.data);
        if (maskObject[i]) {
            begin(maskObject[i]);
            stream("/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                       std::to_string(image.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                   image.mask);
        }
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        // Each entry must be exactly 20 bytes, as readers find an object's entry by its number;
        // the space before the line break makes up the count.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    out.assign(pdf.begin(), pdf.end());
    return true;
}
