// Start-up of App: the running program built in one fixed order.
#include "app/App.h"
#include "core/Edition.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/ProgramHost.h"
#include "app/AppWin.h"
#include "render/GrassMap.h"
#include "app/CmdLine.h"
#include "app/CrashReport.h"
#include "app/DesktopIntegration.h"
#include "app/LaunchOptions.h"
#include "app/PlantDatabase.h"
#include "app/ProgramIdentity.h"
#include "app/ScreenMetrics.h"
#include "app/Splash.h"
#include "app/StartupWindows.h"
#include "app/WindowPlacement.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"
#include "plants/PlantDefaultsStore.h"
#include "catalog/ResourceInfoDb.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/CreateAllShaders.h"
#include "app/ShaderCompileProgress.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "tools/ToolMgr.h"
#include "render/shaders/SoundMgr.h"
#include "ui/CursorTable.h"
#include "ui/SvgIcons.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The build date as "May 24 2023".
std::string BuildDate()
{
    std::string date = __DATE__;
    const size_t twoBlanks = date.find("  ");
    if (twoBlanks != std::string::npos)
        date.erase(twoBlanks, 1);
    return date;
}

std::string WholeCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (char& c : bytes)
        if (c == '\0')
            c = ' ';
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.pop_back();
    return bytes;
}

// The program's resource-information store, for the whole run.
ResourceInfoDb& ProgramResourceInfo()
{
    static ResourceInfoDb store;
    return store;
}

} // namespace

void RunCommandLineMode()
{
    LaunchOptions& options = GetLaunchOptions();
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    if (!options.RefusedPath.empty())
        App::MessageBoxRes(10614, options.RefusedPath, MB_OK | MB_ICONWARNING);
    if (options.DeviceRecovery) {
        options.DesignPath.clear();
        if (!options.RecoveryFile.empty() && scene->Open(options.RecoveryFile, false, false)) {
            scene->path = LoadStr(7031);
            App::MessageBoxRes(10612, {}, MB_OK | MB_ICONWARNING);
            scene->modified = true;
            scene->changeTime = App::GetMilliseconds();
            scene->autoBackupRequested = true;
        } else {
            App::Log("Recovery file could not be opened: %s", WideToUtf8(options.RecoveryFile).c_str());
        }
        return;
    }
    if (!options.DesignPath.empty() && !options.EditDesignPath.empty() && TheEdition().roundTripTarget) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(NativePath(options.EditDesignPath), ec);
        if (!exists) {
            scene->Save(options.EditDesignPath, false, false, false, false);
            options.DesignPath.clear();
            if (!options.ImportDesign)
                // The text names the caller twice, as the edit notice does.
                App::PromptOnce(LoadStr(8605), FormatWithText(FormatWithText(LoadStr(9335), options.CallerName), options.CallerName),
                                "DesignWizInfoCreate");
        } else if (!options.ImportDesign) {
            App::PromptOnce(LoadStr(8605), FormatWithText(FormatWithText(LoadStr(9336), options.CallerName), options.CallerName),
                            "DesignWizInfoEdit");
        }
        if (options.ImportDesign && AppWin::Current())
            AppWin::Current()->PostMessage(WM_CLOSE, 0, 0);
        if (!options.DesignPath.empty())
            scene->Open(options.DesignPath, true, true);
        return;
    }
    if (!options.DesignPath.empty())
        scene->Open(options.DesignPath, true, true);
}

bool App::InitInstance(const std::vector<std::wstring>& arguments)
{
    // Every layer asks the program through its host from the first line of start-up on.
    SetProgramHost();
    // The edition's strings come before anything reads one (the document extension is kept).
    StringTable::LoadProgram(TheEdition().stringTable);
    AppState& state = TheAppState();
    std::fenv_t environment;
    std::feholdexcept(&environment);
    // Paths on the command line are relative to where the program was started; finding the
    // program folder makes that the working folder.
    LaunchOptions& options = GetLaunchOptions();
    CmdLine cmdLine(options, DesignExtension());
    cmdLine.ParseCommandLine(arguments);
    cmdLine.MakePathsAbsolute();
    App::InitProgramIdentity();
    // A box that names no caption of its own stands under the product's name.
    SetMessageBoxCaption(Product().Caption);
    // The profile's program part may name a subkey ("...\Zezav"), which is a folder here.
    std::wstring profileName = Product().ProfileName;
    std::replace(profileName.begin(), profileName.end(), L'\\', L'/');
    AppProfile::SetName(WideToUtf8(Product().MakerName), WideToUtf8(profileName));
    // Run from the build tree, whose data folder (or its shader folder, in a test's folder of
    // its own) is the source tree's, shaders are compiled from their sources and cached beside
    // them.
    std::error_code ec;
    SetDevelopment(Product().SourceTreeMode || std::filesystem::is_symlink(NativePath(ProgramFolder() + L"data"), ec) ||
                   std::filesystem::is_symlink(NativePath(ProgramFolder() + L"data\\shader"), ec));
    BuildColorTemperatureTable();
    state.versionText = LoadStr(1807) + L" 23.11";

    state.windowSystem = StartWindowSystem();
    if (!state.windowSystem) {
        std::fprintf(stderr, "%ls needs a display: no window system could be started.\n", TheEdition().ownName);
        return false;
    }
    g_ScreenMetrics.SetDpi(PrimaryScreenDpi());
    InitUiMetrics(PrimaryScreenDpi());
    InitDefaultFolders();
    const bool importing = options.ImportDesign && TheEdition().roundTripTarget;
    if (!importing && !options.DeviceRecovery)
        Splash::Show();
    StartCrashReporting();

    OpenLogFile(options.DeviceRecovery);
    Log("Welcome to %s (build %s)", WideToUtf8(state.versionText).c_str(), BuildDate().c_str());
    SuperFileMgr::Create();
    Log("Command line: '%s'", WholeCommandLine().c_str());
    LoadRecentFileList();
    InstallServices();
    FindFontOrDefault(L"Arial");
    InitClassDefaultProps();

    // The frame comes hidden. Its view area makes the device, on its own window where the
    // platform has GPU windows; the device then lives until the end of ExitInstance, past the
    // window, as every other resource user is gone by then.
    state.view = std::make_unique<View>();
    state.mainFrame = std::make_unique<AppWin>();
    if (!state.mainFrame->Create()) {
        FatalError("Error creating main window");
        return false;
    }
    Viewport* viewport = state.mainFrame->GetViewport();
    state.device.reset(std::exchange(viewport->ownedDevice, nullptr));
    if (!state.device) {
        state.device = std::make_unique<Device>();
        state.device->Create(nullptr);
    }
    CreateResourceManagers();

    state.settings = std::make_unique<Settings>();
    state.theme = std::make_unique<UiTheme>();
    SetUiTheme(state.theme.get());
    // The library's descriptions (names, categories, plant records) come before the plant
    // defaults, which take a new plant file's names and starting age from them.
    ResourceInfoDb& resourceInfo = ProgramResourceInfo();
    resourceInfo.Load();
    ResourceInfoDb::SetInstance(&resourceInfo);
    // What users last chose for each plant model outlives the run; it is written with every
    // design saved, never with a backup (ProgramHost::DesignSaved).
    PlantDefaultsStore::Instance().Load();
    InstallPlantModelDb(true);
    {
        // A first start compiles the shader table (minutes on a software renderer) and shows
        // its count; a start with the compiled programs cached shows nothing.
        ShaderCompileProgress progress(state.mainFrame.get());
        if (state.device)
            state.device->compileProgress = &progress;
        CreateAllShaders();
        if (state.device) {
            state.device->compileProgress = nullptr;
            Log("%u shader programs compiled", state.device->shadersCompiled);
        }
    }
    // The 3D grass needs a Direct3D 11 class device; below it there is no grass map.
    if (state.device && state.device->deviceClass == 2 && !GrassMap::Current)
        GrassMap::Current = new GrassMap();
    Settings::LoadTimeOfDay();
    // The theme reads and writes back the profile's "UITheme" through the ui host.
    LoadUiTheme(-1, false);
    for (const wchar_t* cube : {L"data\\default\\default_cube.dds", L"data\\default\\black_cube.dds",
                                L"data\\default\\previewenv.dds", L"data\\sky\\irradiance.dds"})
        state.sharedCubes.emplace_back(LoadCubeTexture(cube));
    // The view lays its windows out only once the settings exist.
    state.view->LayOut();
    // The cursors are cut from the icon strips: the frame's pictures come before them.
    state.mainFrame->LoadToolbarBitmaps();
    LoadCursors();
    state.cursorsLoaded = true;
    SoundMgr::Create(state.mainFrame.get());
    SoundMgr::MuteAll({});

    state.toolMgr = static_cast<ToolMgr*>(CreateControl(ToolMgr::kClassId));
    ToolMgr::SetCurrent(state.toolMgr);
    state.scene = static_cast<Scene*>(CreateControl(Scene::kClassId));
    SetScene(state.scene);
    InputListeners() = {state.toolMgr, state.scene};
    // The first frame purges; later ones every 10 seconds.
    NextResourcePurge = 0;
    state.scene->NewDesign();
    Splash::Remove();
    state.toolMgr->SetTool(ToolMgr::kSelectTool, 0);
    state.mainFrame->InitMenus();
    state.mainFrame->UpdateUi();
    Frame();

    if (!importing) {
        const auto placement = WindowPlacement::Load();
        state.showCommand = placement && placement->showCmd != 0 ? placement->showCmd : SW_SHOWMAXIMIZED;
        state.mainFrame->ActivateFrame(state.showCommand);
    }
    // The start-up windows show over the view: it shows the empty design behind them.
    if (options.DesignPath.empty())
        if (View* view = state.view.get())
            view->RenderFrame();
    InstallDesktopIntegration(ProgramFolder());
    RunStartupWindows();
    RunCommandLineMode();
    // A design named on the command line names the frame (and sets its menus) at once, not at
    // the first command.
    if (state.mainFrame)
        state.mainFrame->UpdateUi();
    return true;
}
