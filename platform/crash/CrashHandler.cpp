#include "platform/crash/CrashHandler.h"

#include <zip.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
CrashReportSettings g_settings;
std::atomic<bool> g_inHandler{false};
bool g_installed = false;
// The handler runs on a stack of its own: a stack overflow leaves none to run on.
alignas(16) char g_altStack[64 * 1024];

void WriteText(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// The first free report number: neither folder nor zip of that number exists.
fs::path NextReportFolder()
{
    std::error_code ec;
    for (unsigned n = 1; n < 100000; ++n) {
        const fs::path folder = fs::path(g_settings.folder) / (g_settings.reportName + "_" + std::to_string(n));
        if (!fs::exists(folder, ec) && !fs::exists(folder.string() + ".zip", ec))
            return folder;
    }
    return {};
}

bool ZipFolder(const fs::path& folder, const std::string& zipPath)
{
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool ok = true;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        zip_source_t* source = zip_source_file(archive, entry.path().c_str(), 0, -1);
        if (!source || zip_file_add(archive, entry.path().filename().c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            ok = false;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        ok = false;
    }
    return ok;
}

void OnFatalSignal(int signal)
{
    if (!g_inHandler.exchange(true)) {
        std::vector<std::string> attachments;
        if (g_settings.callback)
            attachments = g_settings.callback(signal);
        WriteCrashReport(signal, attachments);
    }
    // Ends the process the way the signal would have.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

std::string WriteCrashReport(int signal, const std::vector<std::string>& attachments)
{
    if (g_settings.folder.empty())
        return {};
    std::error_code ec;
    fs::create_directories(g_settings.folder, ec);
    const fs::path folder = NextReportFolder();
    if (folder.empty() || !fs::create_directory(folder, ec))
        return {};
    const fs::path report = folder / "report.txt";
    const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    char line[512];
    std::snprintf(line, sizeof line, "Program: %s %s\nSignal: %d (%s)\nBacktrace:\n", g_settings.program.c_str(),
                  g_settings.version.c_str(), signal, signal ? strsignal(signal) : "none");
    WriteText(fd, line);
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    const bool written = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        return {};
    for (const std::string& file : attachments) {
        if (!file.empty())
            fs::copy_file(file, folder / fs::path(file).filename(), fs::copy_options::overwrite_existing, ec);
    }
    const std::string zipPath = folder.string() + ".zip";
    if (!ZipFolder(folder, zipPath))
        return {};
    // The zip is the report: the folder it was made from would hold the same text again. A zip
    // that could not be made leaves the folder, the report as it stands.
    fs::remove_all(folder, ec);
    return zipPath;
}

bool InstallCrashHandler(const CrashReportSettings& settings)
{
    g_settings = settings;
    // backtrace loads its unwinder on first use; do that now, not inside a crash.
    void* warm[2];
    ::backtrace(warm, 2);
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    bool ok = true;
    for (int signal : kSignals) {
        struct sigaction action{};
        action.sa_handler = &OnFatalSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    }
    g_installed = true;
    return ok;
}

void UninstallCrashHandler()
{
    if (!g_installed)
        return;
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    g_installed = false;
    g_inHandler = false;
    g_settings = {};
}
