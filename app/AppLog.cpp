// The log of App: one UTF-16 file per run below the custom-data folder's temp folder.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/ProductIdentity.h"
#include "core/Edition.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {
FILE* g_logFile = nullptr;
bool g_shuttingDown = false;
bool g_flushSuspended = false;

} // namespace

std::string App::LogFilePath()
{
    // The log is opened before the folder table is made, so the folder is asked for directly.
    return NativePath(GetDefaultFolder(10) + L"temp\\" + TheEdition().logName).string();
}

void App::OpenLogFile(bool appendAfterRecovery)
{
    CloseLogFile();
    const std::filesystem::path path = LogFilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The log is never opened through a link planted at its name: an earlier run's log is
    // appended to after a restart, else replaced by a file made new.
    if (appendAfterRecovery) {
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && (g_logFile = fdopen(fd, "ab")) != nullptr)
            return;
        if (fd >= 0)
            close(fd);
    }
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    g_logFile = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !g_logFile)
        close(fd);
    if (g_logFile) {
        static const unsigned char bom[2] = {0xFF, 0xFE};
        std::fwrite(bom, 1, 2, g_logFile);
        std::fflush(g_logFile);
    }
}

void App::CloseLogFile()
{
    if (g_logFile) {
        std::fclose(g_logFile);
        g_logFile = nullptr;
    }
}

void App::FlushLog()
{
    if (g_logFile)
        std::fflush(g_logFile);
}

bool App::ShuttingDown() { return g_shuttingDown; }
void App::SetShuttingDown(bool on)
{
    g_shuttingDown = on;
    SetLogMuted(on);
}
void App::SetLogFlushSuspended(bool on) { g_flushSuspended = on; }

void App::WriteLogLine(std::wstring_view text)
{
    if (!g_logFile)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[Frame %u] %02d:%02d:%02d ", FrameCount, local.tm_hour,
                  local.tm_min, local.tm_sec);
    std::wstring line = Utf8ToWide(prefix);
    line.append(text);
    line.append(L"\r\n");
    const std::u16string utf16 = WideToUtf16(line);
    std::fwrite(utf16.data(), sizeof(char16_t), utf16.size(), g_logFile);
    // Some subsystems log every frame of a walkthrough: flushing each line would cost frames.
    const Scene* scene = GetScene();
    const bool walkthrough = g_flushSuspended || (scene && scene->walkthroughRunning);
    if (!walkthrough || g_shuttingDown)
        std::fflush(g_logFile);
}

void App::Log(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}
