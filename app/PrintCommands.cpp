#include "app/PrintCommands.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/FileDialogs.h"
#include "document/FileExchange.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/MessageBox.h"
#include "plan/print/PrintBitmap.h"
#include "plan/print/PrintPlan.h"
#include "plan/print/PrintPlanToFile.h"
#include "plan/print/PrintPlanToPdf.h"
#include "plan/print/ZezavPrintDlg.h"
#include "render/View.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>

namespace {

constexpr int kPrintCommandIds[] = {1043, 1045, 1046, 1047, 1048, 1044, 1051};

// The printer the user picks in the print dialog, started from the default printer's settings;
// a PDF file printer where the system has none. Null when the dialog was cancelled.
std::unique_ptr<print::Printer> PrintCommandsChoosePrinter(AppWin& frame)
{
    std::unique_ptr<print::Printer> chosen;
    if (print::Printer* printer = AppDefaultPrinter())
        chosen = printer->OpenLike();
    if (!chosen)
        chosen = print::Printer::OpenFilePrinter();
    if (!chosen || !chosen->RunPrintDialog(frame.Handle()))
        return nullptr;
    return chosen;
}

void PrintCommandsPlan(AppWin& frame)
{
    const std::unique_ptr<print::Printer> printer = PrintCommandsChoosePrinter(frame);
    if (!printer)
        return;
    const std::unique_ptr<print::PrinterDC> dc = printer->CreateDC();
    PrintPlan plan(dc.get());
    plan.Print();
}

void PrintCommandsPicture(AppWin& frame, const std::wstring& path, const std::wstring& fileName)
{
    const std::unique_ptr<print::Printer> printer = PrintCommandsChoosePrinter(frame);
    if (!printer)
        return;
    const std::unique_ptr<print::PrinterDC> dc = printer->CreateDC();
    std::wstring job = LoadStr(10265);
    const size_t at = job.find(L"%s");
    if (at != std::wstring::npos)
        job.replace(at, 2, fileName);
    PrintBitmap(dc.get(), path).Print(job);
}

void PrintCommandsCurrentView(AppWin& frame)
{
    View* view = View::Current();
    if (!view)
        return;
    const std::wstring path = MakeTempFileName(L".png");
    if (path.empty())
        return;
    // 4096 pixels on the view's long side.
    int size[2] = {4096, 4096};
    const Rect client = view->GetClientRect();
    const int w = std::max(1, client.right - client.left), h = std::max(1, client.bottom - client.top);
    if (w >= h)
        size[1] = std::max(2, int(std::lround(4096.0 * h / w)));
    else
        size[0] = std::max(2, int(std::lround(4096.0 * w / h)));
    if (view->SaveScreenshot(path, size, 0, 0, nullptr))
        PrintCommandsPicture(frame, path, L"");
    RemoveFile(path);
}

void PrintCommandsExportPlan(AppWin& frame)
{
    std::wstring path = L"plan.pdf";
    const std::wstring_view filter = L"PDF Document (*.pdf)|*.pdf|PNG Picture (*.png)|*.png|JPEG Picture (*.jpg)|*.jpg|"
                                     L"Bitmap (*.bmp)|*.bmp|Targa (*.tga)|*.tga|DirectDraw Surface (*.dds)|*.dds||";
    if (!ShowSaveFileDialog(L".pdf", L"PDF Document", kFolderPictures, path, frame.Handle(), {}, filter))
        return;
    const std::wstring ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::wstring();
    bool saved = false;
    if (EqualNoCase(ext, L".pdf")) {
        PrintPlanToPdf pdf;
        saved = pdf.Save(path);
    } else {
        PrintPlanToFile file;
        saved = file.Save(path);
    }
    if (saved)
        OfferToOpenExportedFile(path);
}

} // namespace

namespace PrintCommands {

bool Handles(int command) { return std::find(std::begin(kPrintCommandIds), std::end(kPrintCommandIds), command) != std::end(kPrintCommandIds); }

bool Run(AppWin& frame, int command)
{
    if (!Handles(command))
        return false;
    switch (command) {
    case 1043:
    case 1045: PrintCommandsPlan(frame); break;
    case 1048: {
        ZezavPrintDlg photo;
        if (photo.DoModal(&frame) == IDOK)
            PrintCommandsPlan(frame);
        break;
    }
    case 1046: PrintCommandsCurrentView(frame); break;
    case 1047: {
        std::wstring path;
        if (ShowOpenPictureDialog(path, frame.Handle()))
            PrintCommandsPicture(frame, path, GetFileName(path));
        break;
    }
    case 1044:
    case 1051: PrintCommandsExportPlan(frame); break;
    default: break;
    }
    return true;
}

} // namespace PrintCommands
