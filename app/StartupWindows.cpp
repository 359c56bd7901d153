#include "app/StartupWindows.h"

#include "app/AboutBox.h"
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/AutoTest.h"
#include "app/SampleExporter.h"
#include "app/IntroDlg.h"
#include "app/LaunchOptions.h"
#include "app/StartupMsg.h"
#include "app/UpdateCheck.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "settings/Settings.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
constexpr int kWelcomeCommand = 1024;
constexpr int kTopDeviceClass = 2;
// The design file kept when the last run ended with unsaved changes, until it is offered.
constexpr const char* kKeptDesignKey = "KeptDesign";
constexpr int kKeptDesignQuestion = 10650;

// A device the system draws in software stands for the basic display driver: Mesa's and
// SwiftShader's rasterisers name themselves so.
bool IsSoftwareDevice(const Device& device)
{
    if (device.basicDisplayDriver)
        return true;
    std::string name = device.videoCardName;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "lavapipe"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}
} // namespace

void ShowStartupMessage()
{
    if (AppProfile::GetInt("Settings", "HWChecked", 0) != 0)
        return;
    StartupMsg dialog(LoadStr(8420));
    dialog.DoModal(AppWin::Current());
    if (!dialog.showAgain)
        AppProfile::WriteInt("Settings", "HWChecked", 1);
}

int RunWelcomeDialog(AppWin& frame)
{
    IntroDlg dialog(&frame);
    return dialog.DoModal(&frame);
}

void ShowAboutBox(AppWin& frame)
{
    AboutBox dialog(&frame);
    dialog.DoModal(&frame);
}

void NoteKeptDesign(const std::wstring& path)
{
    if (!AppProfile::WriteString("Settings", kKeptDesignKey, path))
        App::Log("Error noting the kept design %s", WideToUtf8(ShownPath(path)).c_str());
}

bool OfferKeptDesign()
{
    const std::wstring path = AppProfile::GetString("Settings", kKeptDesignKey, L"");
    if (path.empty())
        return false;
    // Offered once: a second start does not ask again, whatever the answer.
    AppProfile::WriteString("Settings", kKeptDesignKey, L"");
    std::error_code error;
    if (!std::filesystem::is_regular_file(NativePath(path), error))
        return false;
    if (App::MessageBoxRes(kKeptDesignQuestion, ShownPath(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    App::OpenDocumentFile(path);
    const Scene* scene = App::GetScene();
    return scene && EqualNoCase(scene->path, path);
}

void RunStartupWindows()
{
    AppWin::runWelcomeDialog = &RunWelcomeDialog;
    const LaunchOptions& options = GetLaunchOptions();
    const Device* device = TheAppState().device.get();
    // The sample export is unattended: its own question is the only box it shows at start.
    if (device && !options.ImportDesign && !options.ExportSamplesMode &&
        (device->deviceClass < kTopDeviceClass || IsSoftwareDevice(*device)))
        ShowStartupMessage();
    // A design kept at the last end comes before the welcome menu: opening it is the first action.
    const bool startsWithDesign = !options.DesignPath.empty() || options.DeviceRecovery || options.ImportDesign ||
                                  !options.EditDesignPath.empty();
    const bool keptOpened = !startsWithDesign && OfferKeptDesign();
    const Settings* settings = Settings::Current();
    if (!keptOpened && options.DesignPath.empty() && !options.DeviceRecovery && !options.ExportSamplesMode && settings &&
        settings->ShowIntro)
        if (AppWin* frame = AppWin::Current())
            frame->PostMessage(WM_COMMAND, MakeWParam(kWelcomeCommand, 0), 0);
    if (options.AutoTestMode)
        AutoTest::Start(App::DefaultFolders(10) + L"temp\\autotest\\");
    // The samples lie below the user's temporary folder: nothing is written outside the user's own.
    if (options.ExportSamplesMode)
        SampleExporter::Start(App::DefaultFolders(10) + L"temp\\ExportSamples\\");
    if (settings && settings->UpdateCheckEnabled && !options.ImportDesign)
        RunUpdateCheck(true);
}

void StepStartupTasks()
{
    AutoTest::StepCurrent();
    SampleExporter::StepCurrent();
    FinishUpdateCheck();
}
