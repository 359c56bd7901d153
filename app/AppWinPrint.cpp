// The File menu's movie, print and export commands of the main frame.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/PrintCommands.h"
#include "app/RunCreateMovie.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/FileDialogs.h"
#include "document/FileExchange.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "objects/DesignHost.h"
#include "plan/print/PageSetup.h"
#include "plan/print/PrintBitmap.h"
#include "plan/print/PrintPlan.h"
#include "plan/print/PrintPlanToFile.h"
#include "plan/print/PrintPlanToPdf.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "render/Device.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "walkthrough/RenderToFileDlg.h"
#include "walkthrough/ViewPictureExport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The printer the user picks in the print dialog, started from the default printer's settings;
// a PDF file printer where the system has none. Null when the dialog was cancelled.
std::unique_ptr<print::Printer> AppWinPrintChoosePrinter(AppWin& frame)
{
    // A null from AppDefaultPrinter and a null from OpenLike both fall through to the file
    // printer, so the dialog below has a printer to start from in either case.
    std::unique_ptr<print::Printer> chosen;
    if (print::Printer* printer = AppDefaultPrinter())
        chosen = printer->OpenLike();
    if (!chosen)
        chosen = print::Printer::OpenFilePrinter();
    if (!chosen || !chosen->RunPrintDialog(frame.Handle()))
        return nullptr;
    return chosen;
}

// Builds the name given to the print job from a template in the string table. Only the first "%s"
// is replaced, and by plain text insertion, so a percent sign in a file name is not read as a
// format. A template "A %s B" with "x.bmp" gives "A x.bmp B"; a template without the mark comes
// back unchanged.
std::wstring AppWinPrintDocumentName(const std::wstring& text)
{
    std::wstring name = LoadStr(10265);
    const size_t at = name.find(L"%s");
    if (at != std::wstring::npos)
        name.replace(at, 2, text);
    return name;
}

// The plan pictures of the renders below show the screen's grid, not the printed one.
class AppWinPrintScreenLook
{
public:
    // Raises the device flag for the life of the object, except in view 2 or without a device.
    // m_set records whether this object raised it, so the destructor lowers the flag only in that
    // case.
    explicit AppWinPrintScreenLook(const View& view)
    {
        if (g_Device && view.currentView != 2) {
            g_Device->screenLook = true;
            m_set = true;
        }
    }
    // The device is tested again because it is a global that may have gone since the constructor
    // ran.
    ~AppWinPrintScreenLook()
    {
        if (m_set && g_Device)
            g_Device->screenLook = false;
    }
    // A copy would carry m_set along and lower the flag while the first object still needs it.
    AppWinPrintScreenLook(const AppWinPrintScreenLook&) = delete;
    AppWinPrintScreenLook& operator=(const AppWinPrintScreenLook&) = delete;

private:
    bool m_set = false;
};

// Width over height of the view's client area, 1600 x 900 giving about 1.78. An area with no width
// or no height gives 1, which also keeps the division away from zero.
float AppWinPrintViewAspect(const View& view)
{
    const Rect client = view.GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    return w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
}

} // namespace

void AppWin::OnPageSetup()
{
    if (!View::Current())
        return;
    PageSetup dialog(this);
    dialog.DoModal(this);
}

void AppWin::OnCreateMovie()
{
    RunMovieCreation(nullptr);
}

void AppWin::RunMovieCreation(Wnd* parent)
{
    RunCreateMovie(this, parent);
}

// Gives the longer side 4096 pixels and scales the other by the aspect: 16:9 gives 4096 x 2304,
// and 0.5 gives 2048 x 4096. An aspect that is zero, negative or not finite counts as square. The
// shorter side is held at 1 or more, since an aspect of 10000 would otherwise round to a height of
// 0.
void AppWin::PrintViewportSize(float aspect, int size[2])
{
    if (!std::isfinite(aspect) || aspect <= 0)
        aspect = 1;
    if (aspect > 1) {
        size[0] = 4096;
        size[1] = std::max(1, int(std::lround(4096.0 / aspect)));
    } else {
        size[0] = std::max(1, int(std::lround(4096.0 * aspect)));
        size[1] = 4096;
    }
}

void AppWin::OnPrintPlanView()
{
    if (!View::Current())
        return;
    const std::unique_ptr<print::Printer> printer = AppWinPrintChoosePrinter(*this);
    if (!printer)
        return;
    // The plan gets a bare pointer to the printer context, so the context is declared first:
    // locals are destroyed in reverse order, and it outlives the plan.
    const std::unique_ptr<print::PrinterDC> dc = printer->CreateDC();
    PrintPlan plan(dc.get());
    plan.Print();
}

void AppWin::OnCommand1044()
{
    if (!View::Current())
        return;
    // Width over depth of the drawing. Missing settings or a depth of zero or less give 1, so the
    // division never meets a zero.
    const Settings* settings = Settings::Current();
    const float aspect = settings && settings->DrawingSize[1] > 0
                             ? settings->DrawingSize[0] / settings->DrawingSize[1]
                             : 1.0f;
    RenderToFileDlg dialog(this, aspect, true);
    if (dialog.DoModal(this) != IDOK || dialog.fileName.empty())
        return;
    const std::wstring& path = dialog.fileName;
    // The last four characters with the dot, as in ".pdf". A shorter path gives an empty
    // extension, because substr would otherwise start from a wrapped, huge position.
    const std::wstring ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::wstring();
    // The type is tested before the clean-up and the writers, so a refused name leaves the disk as
    // it was and the user gets a message.
    if (!IsViewPictureFileType(path)) {
        App::Log("Export to %s failed: no picture is written as that type", NativePath(path).string().c_str());
        TheDesignHost().MessageBoxRes(6183, ShownPath(path), MB_OK | MB_ICONWARNING);
        return;
    }
    // Written beside the file and renamed over it: an export killed with the program left its
    // part there.
    SaveTempFile::RemoveStale(path);
    bool saved = false;
    // PDF has a writer of its own; the other accepted types go through PrintPlanToFile. Both
    // report success the same way, and only a saved file is offered for opening.
    if (EqualNoCase(ext, L".pdf")) {
        PrintPlanToPdf pdf;
        saved = pdf.Save(path);
    } else {
        PrintPlanToFile file;
        saved = file.Save(path);
    }
    if (saved)
        OfferToOpenFile(path);
}

void AppWin::OnCommand1050()
{
    View* view = View::Current();
    if (!view)
        return;
    // Aspect 0 ties the picture to no fixed proportion, unlike the plan export above, which passes
    // the drawing's.
    RenderToFileDlg dialog(this, 0, false);
    if (dialog.DoModal(this) != IDOK || dialog.fileName.empty())
        return;
    bool saved = false;
    {
        // The inner scope ends the screen look right after the export, so the flag is down again
        // before the user is asked about opening the file.
        AppWinPrintScreenLook look(*view);
        saved = ExportViewPicture(*view, dialog.fileName, dialog.size, dialog.pictureKind, dialog.renderStyle);
    }
    if (saved)
        OfferToOpenFile(dialog.fileName);
}

// Exports a picture of the whole drawing seen from above. The plan camera is borrowed for it: its
// eye and target are saved, moved over the drawing before the dialog opens, and put back once the
// dialog and the export are done.
void AppWin::OnCommand1049()
{
    View* view = View::Current();
    if (!view)
        return;
    const Settings* settings = Settings::Current();
    const float w = settings ? settings->DrawingSize[0] : 0, h = settings ? settings->DrawingSize[1] : 0;
    // A drawing of no size (a damaged design) leaves the picture's aspect free and the camera
    // where it is.
    const bool drawing = std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
    const float aspect = drawing ? w / h : 0;
    // Copies, not references: showPlan overwrites the same camera fields, and the old values are
    // needed at the end.
    const Vec3 eye = view->cameras[0].eye, target = view->cameras[0].target;
    const int shown = view->currentView;
    // Each coordinate may differ by up to 0.00001, so rounding noise does not count as a moved
    // camera and cause a needless view change.
    auto same = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
    };
    auto showPlan = [view](const Vec3& planEye, const Vec3& planTarget) {
        view->cameras[0].eye = planEye;
        view->cameras[0].target = planTarget;
        view->SetView(0, true);
    };
    // A drawing 400 wide and 300 deep puts the target at (200, 0, 150) and the eye at (200, 150,
    // 150). The view is touched only when it is not already there.
    if (drawing) {
        // Straight down onto the middle of the drawing, from half its depth: the whole photograph.
        const Vec3 overEye{w / 2, h / 2, h / 2}, overTarget{w / 2, 0, h / 2};
        if (!same(eye, overEye) || !same(target, overTarget) || shown != 0)
            showPlan(overEye, overTarget);
    }
    RenderToFileDlg dialog(this, aspect, false);
    // A cancelled dialog skips the export but does not return, because the camera still has to be
    // put back below.
    if (dialog.DoModal(this) == IDOK && !dialog.fileName.empty()) {
        bool saved = false;
        {
            AppWinPrintScreenLook look(*view);
            saved = ExportViewPicture(*view, dialog.fileName, dialog.size, dialog.pictureKind, dialog.renderStyle);
        }
        if (saved)
            OfferToOpenFile(dialog.fileName);
    }
    // The test looks at the camera itself and not at the dialog's result, so a cancel or a failed
    // export also gives the plan camera its old place.
    if (!same(view->cameras[0].eye, eye) || !same(view->cameras[0].target, target) || view->currentView != shown)
        showPlan(eye, target);
}

void AppWin::OnPrintCurrentView()
{
    View* view = View::Current();
    if (!view)
        return;
    // A name nobody holds, made ours at once; when none is free nothing is rendered or printed.
    const std::wstring path = MakeTempFileName(L".bmp");
    if (path.empty()) {
        App::ErrorBoxRes(6208, NativePath(CustomDataFolder() + L"temp").wstring(), Handle());
        return;
    }
    // The picture takes the proportions of the view on screen but not its pixel size: the longer
    // side is 4096 whatever the window measures.
    int size[2];
    PrintViewportSize(AppWinPrintViewAspect(*view), size);
    bool rendered = false;
    {
        AppWinPrintScreenLook look(*view);
        // The view writes where the system says; the program's form of the name would make
        // another file, left behind in the working folder.
        rendered = view->SaveScreenshot(NativePath(path).wstring(), size, 0, 0, nullptr);
    }
    if (rendered)
        PrintPictureFile(path, AppWinPrintDocumentName(L""));
    // Runs after a failed render and after a cancelled print dialog too. The temporary file
    // belongs to this method from the moment its name was made, and PrintPictureFile does not
    // delete what it prints.
    RemoveFile(path);
}

void AppWin::OnPrintScreenshot()
{
    if (!View::Current())
        return;
    // Here the picture is the user's own file, so it stays on disk after printing, and its name
    // without the folder goes into the job's name.
    std::wstring path;
    if (ShowOpenPictureDialog(path, Handle()))
        PrintPictureFile(path, AppWinPrintDocumentName(GetFileName(path)));
}

// Shared by the view and screenshot commands. Cancelling the printer choice returns without a
// message, and the caller is not told whether anything was printed.
void AppWin::PrintPictureFile(const std::wstring& path, const std::wstring& documentName)
{
    const std::unique_ptr<print::Printer> printer = AppWinPrintChoosePrinter(*this);
    if (!printer)
        return;
    const std::unique_ptr<print::PrinterDC> dc = printer->CreateDC();
    PrintBitmap(dc.get(), path).Print(documentName);
}
