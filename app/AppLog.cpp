// The log of App: one UTF-16 file per run below the custom-data folder's temp folder.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/ProgramIdentity.h"
#include "core/Edition.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
int g_logFd = -1;
bool g_shuttingDown = false;
bool g_flushSuspended = false;
// Whole lines not on disk yet: those collected between flushes, and those a full disk refused,
// which go out once it has room again. The file only ever ends after a whole line, so a line cut
// short by the disk never shifts the UTF-16 text that follows it.
std::string g_pending;
off_t g_logEnd = 0;
// A disk that stays full must not take the program's memory with it: past this the newest lines
// are counted instead, and the count goes out with the rest.
constexpr size_t kMaxPendingBytes = size_t(4) << 20;
uint64_t g_dropped = 0;
// A walkthrough's lines go out in blocks of about this size.
constexpr size_t kWalkthroughBytes = size_t(64) << 10;

std::string Utf16Bytes(std::wstring_view text)
{
    const std::u16string utf16 = WideToUtf16(text);
    return std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * sizeof(char16_t));
}

void WritePending()
{
    if (g_logFd < 0 || g_pending.empty())
        return;
    size_t done = 0;
    while (done < g_pending.size()) {
        const ssize_t n = write(g_logFd, g_pending.data() + done, g_pending.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    if (done == g_pending.size()) {
        g_logEnd += off_t(done);
        g_pending.clear();
        return;
    }
    // Part of a line is no line: the file goes back to its last whole one, and every line
    // waits for the next try. Where the file cannot be cut, the rest follows what is there.
    if (done > 0 && (ftruncate(g_logFd, g_logEnd) != 0 || lseek(g_logFd, g_logEnd, SEEK_SET) != g_logEnd)) {
        g_logEnd += off_t(done);
        g_pending.erase(0, done);
    }
}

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
    g_pending.clear();
    g_dropped = 0;
    // The log is never opened through a link planted at its name: an earlier run's log is
    // appended to after a restart, else replaced by a file made new.
    if (appendAfterRecovery) {
        g_logFd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (g_logFd >= 0) {
            const off_t end = lseek(g_logFd, 0, SEEK_END);
            g_logEnd = end > 0 ? end : 0;
            return;
        }
    }
    unlink(path.c_str());
    g_logFd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    g_logEnd = 0;
    if (g_logFd >= 0) {
        g_pending.assign("\xFF\xFE", 2);
        WritePending();
    }
}

void App::CloseLogFile()
{
    if (g_logFd >= 0) {
        WritePending();
        close(g_logFd);
        g_logFd = -1;
    }
}

void App::FlushLog()
{
    WritePending();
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
    if (g_logFd < 0)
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
    if (g_dropped && g_pending.size() < kMaxPendingBytes) {
        g_pending += Utf16Bytes(Utf8ToWide(prefix) + std::to_wstring(g_dropped) +
                                L" log lines were lost while the disk was full\r\n");
        g_dropped = 0;
    }
    if (g_pending.size() >= kMaxPendingBytes)
        ++g_dropped;
    else
        g_pending += Utf16Bytes(line);
    // Some subsystems log every frame of a walkthrough: writing each line would cost frames.
    const Scene* scene = GetScene();
    const bool walkthrough = g_flushSuspended || (scene && scene->walkthroughRunning);
    if (!walkthrough || g_shuttingDown || g_pending.size() >= kWalkthroughBytes)
        WritePending();
}

void App::Log(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}
