/*
 * Wraps a Qt printer behind an interface free of Qt types, and comes in three kinds: a system
 * printer, a fixed page that needs no device, and a PDF file printer. Two flags set at opening
 * record the kind, and naming, paper lists and copying branch on them. Everything else, from
 * metrics to dialogs, reads or changes the one QPrinter held inside, so a paper or orientation
 * accepted in a dialog shows in the next metrics. Jobs are drawn through a device context that
 * works on that same QPrinter.
 */
#include "platform/print/Printer.h"

#include "platform/print/PrinterDC.h"
#include "platform/window/DialogScript.h"
#include "platform/window/QtWindow.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRect>

#include <cmath>

namespace print {

std::unique_ptr<PrinterDC> MakeQtPrinterDC(QPrinter& printer);

// With both flags false this is a system printer, found again by its name. The page and output
// file are filled for the fixed kind only, which is rebuilt from them when copied.
struct Printer::Impl
{
    explicit Impl(QPrinter::PrinterMode mode) : printer(mode) {}
    Impl(const QPrinterInfo& info, QPrinter::PrinterMode mode) : printer(info, mode) {}
    QPrinter printer;
    bool fixed = false;
    bool file = false; // the PDF file printer of a machine without a print system
    FixedPage page;
    std::string outputFile;
};

Printer::Printer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
Printer::~Printer() = default;

std::unique_ptr<Printer> Printer::OpenDefault()
{
    // Without a print system Qt answers a null default; a printer made then would be a PDF file
    // writer, which is no printer to set a page up for.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return nullptr;
    auto impl = std::make_unique<Impl>(info, QPrinter::HighResolution);
    if (!impl->printer.isValid())
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Printer>(new Printer(std::move(impl)));
}

std::unique_ptr<Printer> Printer::OpenFixed(const FixedPage& page, const std::string& outputFile)
{
    auto impl = std::make_unique<Impl>(QPrinter::HighResolution);
    impl->fixed = true;
    impl->page = page;
    impl->outputFile = outputFile;
    QPrinter& p = impl->printer;
    p.setOutputFormat(QPrinter::PdfFormat);
    // A dpi of zero or less falls back to 600. At 600 dpi a page 8.5 inches wide measures 5100
    // pixels.
    p.setResolution(page.dpi > 0 ? page.dpi : 600);
    p.setFullPage(false);
    p.setPageSize(QPageSize(QSizeF(page.widthInches, page.heightInches), QPageSize::Inch));
    const qreal m = page.marginInches;
    p.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    p.setPageOrientation(QPageLayout::Portrait);
    // A job of the stand-in printer goes to its file, or to nothing.
    p.setOutputFileName(outputFile.empty() ? QStringLiteral("/dev/null") : QString::fromStdString(outputFile));
    return std::unique_ptr<Printer>(new Printer(std::move(impl)));
}

// The result is null when a system printer can no longer be found under its name, so callers must
// check it.
std::unique_ptr<Printer> Printer::OpenLike() const
{
    std::unique_ptr<Printer> copy;
    if (m_impl->fixed) {
        copy = OpenFixed(m_impl->page, m_impl->outputFile);
    } else if (m_impl->file) {
        copy = OpenFilePrinter();
        copy->m_impl->printer.setPageLayout(m_impl->printer.pageLayout());
        copy->m_impl->printer.setOutputFileName(m_impl->printer.outputFileName());
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_impl->printer.printerName());
        if (info.isNull())
            return nullptr;
        auto impl = std::make_unique<Impl>(info, QPrinter::HighResolution);
        copy.reset(new Printer(std::move(impl)));
        copy->m_impl->printer.setPageLayout(m_impl->printer.pageLayout());
    }
    // OpenFixed starts in portrait, so a landscape fixed page would lose its orientation without
    // this. The other two kinds already got it with the page layout.
    copy->SetPortrait(IsPortrait());
    return copy;
}

// Must stay in step with the device context's own Metrics, or a layout measured here would not fit
// the page drawn there. The default fixed page (8.5 x 11 inches, margins 0.25, 600 dpi) gives a
// sheet of 5100 x 6600, a printable area of 4800 x 6300 and offsets of 150.
DeviceMetrics Printer::Metrics() const
{
    const QPrinter& p = m_impl->printer;
    DeviceMetrics m;
    const QRect paper = p.paperRect(QPrinter::DevicePixel).toAlignedRect();
    const QRectF page = p.pageRect(QPrinter::DevicePixel);
    m.logPixelsX = p.logicalDpiX();
    m.logPixelsY = p.logicalDpiY();
    m.horzRes = int(std::lround(page.width()));
    m.vertRes = int(std::lround(page.height()));
    m.physicalOffsetX = int(std::lround(page.left() - paper.left()));
    m.physicalOffsetY = int(std::lround(page.top() - paper.top()));
    m.physicalWidth = paper.width();
    m.physicalHeight = paper.height();
    return m;
}

bool Printer::IsPortrait() const { return m_impl->printer.pageLayout().orientation() == QPageLayout::Portrait; }

// Turning the page swaps the sheet's width and height, so metrics taken earlier no longer hold.
void Printer::SetPortrait(bool portrait)
{
    m_impl->printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

std::wstring Printer::Name() const
{
    if (m_impl->fixed)
        return L"Fixed page";
    return m_impl->file ? std::wstring(L"PDF file") : FromQString(m_impl->printer.printerName());
}

std::vector<Paper> Printer::Papers() const
{
    std::vector<Paper> papers;
    auto add = [&](const QPageSize& size) {
        // Millimetres keep the metric papers exact; Qt's inches are rounded to hundredths.
        const QSizeF inches = size.size(QPageSize::Millimeter) / 25.4;
        // Some standard sizes are defined wider than tall; Ledger, 17 x 11 inches, is listed as 11
        // x 17 to keep every entry portrait.
        const float w = float(std::min(inches.width(), inches.height()));
        const float h = float(std::max(inches.width(), inches.height()));
        papers.push_back({FromQString(size.name()), w, h});
    };
    if (m_impl->fixed) {
        add(m_impl->printer.pageLayout().pageSize());
        return papers;
    }
    if (m_impl->file) {
        // A PDF file takes any paper: the standard ones are offered.
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
            if (id != int(QPageSize::Custom))
                add(QPageSize(QPageSize::PageSizeId(id)));
        return papers;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_impl->printer.printerName());
    for (const QPageSize& size : info.supportedPageSizes())
        add(size);
    return papers;
}

bool Printer::RunPageSetupDialog(WindowHandle owner)
{
    if (!CanShowWindows() || !HaveWidgetApplication())
        return false;
    QPageSetupDialog dialog(&m_impl->printer, OwnerWidget(owner));
    return dialog.exec() == QDialog::Accepted;
}

bool Printer::RunPrintDialog(WindowHandle owner)
{
    // The script is asked before the window check, so a scripted answer also works where no dialog
    // can be shown.
    if (DialogScript* script = DialogScript::Active()) {
        std::string file;
        const bool ok = script->TakePrintDialogAnswer(owner, &file);
        // OK with a file name turns the job into a PDF at that path; OK without one leaves the
        // output as it was, and a refusal changes nothing.
        if (ok && !file.empty()) {
            m_impl->printer.setOutputFormat(QPrinter::PdfFormat);
            m_impl->printer.setOutputFileName(QString::fromStdString(file));
        }
        return ok;
    }
    if (!CanShowWindows() || !HaveWidgetApplication())
        return false;
    QPrintDialog dialog(&m_impl->printer, OwnerWidget(owner));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<Printer> Printer::OpenFilePrinter()
{
    // Qt's printers need its application: without one (a program not started yet) there is none.
    if (!QCoreApplication::instance())
        return nullptr;
    auto impl = std::make_unique<Impl>(QPrinter::HighResolution);
    impl->file = true;
    impl->printer.setOutputFormat(QPrinter::PdfFormat);
    return std::unique_ptr<Printer>(new Printer(std::move(impl)));
}

// The context keeps a reference to this printer's QPrinter and uses it even in its destructor, so
// it must be destroyed before the Printer.
std::unique_ptr<PrinterDC> Printer::CreateDC() { return MakeQtPrinterDC(m_impl->printer); }

} // namespace print
