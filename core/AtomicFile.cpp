#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size)
{
    if (path.empty() || !path.has_filename()) {
        errno = EINVAL;
        return false;
    }
    std::string pattern = path.string() + ".XXXXXX";
    // mkostemp creates the file new (O_EXCL): a link planted at a name it picks is refused.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        unlink(pattern.c_str());
        errno = error;
        return false;
    }
    // The first failure is the one the caller reports.
    int error = 0;
    auto check = [&error](bool ok) {
        if (!ok && error == 0)
            error = errno ? errno : EIO;
        return ok;
    };
    check(size == 0 || std::fwrite(data, 1, size, file) == size);
    check(std::fflush(file) == 0);
    check(fsync(fileno(file)) == 0);
    check(std::fclose(file) == 0);
    // mkstemp makes the file readable by its owner only; a saved file gets the usual rights.
    std::error_code ec;
    if (error == 0)
        std::filesystem::permissions(pattern, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     ec);
    if (error == 0)
        check(std::rename(pattern.c_str(), path.c_str()) == 0);
    if (error != 0) {
        unlink(pattern.c_str());
        errno = error;
        return false;
    }
    return true;
}
