/*
 * Writes a file under a temporary name beside the destination and renames it into place at the
 * end. Create opens the temporary file, Write fills it, and Commit syncs, closes and renames it.
 * While m_fd is -1 nothing is open; a non-empty m_temporary names a file that Discard still has to
 * unlink.
 */
#include "modelbridge/StagedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modelbridge {

// A short write moves on by what was accepted; a zero ends the loop early and gives false. 10000
// bytes are offered as 4096, 4096 and 1808.
bool WriteInPieces(OutFile& file, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const size_t written = file.Write(bytes + done, std::min<size_t>(size - done, 4096));
        if (written == 0)
            break;
        done += written;
    }
    return done == size;
}

StagedFile::~StagedFile()
{
    Discard();
}

bool StagedFile::Create(const std::string& path)
{
    Discard();
    if (path.empty() || path.back() == '/')
        return false;
    // A file someone made read-only, or a folder, is not replaced by the rename.
    struct stat existing;
    if (lstat(path.c_str(), &existing) == 0 && (S_ISDIR(existing.st_mode) || (existing.st_mode & 0222) == 0)) {
        errno = EACCES;
        return false;
    }
    m_path = path;
    m_temporary = path + ".XXXXXX";
    m_fd = mkostemp(m_temporary.data(), O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0) {
        m_temporary.clear();
        return false;
    }
    return true;
}

size_t StagedFile::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return 0;
    ssize_t written;
    do
        written = write(m_fd, data, size);
    while (written < 0 && errno == EINTR);
    return written > 0 ? size_t(written) : 0;
}

bool StagedFile::Commit()
{
    if (m_fd < 0)
        return false;
    // mkostemp makes the file private to its owner; a model file gets the usual rights.
    bool ok = fchmod(m_fd, 0644) == 0;
    // Each call stands left of ok, so the sync and the close still run after an earlier failure.
    ok = fsync(m_fd) == 0 && ok;
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    ok = ok && std::rename(m_temporary.c_str(), m_path.c_str()) == 0;
    // After the rename the temporary name no longer exists; clearing it leaves Discard nothing to
    // unlink.
    if (ok)
        m_temporary.clear();
    Discard();
    return ok;
}

void StagedFile::Discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}

} // namespace modelbridge
