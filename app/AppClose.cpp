// The close path of App: run by the frame loop when the main frame asked to close.
#include "app/App.h"
#include "core/Edition.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/LaunchOptions.h"
#include "app/StartupWindows.h"
#include "app/WindowPlacement.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowHandle.h"
#include "settings/Settings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool (*g_exportHook)(const std::wstring& path) = nullptr;

bool WriteAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Ending on a request from outside asks nothing: a changed design is saved as its automatic
// backup, where the user finds it at the next start; when no backup is made (backups turned
// off, a walkthrough running, a backup opened again), as the recovery copy a fatal error keeps.
// The kept file is noted, so that the next start offers it.
void KeepDesignForNextStart(Scene& scene)
{
    if (!scene.modified)
        return;
    scene.autoBackupRequested = true;
    scene.lastAutoBackupPath.clear();
    if (DesignSettings().AutoBackupEnabled) {
        scene.lastBackupTime = -1e30;
        scene.AutoBackup();
    }
    if (!scene.lastAutoBackupPath.empty())
        NoteKeptDesign(scene.lastAutoBackupPath);
    else
        App::SaveRecoveryCopy();
}
} // namespace

void App::SetDesignExportHook(bool (*exportDesign)(const std::wstring& path)) { g_exportHook = exportDesign; }

bool App::WriteResultFile(const std::wstring& path, bool succeeded)
{
    if (path.empty())
        return false;
    const std::filesystem::path target = NativePath(path);
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return false;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Everything happens relative to the folder opened once, so that the file lands in that
    // folder even if a name on the way is changed meanwhile; a link at the file's own name is
    // replaced, never followed.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        Log("Cannot write result file %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    struct stat existing{};
    if (::fstatat(dir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode)) {
        Log("Cannot write result file %s: it is a folder", target.c_str());
        ::close(dir);
        return false;
    }
    const std::string temp = "." + name + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++RunningCounter);
    const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        const unsigned char bytes[4] = {0xFF, 0xFE, static_cast<unsigned char>(succeeded ? '1' : '0'), 0x00};
        ok = WriteAll(fd, bytes, sizeof bytes);
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
        if (!ok)
            ::unlinkat(dir, temp.c_str(), 0);
    }
    if (!ok)
        Log("Cannot write result file %s: %s", target.c_str(), std::strerror(errno));
    ::close(dir);
    return ok;
}

void App::ProcessCloseRequest()
{
    AppState& state = TheAppState();
    Log("Closing app...");
    state.closeRequested = false;
    Scene* scene = GetScene();
    if (!scene)
        return;
    const LaunchOptions& options = GetLaunchOptions();
    if (!options.ResultFile.empty() && !options.EditDesignPath.empty() && TheEdition().roundTripTarget) {
        // The round trip asks nothing, whatever the export answered: the caller hears it from
        // the result file and keeps its own design on "0".
        const bool exported = g_exportHook ? g_exportHook(options.EditDesignPath)
                                           : scene->Save(options.EditDesignPath, false, true, false, false);
        WriteResultFile(options.ResultFile, exported);
    } else {
        if (TerminationRequested()) {
            KeepDesignForNextStart(*scene);
        } else if (!scene->SaveIfModified(6205)) {
            Log("Close canceled (unsaved changes)");
            return;
        }
        WindowPlacement placement;
        if (state.mainFrame && state.mainFrame->GetPlacement(placement) && !state.mainFrame->IsIconic())
            placement.Store();
    }
    scene->Clear();
    // The frame goes; the loop then ends and shutdown follows.
    DestroyMainFrame(state);
    state.quit = true;
}
