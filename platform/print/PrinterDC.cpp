#include "platform/print/PrinterDC.h"

#include "platform/file/ReplacementFile.h"
#include "platform/window/QtWindow.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QRect>
#include <QTransform>

#include <cmath>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace print {

namespace {

// Whether the PDF the file holds was finished: its end of file mark in its last bytes. Qt's PDF
// writer reports no failed write; a job whose last writes failed ends without it.
bool PdfFinished(int fd)
{
    char tail[64];
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end <= 0)
        return false;
    const off_t from = end > off_t(sizeof tail) ? end - off_t(sizeof tail) : 0;
    const ssize_t n = pread(fd, tail, size_t(end - from), from);
    if (n <= 0)
        return false;
    const std::string_view text(tail, size_t(n));
    return text.find("%%EOF") != std::string_view::npos;
}

} // namespace

// The device context over a Qt printer: QPainter on it, its window mapped by a transform from
// logical units to device pixels of the printable area. A job that goes to a file is written
// beside it and renamed over it once complete: a job that fails, is aborted or is ended with the
// program leaves an existing file of that name as it was.
class QtPrinterDC : public PrinterDC
{
public:
    explicit QtPrinterDC(QPrinter& printer) : m_printer(printer) {}
    ~QtPrinterDC() override
    {
        if (m_painter.isActive())
            m_painter.end();
        Finish(false);
    }

    DeviceMetrics Metrics() const override
    {
        DeviceMetrics m;
        const QRect paper = m_printer.paperRect(QPrinter::DevicePixel).toAlignedRect();
        const QRectF page = m_printer.pageRect(QPrinter::DevicePixel);
        m.logPixelsX = m_printer.logicalDpiX();
        m.logPixelsY = m_printer.logicalDpiY();
        m.horzRes = int(std::lround(page.width()));
        m.vertRes = int(std::lround(page.height()));
        m.physicalOffsetX = int(std::lround(page.left() - paper.left()));
        m.physicalOffsetY = int(std::lround(page.top() - paper.top()));
        m.physicalWidth = paper.width();
        m.physicalHeight = paper.height();
        return m;
    }
    bool StartDoc(const std::wstring& name) override
    {
        m_printer.setDocName(ToQString(name));
        m_pages = 0;
        Finish(false);
        const QString target = m_printer.outputFileName();
        if (!target.isEmpty() && target != QStringLiteral("/dev/null")) {
            const std::filesystem::path path = target.toStdString();
            // What a job killed with the program left beside the file.
            file::ReplacementFile::RemoveStale(path);
            m_file = std::make_unique<file::ReplacementFile>(path);
            if (m_file->Path().empty()) {
                m_file.reset();
                return false;
            }
            m_target = target;
            // Qt opens its output by name: the name of the file just made, whatever lies at its
            // path meanwhile.
            m_printer.setOutputFileName(QString::fromStdString(m_file->OpenedName().string()));
        }
        if (m_painter.begin(&m_printer))
            return true;
        Finish(false);
        return false;
    }
    bool StartPage() override
    {
        if (!m_painter.isActive())
            return false;
        // Qt's first page begins with the job.
        if (m_pages++ > 0 && !m_printer.newPage())
            return false;
        ApplyWindow();
        return true;
    }
    bool EndPage() override { return m_painter.isActive(); }
    bool EndDoc() override
    {
        const bool ended = m_painter.isActive() && m_painter.end();
        return Finish(ended);
    }
    void AbortDoc() override
    {
        m_printer.abort();
        if (m_painter.isActive())
            m_painter.end();
        Finish(false);
    }
    void SetWindowExtent(int width, int height) override
    {
        m_window[0] = width;
        m_window[1] = height;
        ApplyWindow();
    }
    LogicalRect ClipBox() const override
    {
        const DeviceMetrics m = Metrics();
        if (m_window[0] > 0 && m_window[1] > 0)
            return {0, 0, m_window[0], m_window[1]};
        return {0, 0, m.horzRes, m.vertRes};
    }
    void CopyPixels(int x, int y, int width, int height, const uint8_t* rgba, int pitch) override
    {
        if (!m_painter.isActive() || width <= 0 || height <= 0)
            return;
        const QImage image(rgba, width, height, pitch, QImage::Format_RGBA8888);
        m_painter.drawImage(QRect(x, y, width, height), image);
    }
    void StretchPixels(int x, int y, int width, int height, const uint8_t* rgba, int pw, int ph, int pitch) override
    {
        if (!m_painter.isActive() || pw <= 0 || ph <= 0)
            return;
        const QImage image(rgba, pw, ph, pitch, QImage::Format_RGBA8888);
        m_painter.drawImage(QRect(x, y, width, height), image);
    }
    void Line(int x0, int y0, int x1, int y1, int penWidth) override
    {
        if (!m_painter.isActive())
            return;
        QPen pen(Qt::black);
        pen.setWidth(penWidth);
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(x0, y0, x1, y1);
    }

private:
    // Ends the job's file: renamed over the target when the job ended well and its PDF is whole,
    // else removed. The printer names the target again either way.
    bool Finish(bool ended)
    {
        if (!m_file)
            return ended;
        m_printer.setOutputFileName(m_target);
        const bool whole = ended && (m_printer.outputFormat() != QPrinter::PdfFormat || PdfFinished(m_file->Descriptor()));
        const bool committed = whole && m_file->Commit();
        m_file.reset();
        m_target.clear();
        return committed;
    }

    void ApplyWindow()
    {
        if (!m_painter.isActive())
            return;
        const DeviceMetrics m = Metrics();
        QTransform t;
        if (m_window[0] > 0 && m_window[1] > 0)
            t.scale(double(m.horzRes) / m_window[0], double(m.vertRes) / m_window[1]);
        m_painter.setTransform(t);
    }

    QPrinter& m_printer;
    QPainter m_painter;
    int m_window[2] = {0, 0};
    int m_pages = 0;
    std::unique_ptr<file::ReplacementFile> m_file;
    QString m_target;
};

std::unique_ptr<PrinterDC> MakeQtPrinterDC(QPrinter& printer) { return std::make_unique<QtPrinterDC>(printer); }

} // namespace print
