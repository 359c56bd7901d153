#pragma once

// A printer as the page set-up and the printing see it: its page in device pixels (printable
// area, resolution, whole sheet and the printable area's offset on it), its orientation, the
// papers it offers and the platform's page set-up dialog. A machine without a print system (no
// CUPS) has no system printer; its prints go to PDF files.
#include "platform/window/WindowHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace print {

// Device pixels, as the printer reports them for its current paper and orientation.
struct DeviceMetrics
{
    int horzRes = 0; // printable width
    int vertRes = 0; // printable height
    int logPixelsX = 0;
    int logPixelsY = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
};

// A paper the printer offers: its name and its portrait size in inches.
struct Paper
{
    std::wstring name;
    float width = 0;
    float height = 0;
};

// A page of fixed size, margins and resolution, printed into nothing: the stand-in printer of
// tests and benchmarks, which measures as a real one does.
struct FixedPage
{
    float widthInches = 8.5f; // portrait
    float heightInches = 11;
    float marginInches = 0.25f; // on every side
    int dpi = 600;
};

class PrinterDC;

class Printer
{
public:
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The system's default printer; null when there is none.
    static std::unique_ptr<Printer> OpenDefault();
    // Its jobs go to the output file as a PDF document; without one, nowhere.
    static std::unique_ptr<Printer> OpenFixed(const FixedPage& page, const std::string& outputFile = {});
    // A new printer with the same device, paper and orientation (a fresh device context).
    std::unique_ptr<Printer> OpenLike() const;

    DeviceMetrics Metrics() const;
    bool IsPortrait() const;
    void SetPortrait(bool portrait);
    std::wstring Name() const;
    std::vector<Paper> Papers() const;

    // The platform's page set-up dialog over the owner (the main window when null); true when
    // it closed with OK. False at once where no dialog can be shown.
    bool RunPageSetupDialog(WindowHandle owner);
    // The platform's print dialog (all pages, no page numbers, no selection) over the owner,
    // started from this printer's settings; true on OK, the choice then kept here. Without a
    // print system the dialog offers the PDF file printer. An active dialog script answers it.
    bool RunPrintDialog(WindowHandle owner);
    // A printer of the dialog's choice when the system has none: PDF files. It is the default
    // printer of such a machine, so that the page set-up measures the page the print is made on.
    static std::unique_ptr<Printer> OpenFilePrinter();
    // A device context on this printer for one job.
    std::unique_ptr<PrinterDC> CreateDC();

private:
    struct Impl;
    explicit Printer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace print
