// The application's default printer: its orientation follows the design and the print set-up;
// each measure of its page is taken on a fresh device context.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/PrintCommands.h"
#include "core/PrinterMargins.h"
#include "platform/print/Printer.h"
#include "platform/window/Wnd.h"
#include "settings/Settings.h"

#include <memory>

namespace {

// The printer's settings as the user set them up (paper, device); made on first use. A machine
// without printers prints to PDF files (the print dialog offers nothing else): that is the page
// the page set-up measures and the print commands start from.
struct DefaultPrinter
{
    bool loaded = false;
    std::unique_ptr<print::Printer> printer;
};

print::Printer* LoadDefaultPrinter()
{
    static DefaultPrinter settings;
    if (!settings.loaded) {
        settings.loaded = true;
        settings.printer = print::Printer::OpenDefault();
        if (!settings.printer)
            settings.printer = print::Printer::OpenFilePrinter();
    }
    if (settings.printer)
        settings.printer->SetPortrait(App::GetPrinterPortrait());
    return settings.printer.get();
}

} // namespace

print::Printer* AppDefaultPrinter() { return LoadDefaultPrinter(); }

int App::GetPrinterOrientation() { return GetPrinterPortrait() ? 1 : 2; }

bool App::GetPrinterDeviceCaps(PrinterDeviceCaps& caps)
{
    caps = {};
    print::Printer* printer = LoadDefaultPrinter();
    if (!printer)
        return false;
    const std::unique_ptr<print::Printer> context = printer->OpenLike();
    if (!context)
        return false;
    const print::DeviceMetrics m = context->Metrics();
    caps.horzRes = m.horzRes;
    caps.vertRes = m.vertRes;
    caps.logPixelsX = m.logPixelsX;
    caps.logPixelsY = m.logPixelsY;
    caps.physicalOffsetX = m.physicalOffsetX;
    caps.physicalOffsetY = m.physicalOffsetY;
    caps.physicalWidth = m.physicalWidth;
    caps.physicalHeight = m.physicalHeight;
    return caps.logPixelsX > 0 && caps.logPixelsY > 0;
}

std::vector<PrinterPaper> App::GetPaperList()
{
    std::vector<PrinterPaper> list;
    if (print::Printer* printer = LoadDefaultPrinter())
        for (const print::Paper& paper : printer->Papers())
            list.push_back({paper.name, paper.width, paper.height});
    return list;
}

void App::RunPrintSetup(Wnd* owner)
{
    print::Printer* printer = LoadDefaultPrinter();
    if (!printer)
        return;
    printer->RunPageSetupDialog(owner ? owner->Handle() : nullptr);
    SetPrinterOrientation(printer->IsPortrait() ? 1 : 2);
}

void App::OnFilePrintSetup()
{
    RunPrintSetup(AppWin::Current());
    const bool portrait = GetPrinterPortrait();
    if (Settings* settings = Settings::Current())
        settings->Portrait = portrait ? 1 : 0;
    SetPrinterOrientation(portrait ? 1 : 2);
}
