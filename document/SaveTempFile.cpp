#include "document/SaveTempFile.h"

#include "document/PathUtils.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kMarker = ".save-";
constexpr std::string_view kSuffix = ".tmp";
// The random part mkstemps fills in.
constexpr size_t kRandomLength = 6;

// Makes a rename in the folder durable.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool SameFile(int fd, const char* path)
{
    struct stat open, named;
    return fstat(fd, &open) == 0 && stat(path, &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

SaveTempFile::SaveTempFile(const std::wstring& full)
{
    const std::filesystem::path target = NativePath(full);
    if (target.empty())
        return;
    // Another program's cleanup may take the file between its creation and its lock: then the
    // locked file is no longer the named one, and a new one is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string pattern = target.string();
        pattern.append(kMarker).append(kRandomLength, 'X').append(kSuffix);
        const int fd = mkostemps(pattern.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
        if (fd < 0) {
            m_error = errno;
            return;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, pattern.c_str())) {
            close(fd);
            continue;
        }
        // The replaced design keeps its permissions; a new one gets the usual ones.
        struct stat existing;
        if (stat(target.c_str(), &existing) == 0) {
            fchmod(fd, existing.st_mode & 07777);
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            fchmod(fd, 0666 & ~mask);
        }
        m_lock = fd;
        m_path = FromNativePath(pattern);
        return;
    }
}

SaveTempFile::~SaveTempFile()
{
    if (!m_path.empty()) {
        std::error_code ec;
        std::filesystem::remove(NativePath(m_path), ec);
    }
    // The lock goes last: until the file is gone, no cleanup may take it.
    if (m_lock >= 0)
        close(m_lock);
}

bool SaveTempFile::Commit(const std::wstring& full)
{
    if (m_path.empty())
        return false;
    // The data reach the disk before the name does: a crash then leaves the old design or the
    // whole new one.
    if (fsync(m_lock) != 0) {
        m_error = errno;
        return false;
    }
    const std::filesystem::path native = NativePath(m_path), target = NativePath(full);
    std::error_code ec;
    std::filesystem::rename(native, target, ec);
    if (ec) {
        m_error = ec.value();
        return false;
    }
    m_path.clear();
    SyncFolder(target.parent_path());
    return true;
}

int SaveTempFile::RemoveStale(const std::wstring& full)
{
    const std::filesystem::path target = NativePath(full);
    if (target.empty() || !target.has_filename())
        return 0;
    const std::string prefix = target.filename().string().append(kMarker);
    std::error_code ec;
    std::filesystem::directory_iterator entries(target.parent_path(), ec), end;
    int removed = 0;
    for (; !ec && entries != end; entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        if (name.size() != prefix.size() + kRandomLength + kSuffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(kSuffix))
            continue;
        const std::string path = entries->path().string();
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A save in progress holds its lock: only a file nobody holds is a leftover.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path.c_str()) && unlink(path.c_str()) == 0)
            ++removed;
        close(fd);
    }
    return removed;
}

int SaveTempFile::CopyReplacing(const std::wstring& source, const std::wstring& target)
{
    const std::filesystem::path from = NativePath(source);
    const int in = from.empty() ? -1 : open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno ? errno : ENOENT;
    SaveTempFile beside(target);
    const std::filesystem::path to = NativePath(beside.Path());
    const int out = beside.Path().empty() ? -1 : open(to.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    int error = out < 0 ? (beside.Error() ? beside.Error() : errno ? errno : EACCES) : 0;
    std::vector<char> buffer(size_t(1) << 20);
    while (error == 0) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = write(out, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno != EINTR)
                error = errno;
            else if (w > 0)
                done += w;
        }
    }
    close(in);
    if (out >= 0) {
        if (error == 0 && fsync(out) != 0)
            error = errno;
        if (close(out) != 0 && error == 0)
            error = errno;
    }
    if (error == 0 && !beside.Commit(target))
        error = beside.Error() ? beside.Error() : EIO;
    return error;
}
