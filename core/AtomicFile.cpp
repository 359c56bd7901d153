#include "core/AtomicFile.h"

#include <cstdio>
#include <string>
#include <unistd.h>

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size)
{
    if (path.empty() || !path.has_filename())
        return false;
    std::string pattern = path.string() + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    // mkstemp makes the file readable by its owner only; a saved file gets the usual rights.
    std::error_code ec;
    if (ok)
        std::filesystem::permissions(pattern, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     ec);
    if (!ok || std::rename(pattern.c_str(), path.c_str()) != 0) {
        unlink(pattern.c_str());
        return false;
    }
    return true;
}
