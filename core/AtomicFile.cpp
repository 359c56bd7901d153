/*
 * Leaves the write and replacement to the platform layer, turning its returned error code into
 * errno and false.
 */
#include "core/AtomicFile.h"

#include "platform/file/ReplacementFile.h"

#include <cerrno>

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size)
{
    const int error = file::ReplacementFile::WriteWhole(path, data, size);
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}
