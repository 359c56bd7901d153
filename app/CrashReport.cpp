/*
 * Sets up crash reporting at start-up and supplies the callback that runs on a crash.
 * StartCrashReporting hands the handler a report folder, the program's name and version, and
 * OnCrash. OnCrash saves a recovery copy unless a recovery note exists, closes the log and returns
 * the log files' paths.
 */
#include "app/CrashReport.h"

#include "app/App.h"
#include "app/ProgramIdentity.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "platform/crash/CrashHandler.h"

#include <fstream>
#include <string>

namespace {

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // On Linux the TracerPid line holds the tracing process's id, or 0 for none. substr(10) drops
    // the ten-character label and stoi skips the tab after it.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    return false;
}

std::vector<std::string> OnCrash(int signal)
{
    (void)signal;
    // A recovery note of a fatal error was reported already; otherwise keep what can be kept.
    if (App::RecoveryNote().empty()) {
        App::SaveRecoveryCopy();
        if (!App::RecoveryNote().empty())
            App::WriteLogLine(App::RecoveryNote());
    }
    App::SetShuttingDown(true);
    // Closed only after the recovery note has gone into it.
    App::CloseLogFile();
    std::vector<std::string> files{App::LogFilePath()};
    const std::string photoLog = NativePath(GetDefaultFolder(10) + L"temp\\log_zezav.txt").string();
    // The two paths may name the same file, which is then listed once.
    if (photoLog != files[0])
        files.push_back(photoLog);
    return files;
}

} // namespace

void StartCrashReporting()
{
    if (DebuggerAttached())
        return;
    CrashReportSettings settings;
    settings.folder = NativePath(GetDefaultFolder(11) + L"Problem Reports\\").string();
    settings.program = "Sodwick Designer";
    settings.version = "23.11";
    settings.callback = &OnCrash;
    if (!InstallCrashHandler(settings))
        App::Log("Crash reports could not be set up");
}
