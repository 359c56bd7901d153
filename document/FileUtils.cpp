/*
 * Creates, removes and touches single files, turning each program path into a native one before
 * the system calls see it. MakeTempFileName leaves its empty file on disk, which is what reserves
 * the name until the caller is done and passes it to RemoveFile. TouchFile sends its path through
 * ResolvePath first, while RemoveFile takes the path as it is given.
 */
#include "document/FileUtils.h"

#include "core/Log.h"
#include "core/ProgramClock.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {
constexpr int kTempNameTries = 50;
} // namespace

void RemoveFile(const std::wstring& path)
{
    // With an error code given, remove reports a file system failure there instead of throwing,
    // and the code is dropped.
    std::error_code ec;
    std::filesystem::remove(NativePath(path), ec);
}

std::wstring MakeTempFileName(const std::wstring& extension)
{
    const std::wstring folder = CustomDataFolder() + L"temp\\";
    CreateFolderTree(folder);
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        // Only the low 16 bits go into the name: 70000 milliseconds gives 4464.
        const uint64_t milliseconds = ProgramMilliseconds();
        const uint32_t counter = ++ProgramRunningCounter;
        const std::wstring path = folder + L"temp" + std::to_wstring(counter) + L"_" +
                                  std::to_wstring(milliseconds & 0xFFFF) + extension;
        if (SuperFileMgr::Get().Exists(path))
            continue;
        // Exclusive creation: a name another program or run took meanwhile is skipped.
        const std::filesystem::path native = NativePath(path);
        const int fd = native.empty() ? -1 : open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Only a taken name is worth another try; a missing folder would fail the next name as
        // well.
        if (errno != EEXIST)
            break;
    }
    Log("Could not create a temporary file in %s", WideToUtf8(folder).c_str());
    return {};
}

bool TouchFile(const std::wstring& path)
{
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty())
        return false;
    // Without O_CREAT a missing file fails here instead of being created.
    const int fd = open(native.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    // The first entry is the access time, which stays as it was.
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    const bool ok = futimens(fd, times) == 0;
    close(fd);
    return ok;
}
