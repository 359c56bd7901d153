#include "platform/file/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace file {

namespace {

constexpr std::string_view kMarker = ".save-";
constexpr std::string_view kSuffix = ".tmp";
// The random part mkostemps fills in.
constexpr size_t kRandomLength = 6;

// Makes a rename in the folder durable.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool SameFile(int fd, const char* path)
{
    struct stat open, named;
    return fstat(fd, &open) == 0 && lstat(path, &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

int ErrorOr(int fallback) { return errno ? errno : fallback; }

} // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target) : m_target(target)
{
    if (target.empty() || !target.has_filename()) {
        m_error = EINVAL;
        return;
    }
    // Another program's cleanup may take the file between its creation and its lock: then the
    // locked file is no longer the named one, and a new one is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string pattern = target.string();
        pattern.append(kMarker).append(kRandomLength, 'X').append(kSuffix);
        // Created new (O_EXCL): a link at the name it picks is refused, never followed.
        const int fd = mkostemps(pattern.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
        if (fd < 0) {
            m_error = ErrorOr(EIO);
            return;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, pattern.c_str())) {
            close(fd);
            continue;
        }
        // A replaced file keeps its permissions; a new one gets the usual ones.
        struct stat existing;
        if (stat(target.c_str(), &existing) == 0) {
            fchmod(fd, existing.st_mode & 07777);
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            fchmod(fd, 0666 & ~mask);
        }
        m_fd = fd;
        m_path = pattern;
        return;
    }
    m_error = EAGAIN;
}

ReplacementFile::~ReplacementFile()
{
    if (!m_path.empty())
        unlink(m_path.c_str());
    // The lock goes last: until the file is gone, no cleanup may take it.
    if (m_fd >= 0)
        close(m_fd);
}

std::filesystem::path ReplacementFile::OpenedName() const
{
    if (m_fd < 0)
        return {};
    return "/proc/self/fd/" + std::to_string(m_fd);
}

bool ReplacementFile::Write(const void* data, size_t size)
{
    if (m_fd < 0 || m_error != 0) {
        if (m_error == 0)
            m_error = EBADF;
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(m_fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = ErrorOr(EIO);
            return false;
        }
        if (n == 0) {
            m_error = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void ReplacementFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error ? error : EIO;
}

bool ReplacementFile::Commit() { return Commit(m_target); }

bool ReplacementFile::Commit(const std::filesystem::path& target)
{
    if (m_path.empty() || m_fd < 0) {
        if (m_error == 0)
            m_error = EBADF;
        return false;
    }
    if (m_error != 0)
        return false;
    // The data reach the disk before the name does: a crash then leaves the old file or the
    // whole new one.
    if (fsync(m_fd) != 0) {
        m_error = ErrorOr(EIO);
        return false;
    }
    if (rename(m_path.c_str(), target.c_str()) != 0) {
        m_error = ErrorOr(EIO);
        return false;
    }
    m_path.clear();
    SyncFolder(target.parent_path());
    return true;
}

int ReplacementFile::WriteWhole(const std::filesystem::path& target, const void* data, size_t size)
{
    ReplacementFile beside(target);
    if (beside.Path().empty())
        return beside.Error() ? beside.Error() : EIO;
    if (!beside.Write(data, size) || !beside.Commit())
        return beside.Error() ? beside.Error() : EIO;
    return 0;
}

int ReplacementFile::CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target)
{
    const int in = source.empty() ? -1 : open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return source.empty() ? ENOENT : ErrorOr(ENOENT);
    ReplacementFile beside(target);
    int error = beside.Path().empty() ? (beside.Error() ? beside.Error() : EIO) : 0;
    std::vector<char> buffer(size_t(1) << 20);
    while (error == 0) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno != EINTR)
                error = ErrorOr(EIO);
            continue;
        }
        if (n == 0)
            break;
        if (!beside.Write(buffer.data(), size_t(n)))
            error = beside.Error();
    }
    close(in);
    if (error == 0 && !beside.Commit())
        error = beside.Error() ? beside.Error() : EIO;
    return error;
}

int ReplacementFile::RemoveStale(const std::filesystem::path& target)
{
    if (target.empty() || !target.has_filename())
        return 0;
    const std::string prefix = target.filename().string().append(kMarker);
    std::error_code ec;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::filesystem::directory_iterator entries(folder, ec), end;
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
        // A writer at work holds its lock: only a file nobody holds is a leftover.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path.c_str()) && unlink(path.c_str()) == 0)
            ++removed;
        close(fd);
    }
    return removed;
}

} // namespace file
