// The restart after a lost graphics device, the recovery copy of a fatal error, the development
// flag and the render id counter.
#include "app/App.h"
#include "app/AppProcess.h"
#include "app/LaunchOptions.h"
#include "app/ProgramIdentity.h"
#include "app/StartupWindows.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "render/Device.h"
#include "settings/Settings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {
bool g_development = false;
std::atomic<int32_t> g_idCounter{0};
std::atomic<bool> g_restarting{false};
std::wstring g_recoveryNote;
App::ProcessStarter g_starter = nullptr;
void (*g_exitProcess)(int) = nullptr;

constexpr int32_t kDeviceRemoved = int32_t(0x887A0005u);
constexpr int32_t kDeviceHung = int32_t(0x887A0006u);
constexpr int32_t kDeviceReset = int32_t(0x887A0007u);

// The string of the video-card message after a failure no restart can mend.
constexpr int kVideoCardMessage = 6173;
// The design could not be saved for the restart: the program ends through the fatal error,
// which keeps a copy of the still-modified design where it can.
constexpr int kRecoverySaveFailed = 10591;

std::string OwnExecutable()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
} // namespace

[[noreturn]] void ExitProcessNow(int code)
{
    if (g_exitProcess)
        g_exitProcess(code);
    std::_Exit(code);
}

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder)
{
    if (g_starter)
        return g_starter(program, arguments, folder);
    if (program.empty())
        return false;
    // The new process starts in the program folder, like any start of the program.
    std::vector<std::string> argv;
    argv.push_back(std::filesystem::path(program).filename().string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const bool started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

void App::SetProcessHooks(ProcessStarter starter, void (*exitProcess)(int code))
{
    g_starter = starter;
    g_exitProcess = exitProcess;
}

bool App::Restarting() { return g_restarting; }

std::wstring App::GetAdapterName() { return g_Device ? Utf8ToWide(g_Device->videoCardName) : std::wstring(); }

const std::wstring& App::RecoveryNote() { return g_recoveryNote; }
void App::ClearRecoveryNote() { g_recoveryNote.clear(); }

void App::RestartAfterDeviceLoss(int32_t result)
{
    if (g_restarting.exchange(true))
        return;
    Scene* scene = GetScene();
    const bool deviceLost = result == kDeviceRemoved || result == kDeviceHung || result == kDeviceReset;
    if (!scene || !deviceLost || scene->IsOpeningOrSaving() || !GetLaunchOptions().EditDesignPath.empty()) {
        FatalErrorRes(kVideoCardMessage, GetAdapterName());
        return;
    }
    WaitCursor wait;
    const std::wstring recoveryFile = MakeTempFileName(L".recovery");
    const bool saved = !recoveryFile.empty() && scene->Save(recoveryFile, false, true, false, false);
    if (!saved) {
        // Without a recovery file the new process would start empty: keep the design's changes
        // known, so the fatal error's own copy saves them, and say why the program ends.
        Log("Recovery file could not be saved; not restarting");
        FatalErrorRes(kRecoverySaveFailed, recoveryFile);
        return;
    }
    scene->modified = false;
    SetShuttingDown(true);
    const std::string program = OwnExecutable();
    CloseLogFile();
    StartProcess(program, {"-devicerecovery", NativePath(recoveryFile).string()},
                 NativePath(ProgramFolder()).string());
    ExitProcessNow(1);
}

void App::SaveRecoveryCopy()
{
    // A scene exists only after the device and the main frame were made.
    Scene* scene = GetScene();
    if (!scene || scene->IsOpeningOrSaving() || !scene->modified || scene->Objects().size() <= 10)
        return;
    const std::wstring& untitled = LoadStr(7031);
    const Settings* settings = Settings::Current();
    std::wstring backupFolder = settings ? settings->AutoBackupDir : std::wstring();
    if (backupFolder.empty())
        backupFolder = GetDefaultFolder(15);
    AddTrailingBackslash(backupFolder);
    const bool untitledDesign = scene->path.empty() || EqualNoCase(scene->path, untitled);
    const std::wstring folder = untitledDesign ? backupFolder : GetFolderOfPath(scene->path);
    const std::wstring copy = folder + GetFileTitle(untitledDesign ? untitled : scene->path) + L"_recovery" +
                              DesignExtension();
    CreateFolderTree(folder);
    if (!scene->Save(copy, true, true, false, false))
        return;
    NoteKeptDesign(copy);
    // The note names the files as the system writes them, for the user to find.
    g_recoveryNote = FormatWithText(LoadStr(10589), ShownPath(copy));
    if (settings && settings->AutoBackupEnabled)
        g_recoveryNote += FormatWithText(LoadStr(10590), ShownPath(backupFolder));
}

bool App::IsDevelopment() { return g_development; }
void App::SetDevelopment(bool on) { g_development = on; }
int32_t App::NextId() { return ++g_idCounter; }
